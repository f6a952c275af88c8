// Tests of the shown mode's repaint: which provinces a pending change repaints, that a mode taken down before its
// due repaint paints nothing, and what a save folds into the mode data and the image.
import { describe, expect, it } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import type { Rgb } from '$lib/edits/typedEdit';
import { NO_VALUE, type ModeData } from '../modes/modeData';
import { PendingRepaint, type RepaintLayer } from './pendingRepaint';
import { emptyColorOverrides, type ColorOverrides } from '../modes/colorOverrides.svelte';
import type { OverrideColor } from '../modes/recolor';

const SWE: Rgb = [10, 20, 30];
const DAN: Rgb = [40, 50, 60];

/** Provinces 0 and 1 of SWE, 2 of DAN, 3 of none. */
function political(): ModeData {
	return {
		kind: 'categorical',
		groups: [
			{ key: 'SWE', label: 'Sweden', color: SWE },
			{ key: 'DAN', label: 'Denmark', color: DAN }
		],
		maxId: 3,
		valueScale: null,
		values: new Uint16Array([0, 0, 1, NO_VALUE]),
		stripes: []
	};
}

class FakeLayer implements RepaintLayer {
	painted: Map<number, OverrideColor>[] = [];
	commits = 0;
	released = false;
	setOverrides(overrides: Map<number, OverrideColor>) {
		this.painted.push(new Map(overrides));
	}
	commit() {
		this.commits++;
	}
	release() {
		this.released = true;
	}
	get last() {
		return this.painted.at(-1);
	}
}

function setup() {
	const queue = new EditQueue();
	const colors: ColorOverrides = emptyColorOverrides();
	let repaints = 0;
	/** The paints there were each time the tools were told of new states. */
	const told: number[] = [];
	const layer = new FakeLayer();
	const repaint = new PendingRepaint({
		queue,
		colors: () => colors,
		rows: () => null,
		visible: () => () => true,
		statesChanged: () => told.push(layer.painted.length),
		repainted: () => repaints++
	});
	// As the canvas has it.
	queue.subscribe(() => repaint.queueChanged());
	const pending = () => repaints;
	const data = political();
	const show = () => repaint.show('political', data, new Map([['SWE', 0], ['DAN', 1]]), layer);
	const own = (id: number, tag: string) =>
		queue.push({ label: 'Own', edits: [{ kind: 'insertStatement', file: `history/provinces/${id} - P.txt`, blockPath: [], statement: `owner = ${tag}` }] });
	// The states follow a queue change a microtask before the paint: after the task, both are done.
	const settle = () => new Promise<void>((resolve) => setTimeout(resolve, 0));
	return { queue, colors, repaint, layer, data, show, own, settle, pending, told };
}

describe('PendingRepaint', () => {
	it('a pending change repaints its province, in its new group', async () => {
		const { repaint, layer, show, own, settle } = setup();
		show();
		expect(layer.last).toEqual(new Map());
		own(1, 'DAN');
		repaint.schedule();
		await settle();
		expect(layer.last).toEqual(new Map([[1, DAN]]));
		expect(repaint.currentValue(1)).toBe(1);
		expect(repaint.currentValue(0)).toBe(0);
		expect(repaint.holderOf(1)).toMatchObject({ owner: 'DAN' });
	});

	it('changes in one task repaint once', async () => {
		const { repaint, layer, show, own, settle, pending } = setup();
		show();
		const before = pending();
		own(1, 'DAN');
		repaint.schedule();
		own(0, 'DAN');
		repaint.schedule();
		await settle();
		expect(pending() - before).toBe(1);
		expect(layer.last).toEqual(new Map([[0, DAN], [1, DAN]]));
	});

	it('changes of the queue in one task build the states once and tell the tools before the one paint', async () => {
		const { queue, repaint, layer, show, own, settle, pending, told } = setup();
		show();
		const painted = layer.painted.length;
		const before = pending();
		own(1, 'DAN');
		own(0, 'DAN');
		queue.undo();
		const states = repaint.states;
		await settle();
		expect(told).toEqual([painted]);
		expect(repaint.states).not.toBe(states);
		expect(pending() - before).toBe(1);
		expect(layer.last).toEqual(new Map([[1, DAN]]));
		// What is only painted over the states builds none.
		const built = repaint.states;
		repaint.showStrokeStates(new Map([[3, { family: 'political', owner: 'SWE', controller: 'SWE', cores: new Set<string>(), hre: null }]]));
		await settle();
		expect(layer.last).toEqual(new Map([[1, DAN], [3, SWE]]));
		expect(repaint.states).toBe(built);
		expect(told).toEqual([painted]);
	});

	it("a mode taken down before its repaint is due paints nothing, and lets go of its layer", async () => {
		const { repaint, layer, show, own, settle, pending } = setup();
		show();
		const painted = layer.painted.length;
		const before = pending();
		own(1, 'DAN');
		repaint.schedule();
		repaint.drop();
		await settle();
		expect(layer.painted.length).toBe(painted);
		expect(pending()).toBe(before);
		expect(layer.released).toBe(true);
		expect(repaint.currentValue(1)).toBe(NO_VALUE);
	});

	it("a tool's own colours replace the pending repaint while set", async () => {
		const { repaint, layer, show, own, settle } = setup();
		show();
		own(1, 'DAN');
		repaint.setToolOverrides(new Map([[3, SWE]]));
		await settle();
		expect(layer.last).toEqual(new Map([[3, SWE]]));
		// The pending groups still follow the edits.
		expect(repaint.currentValue(1)).toBe(1);
		repaint.setToolOverrides(null);
		await settle();
		expect(layer.last).toEqual(new Map([[1, DAN]]));
	});

	it('a running stroke shows over the queue until it is pushed', async () => {
		const { repaint, layer, show, settle } = setup();
		show();
		repaint.showStrokeStates(new Map([[2, { family: 'political', owner: 'SWE', controller: 'SWE', cores: new Set<string>(), hre: null }]]));
		await settle();
		expect(layer.last).toEqual(new Map([[2, SWE]]));
		repaint.showStrokeStates(null);
		await settle();
		expect(layer.last).toEqual(new Map());
	});

	it('paints no colours the image already shows: a pushed stroke, unless the image took in others', async () => {
		const { repaint, layer, show, own, settle } = setup();
		show();
		repaint.showStrokeStates(new Map([[1, { family: 'political', owner: 'DAN', controller: 'DAN', cores: new Set<string>(), hre: null }]]));
		await settle();
		const painted = layer.painted.length;
		expect(layer.last).toEqual(new Map([[1, DAN]]));
		own(1, 'DAN');
		repaint.showStrokeStates(null);
		await settle();
		expect(layer.painted.length).toBe(painted);
		expect(repaint.currentValue(1)).toBe(1);
		// Other colours are painted; the same ones again after the image took them in.
		repaint.setToolOverrides(new Map([[1, SWE]]));
		await settle();
		repaint.setToolOverrides(null);
		await settle();
		expect(layer.painted.length).toBe(painted + 2);
		repaint.commitColors(new Map([[1, SWE]]));
		expect(layer.painted.slice(painted + 2)).toEqual([new Map([[1, SWE]]), new Map([[1, DAN]])]);
	});

	it('a save folds the repaint into the mode data and the image', async () => {
		const { repaint, layer, data, show, own, settle, colors } = setup();
		show();
		own(1, 'DAN');
		colors.country.set('SWE', [1, 1, 1]);
		repaint.schedule();
		await settle();
		repaint.saved();
		expect(layer.commits).toBe(1);
		expect([...data.values]).toEqual([0, 1, 1, NO_VALUE]);
		expect(data.groups[0].color).toEqual([1, 1, 1]);
	});

	it('a save without shown data commits nothing', () => {
		const { repaint, layer } = setup();
		repaint.saved();
		expect(layer.commits).toBe(0);
	});
});
