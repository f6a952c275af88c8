// Tests of the Create Country tool on a small map: the refused and accepted capitals, the call it makes, the step
// it queues with the group it selects, the tags of earlier creations, the refused second country file, errors,
// and the selection an undo clears.
import { describe, expect, it, vi } from 'vitest';
import type { Invoke } from '$lib/host';
import { at, toolHost } from '../surface/mapToolHost.fixture';
import type { ModeGroup } from '../modes/modeData';
import { COUNTRY_FILE_PENDING, CreateCountryTool, type CountryScaffold } from './createCountryTool';
import { NEW_COUNTRY_TAGS_FILE } from './newCountries';
import { PendingCountries } from './pendingCountries.svelte';

// Provinces 1 and 2 are land, 3 is sea; map pixel 3 holds province 4, which has no political row.
function fixture(answer: (args: Record<string, unknown>) => Promise<unknown>) {
	const host = toolHost({ mode: 'political', ids: [1, 2, 3, 4], water: [3] });
	host.rows!.delete(4);
	const recorded = { notices: [] as string[], groups: [] as ModeGroup[], opened: [] as (string | null)[], cleared: 0 };
	const mutable = host as { selectedKey: string | null };
	Object.assign(host, {
		notice: (text: string) => recorded.notices.push(text),
		addGroup: (group: ModeGroup) => recorded.groups.push(group),
		openGroup: (key: string | null) => {
			recorded.opened.push(key);
			mutable.selectedKey = key;
		},
		clearSelection: () => {
			recorded.cleared++;
			mutable.selectedKey = null;
		}
	});
	const invoke = vi.fn((command: string, args: Record<string, unknown>) => {
		expect(command).toBe('prepare_country_scaffold');
		return answer(args);
	});
	const countries = new PendingCountries();
	const tool = new CreateCountryTool(host, invoke as unknown as Invoke, countries);
	return { host, tool, invoke, countries, recorded, select: (key: string | null) => (mutable.selectedKey = key) };
}

/** The planner's answer for a name: its tag from the first letters not excluded, its file from the name. */
function scaffold(args: Record<string, unknown>): CountryScaffold {
	const excluded = args.excludeTags as string[];
	const tag = ['NEW', 'NWC', 'NWO'].find((candidate) => !excluded.includes(candidate))!;
	const stem = String(args.name).trim() || tag;
	return {
		tag,
		color: [10, 20, 30],
		capital_id: args.capitalId as number,
		name: String(args.name),
		adjective: String(args.adjective),
		country_file: `common/countries/${stem}.txt`,
		history_file: `history/countries/${tag} - ${stem}.txt`,
		flag_file: `gfx/flags/${tag}.tga`,
		edits: [
			{ kind: 'appendText', file: NEW_COUNTRY_TAGS_FILE, text: `${tag} = "countries/${stem}.txt"\n` },
			{ kind: 'createFile', file: `common/countries/${stem}.txt`, text: 'color = { 10 20 30 }\n' }
		]
	};
}

async function create(tool: CreateCountryTool, x: number, name: string) {
	tool.arm(true);
	tool.click(at(x));
	await tool.accept(name);
}

describe('CreateCountryTool', () => {
	it.each([
		{ what: 'the sea', x: 2 },
		{ what: 'a province without a political row', x: 3 }
	])('refuses $what and keeps waiting for the capital', ({ x }) => {
		const { tool } = fixture(async () => null);
		tool.arm(true);
		expect(tool.click(at(x))).toBe(true);
		expect(tool.flow.phase).toBe('awaiting-click');
		expect(tool.flow.refusals).toBe(1);
	});

	it('does nothing for a click outside every province', () => {
		const { tool } = fixture(async () => null);
		tool.arm(true);
		expect(tool.click(at(9))).toBe(true);
		expect(tool.flow.refusals).toBe(0);
		expect(tool.flow.phase).toBe('awaiting-click');
	});

	it('leaves clicks to the map while not armed', () => {
		const { tool } = fixture(async () => null);
		expect(tool.click(at(0))).toBe(false);
	});

	it('plans the country at the clicked capital, queues it as one step and shows, selects and opens it', async () => {
		const { host, tool, invoke, countries, recorded } = fixture(async (args) => scaffold(args));
		tool.arm(true);
		tool.click(at(1));
		expect(tool.flow.target).toMatchObject({ item: 2 });
		await tool.accept('');
		expect(invoke).toHaveBeenCalledWith('prepare_country_scaffold', {
			installPath: '/game',
			modPath: '/mod',
			capitalId: 2,
			name: 'New Country',
			adjective: 'New Countryian',
			excludeTags: []
		});
		expect(host.queue.composites.map((composite) => composite.label)).toEqual(['Create country New Country']);
		expect(host.queue.composites[0].edits).toEqual(scaffold({ name: 'New Country', capitalId: 2, adjective: 'New Countryian', excludeTags: [] }).edits);
		expect(recorded.groups).toEqual([{ key: 'NEW', label: 'New Country', color: [10, 20, 30] }]);
		expect(recorded.opened).toEqual(['NEW']);
		expect(countries.get('NEW')).toEqual({ tag: 'NEW', name: 'New Country', adjective: 'New Countryian', color: [10, 20, 30], capitalId: 2 });
		expect(tool.flow.phase).toBe('idle');
	});

	it('passes a blank name as typed, with the adjective "New"', async () => {
		const { tool, invoke } = fixture(async (args) => scaffold(args));
		await create(tool, 0, '  ');
		expect(invoke.mock.calls[0][1]).toMatchObject({ name: '  ', adjective: 'New' });
	});

	it('excludes the tags of earlier creations, and frees one whose creation was undone', async () => {
		const { host, tool, invoke } = fixture(async (args) => scaffold(args));
		await create(tool, 0, 'Nova');
		await create(tool, 1, 'Nevada');
		expect(invoke.mock.calls[1][1]).toMatchObject({ excludeTags: ['NEW'] });
		host.queue.undo();
		host.queue.undo();
		await create(tool, 1, 'Nevada');
		expect(invoke.mock.calls[2][1]).toMatchObject({ excludeTags: [] });
	});

	it('queues no second country writing a pending country file', async () => {
		const { host, tool, recorded, countries } = fixture(async (args) => scaffold(args));
		await create(tool, 0, 'Nova');
		await create(tool, 1, 'Nova');
		expect(recorded.notices).toEqual([COUNTRY_FILE_PENDING]);
		expect(host.queue.composites).toHaveLength(1);
		expect(countries.has('NWC')).toBe(false);
	});

	it('shows the error of the planner and queues nothing', async () => {
		const { host, tool, recorded } = fixture(() => Promise.reject('No unused 3-letter tag is available'));
		await create(tool, 0, 'Nova');
		expect(recorded.notices).toEqual(['No unused 3-letter tag is available']);
		expect(host.queue.composites).toEqual([]);
		expect(recorded.groups).toEqual([]);
	});

	it('creates nothing outside the political mode', async () => {
		const { host, tool, invoke } = fixture(async (args) => scaffold(args));
		(host as { mode: string }).mode = 'religion';
		await create(tool, 0, 'Nova');
		expect(invoke).not.toHaveBeenCalled();
	});

	it('clears the selection of a pending country whose creation was undone, and only then', async () => {
		const { host, tool, recorded, select } = fixture(async (args) => scaffold(args));
		const stop = tool.start();
		await create(tool, 0, 'Nova');
		host.queue.push({ label: 'Other', edits: [{ kind: 'locOverride', key: 'X', value: 'Y' }] });
		expect(recorded.cleared).toBe(0);
		host.queue.undo();
		expect(recorded.cleared).toBe(0);
		host.queue.undo();
		expect(recorded.cleared).toBe(1);
		select('SWE');
		host.queue.redo();
		expect(recorded.cleared).toBe(1);
		stop();
	});

	it('Escape cancels the armed tool', () => {
		const { tool } = fixture(async () => null);
		tool.arm(true);
		tool.click(at(0));
		expect(tool.cancel()).toBe(true);
		expect(tool.flow.phase).toBe('idle');
		expect(tool.cancel()).toBe(false);
	});
});
