// Tests of the climate tool on a small map: strokes and their one step, the selection by click, the
// recolouring and highlight it hands the canvas.
import { describe, expect, it, vi } from 'vitest';
import type { Invoke } from '$lib/host';
import { ClimateBrush } from './climateBrush';
import type { ClimateLists } from './climateModel';
import { HIGHLIGHT_COLORS, packRgba } from '../surface/highlight';
import { at, toolHost } from '../surface/mapToolHost.fixture';

const FILE = 'map/climate.txt';
// Map pixels: provinces 1 2 3 4, 4 is water. 1 and 2 are arid, 1 has a mild winter.
const LISTS: ClimateLists = {
	file: FILE,
	zones: [
		{ id: 1, key: 'arid' },
		{ id: 2, key: 'arid' }
	],
	winters: [{ id: 1, key: 'mild_winter' }],
	existingLists: ['tropical', 'arid', 'mild_winter']
};

const noInvoke: Invoke = vi.fn(() => Promise.reject('no commands here')) as never;

function started(mode = 'climate') {
	const host = toolHost({ mode, ids: [1, 2, 3, 4], water: [4], side: { climate: LISTS } });
	const brush = new ClimateBrush(host, noInvoke, 1);
	brush.start();
	return { host, brush };
}

/** One stroke across the whole row. */
function stroke(brush: ClimateBrush) {
	brush.arm('climate_paint');
	brush.press(at(0));
	brush.drag(at(3));
	brush.release(at(3));
}

describe('ClimateBrush', () => {
	it('paints arid only where it is not arid, never water, in one step', () => {
		const { host, brush } = started();
		brush.select('zone', 'arid');
		stroke(brush);
		expect(host.queue.composites.map((c) => [c.label, c.edits])).toEqual([['Paint arid', [{ kind: 'addId', file: FILE, listPath: ['arid'], id: '3' }]]]);
		expect(brush.view().counts.get('arid')).toBe(3);
	});

	it('creates the missing arctic list once across a stroke and not in the next', () => {
		const { host, brush } = started();
		brush.select('zone', 'arctic');
		brush.arm('climate_paint');
		brush.press(at(0));
		brush.drag(at(1));
		brush.release(at(1));
		brush.press(at(2));
		brush.release(at(2));
		const kinds = host.queue.composites.map((c) => c.edits.map((edit) => edit.kind));
		expect(kinds).toEqual([['insertStatement', 'listMove', 'listMove'], ['addId']]);
		expect(host.overrides?.get(3)).toEqual([235, 235, 238]);
	});

	it('keeps the winter of a province whose zone is painted', () => {
		const { host, brush } = started();
		brush.select('zone', 'tropical');
		stroke(brush);
		brush.setTint(true);
		// Province 1: tropical with its mild winter, halfway blended.
		expect(host.overrides?.get(1)).toEqual([120, 174, 144]);
		expect(host.queue.serialize().some((edit) => edit.kind !== 'addId' && edit.kind !== 'listMove')).toBe(false);
		brush.setTint(false);
	});

	it('selects the clicked province entry, and highlights its list', () => {
		const { host, brush } = started('winter');
		brush.click(at(0));
		expect(brush.view().entry).toEqual({ slot: 'winter', key: 'mild_winter' });
		brush.click(at(2));
		expect(brush.view().entry).toEqual({ slot: 'winter', key: null });
		const selected = packRgba(HIGHLIGHT_COLORS.selected);
		expect([...host.highlight()].map((code) => code === selected)).toEqual([false, false, true, true, false]);
		expect(brush.cancel()).toBe(true);
		expect(brush.view().entry).toBeNull();
	});

	it('offers no brush without a selected entry', () => {
		const { host, brush } = started();
		brush.arm('climate_paint');
		expect(brush.view().armed).toBeNull();
		expect(brush.press(at(0))).toBe(false);
		expect(host.queue.composites).toEqual([]);
	});

	it('takes the saved lists as loaded once the queue lets the saved steps go, and reads them again', async () => {
		const host = toolHost({ mode: 'climate', ids: [1, 2, 3, 4], water: [4], side: { climate: LISTS } });
		const reread = vi.fn(() => Promise.resolve({ ...LISTS, zones: [{ id: 3, key: 'tropical' }] }));
		const brush = new ClimateBrush(host, reread as never, 1);
		brush.start();
		brush.select('zone', 'tropical');
		stroke(brush);
		brush.saved();
		host.queue.removeWhere(() => true);
		expect(host.overrides).toEqual(new Map());
		expect(brush.view().counts.get('tropical')).toBe(3);
		await vi.waitFor(() => expect(brush.view().counts.get('tropical')).toBe(1));
		expect(reread).toHaveBeenCalledWith('get_climate', { installPath: '/game', modPath: '/mod' });
	});
});
