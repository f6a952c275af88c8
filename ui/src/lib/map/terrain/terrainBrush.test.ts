// Tests of the terrain tool on a small map: override strokes, the recolouring, the hover record and the
// modifier commits with their coalescing.
import { describe, expect, it } from 'vitest';
import { TerrainBrush } from './terrainBrush';
import { category as baseCategory } from './terrainModel.fixture';
import { AUTO, TERRAIN_FILE, type EffectiveTerrain, type TerrainCategory } from './terrainModel';
import { at, toolHost } from '../surface/mapToolHost.fixture';

const list = (category: string) => ['categories', category, 'terrain_override'];

const category = (key: string, values: Partial<TerrainCategory> = {}) => baseCategory(key, { name: key.toUpperCase(), color: [10, 20, 30], movementCost: 1, ...values });

// Provinces 1 2 3 4: 1 is forest by override, 2 and 3 plains from the raster, 4 water. Marsh has no group and no list.
const TERRAIN: EffectiveTerrain = {
	provinces: [
		{ id: 1, terrain: 'forest', isOverride: true, autoTerrain: 'plains', isWater: false },
		{ id: 2, terrain: 'plains', isOverride: false, autoTerrain: 'plains', isWater: false },
		{ id: 3, terrain: 'plains', isOverride: false, autoTerrain: 'plains', isWater: false }
	],
	categories: [category('forest'), category('plains'), category('marsh', { hasOverrideBlock: false, color: [5, 6, 7] })]
};

function started() {
	const groups = [
		{ key: 'forest', label: 'Forest', color: [0, 90, 0] as [number, number, number] },
		{ key: 'plains', label: 'Plains', color: [200, 200, 100] as [number, number, number] }
	];
	const host = toolHost({ mode: 'simple_terrain', ids: [1, 2, 3, 4], water: [4], groups, values: [0, 0, 1, 1, 1], side: { effectiveTerrain: TERRAIN } });
	const brush = new TerrainBrush(host, () => Promise.reject('none'), 1);
	brush.start();
	return { host, brush };
}

function stroke(brush: TerrainBrush, from: number, to: number) {
	brush.arm('paint_terrain');
	brush.press(at(from));
	brush.drag(at(to));
	brush.release(at(to));
}

describe('TerrainBrush', () => {
	it('paints a category without a list: the list first, a move from the other list, an add for raster land', () => {
		const { host, brush } = started();
		brush.select('marsh');
		stroke(brush, 0, 3);
		const [step] = host.queue.composites;
		expect(step.label).toBe('Paint terrain marsh');
		expect(step.edits).toEqual([
			{ kind: 'insertStatement', file: TERRAIN_FILE, blockPath: ['categories', 'marsh'], statement: 'terrain_override = { }' },
			{ kind: 'listMove', fromFile: TERRAIN_FILE, fromPath: list('forest'), toFile: TERRAIN_FILE, toPath: list('marsh'), id: '1' },
			{ kind: 'addId', file: TERRAIN_FILE, listPath: list('marsh'), id: '2' },
			{ kind: 'addId', file: TERRAIN_FILE, listPath: list('marsh'), id: '3' }
		]);
		expect(host.overrides?.get(2)).toEqual([5, 6, 7]);
		expect(brush.view().counts.get('marsh')).toBe(3);
	});

	it('erases only overrides, and back to the loaded class needs no repaint', () => {
		const { host, brush } = started();
		brush.select(AUTO);
		stroke(brush, 0, 3);
		expect(host.queue.composites.map((c) => [c.label, c.edits])).toEqual([
			['Paint terrain Auto', [{ kind: 'removeId', file: TERRAIN_FILE, listPath: list('forest'), id: '1' }]]
		]);
		expect(host.overrides?.get(1)).toEqual([200, 200, 100]);
		host.queue.undo();
		expect(host.overrides).toEqual(new Map());
	});

	it('names the hovered land province with its override state', () => {
		const { brush } = started();
		brush.hover(at(0));
		expect(brush.view().hover).toEqual({ id: 1, terrain: 'forest', name: 'Forest', isOverride: true });
		brush.hover(at(3));
		expect(brush.view().hover).toBeNull();
	});

	it('keeps one step per category while its modifiers are typed, without an edit back at the loaded value', () => {
		const { host, brush } = started();
		brush.commitModifiers('forest', [{ key: 'movement_cost', value: '1.5' }]);
		brush.commitModifiers('forest', [{ key: 'movement_cost', value: '2' }]);
		expect(host.queue.composites).toHaveLength(1);
		expect(host.queue.serialize()).toEqual([{ kind: 'setScalar', file: TERRAIN_FILE, path: ['categories', 'forest', 'movement_cost'], value: '2', quoted: false }]);
		expect(brush.view().categories?.[0].movementCost).toBe(2);
		brush.commitModifiers('forest', [{ key: 'movement_cost', value: '1' }]);
		expect(host.queue.composites.map((c) => c.edits)).toEqual([[]]);
	});

	it('keeps the saved overrides as the mode values once the queue lets them go', () => {
		const { host, brush } = started();
		brush.select('marsh');
		stroke(brush, 1, 1);
		brush.saved();
		host.queue.removeWhere(() => true);
		expect(host.overrides).toEqual(new Map());
		expect(brush.view().counts.get('marsh')).toBe(1);
		brush.arm(null);
		brush.hover(at(1));
		expect(brush.view().hover).toMatchObject({ id: 2, terrain: 'marsh', isOverride: true });
	});
});
