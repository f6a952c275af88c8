// Tests of what the panel brushes share and where they differ: a click on a province of the picked target, and
// the read after a save whose answer must not be replaced by an earlier save's late one.
import { describe, expect, it } from 'vitest';
import type { Invoke } from '$lib/host';
import { ClimateBrush } from '../climate/climateBrush';
import type { ClimateLists } from '../climate/climateModel';
import { at, toolHost } from '../surface/mapToolHost.fixture';
import { TerrainBrush } from '../terrain/terrainBrush';
import type { EffectiveTerrain } from '../terrain/terrainModel';
import { category } from '../terrain/terrainModel.fixture';

// Map pixels: provinces 1 2 3, all land; 1 and 2 are arid and plains, 3 is forest.
const IDS = [1, 2, 3];
const lists = (arid: string): ClimateLists => ({
	file: 'map/climate.txt',
	zones: [
		{ id: 1, key: arid },
		{ id: 2, key: arid }
	],
	winters: [],
	existingLists: [arid]
});
const terrain = (plains: string): EffectiveTerrain => ({
	provinces: IDS.map((id) => ({ id, terrain: id === 3 ? 'forest' : 'plains', isOverride: false, autoTerrain: null, isWater: false })),
	categories: [category('plains', { name: plains }), category('forest')]
});

/** An invoke whose answers the test gives, in any order. */
function answering() {
	const answers: ((answer: unknown) => void)[] = [];
	const invoke = (() => new Promise<unknown>((resolve) => answers.push(resolve))) as Invoke;
	return { invoke, answers };
}

interface Case {
	name: string;
	start(invoke: Invoke): ClimateBrush | TerrainBrush;
	/** The answer of a read naming its data `mark`. */
	answer(mark: string): unknown;
	/** The mark of the data the brush holds. */
	mark(brush: ClimateBrush | TerrainBrush): string | undefined;
	/** The picked target the brush shows. */
	picked(brush: ClimateBrush | TerrainBrush): unknown;
	/** The target after a click on province 1, then after a click on province 2 (the same target). */
	picks: [unknown, unknown];
}

const CASES: Case[] = [
	{
		name: 'climate',
		start: (invoke) => new ClimateBrush(toolHost({ mode: 'climate', ids: IDS, side: { climate: lists('arid') } }), invoke, 1),
		answer: lists,
		mark: (brush) => [...(brush as ClimateBrush).view().counts.keys()].join(),
		picked: (brush) => (brush as ClimateBrush).view().entry,
		picks: [
			{ slot: 'zone', key: 'arid' },
			{ slot: 'zone', key: 'arid' }
		]
	},
	{
		name: 'terrain',
		start: (invoke) =>
			new TerrainBrush(
				toolHost({ mode: 'simple_terrain', ids: IDS, groups: [{ key: 'plains', label: 'Plains', color: [1, 1, 1] }], values: [0, 0, 0], side: { effectiveTerrain: terrain('Plains') } }),
				invoke,
				1
			),
		answer: terrain,
		mark: (brush) => (brush as TerrainBrush).view().categories?.[0].name,
		picked: (brush) => (brush as TerrainBrush).view().selected,
		picks: ['plains', null]
	}
];

describe('PanelBrush', () => {
	it.each(CASES)('$name: a click on a province of the picked target', ({ start, picked, picks }) => {
		const brush = start(answering().invoke);
		brush.start();
		brush.click(at(0));
		const first = picked(brush);
		brush.click(at(1));
		expect([first, picked(brush)]).toEqual(picks);
	});

	it.each(CASES)("$name: an earlier save's late answer does not replace a later save's", async ({ start, answer, mark }) => {
		const { invoke, answers } = answering();
		const brush = start(invoke);
		brush.start();
		brush.saved();
		brush.saved();
		expect(answers).toHaveLength(2);
		answers[1](answer('later'));
		await Promise.resolve();
		answers[0](answer('earlier'));
		await new Promise((resolve) => setTimeout(resolve, 0));
		expect(mark(brush)).toBe('later');
	});
});
