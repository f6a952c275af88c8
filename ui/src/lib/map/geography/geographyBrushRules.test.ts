import { describe, expect, it } from 'vitest';
import { AREA_FILE, REGION_FILE, smallNetwork } from './geographyModel.fixture';
import { geographyBrushChanges, geographyBrushRule, type GeographyBrushTool } from './geographyBrushRules';
import { geoMemberships } from './geographyModel';

const network = smallNetwork();
const ctx = (assigned: [number | string, string | null][] = []) => ({ network, memberships: geoMemberships(network), assigned: new Map(assigned) });

describe('area brushes', () => {
	it.each<[string, GeographyBrushTool, string, number, [number, string | null][], unknown]>([
		['add from another area', 'area_add', 'c', 1, [], { edits: [{ kind: 'listMove', fromFile: AREA_FILE, fromPath: ['a'], toFile: AREA_FILE, toPath: ['c'], id: '1' }], state: 'c', provinces: [1] }],
		['add a province without area', 'area_add', 'c', 9, [], { edits: [{ kind: 'addId', file: AREA_FILE, listPath: ['c'], id: '9' }], state: 'c', provinces: [9] }],
		['add a province already in the area', 'area_add', 'a', 1, [], null],
		['add one this stroke already moved', 'area_add', 'c', 1, [[1, 'c']], null],
		['remove from the area', 'area_remove', 'a', 2, [], { edits: [{ kind: 'removeId', file: AREA_FILE, listPath: ['a'], id: '2' }], state: null, provinces: [2] }],
		['remove from another area', 'area_remove', 'a', 3, [], null],
		['remove one this stroke took out', 'area_remove', 'a', 2, [[2, null]], null]
	])('%s', (_, tool, target, id, assigned, change) => {
		expect(geographyBrushRule(tool, target, id, ctx(assigned))).toEqual(change);
		expect(geographyBrushChanges(tool, target, id, ctx(assigned))).toBe(change !== null);
	});
});

describe('region brushes', () => {
	it.each<[string, GeographyBrushTool, string, number, [string, string | null][], unknown]>([
		[
			'add moves the whole area between regions',
			'region_add',
			'q',
			2,
			[],
			{ edits: [{ kind: 'listMove', fromFile: REGION_FILE, fromPath: ['r', 'areas'], toFile: REGION_FILE, toPath: ['q', 'areas'], id: 'a' }], state: 'q', provinces: [1, 2] }
		],
		['add an area without region', 'region_add', 'q', 4, [], { edits: [{ kind: 'addId', file: REGION_FILE, listPath: ['q', 'areas'], id: 'c' }], state: 'q', provinces: [4] }],
		['a second province of an area the stroke moved', 'region_add', 'q', 1, [['a', 'q']], null],
		['a province without area is skipped', 'region_add', 'q', 9, [], null],
		['remove the area from the region', 'region_remove', 'r', 3, [], { edits: [{ kind: 'removeId', file: REGION_FILE, listPath: ['r', 'areas'], id: 'b' }], state: null, provinces: [3] }],
		['remove an area of another region', 'region_remove', 'q', 3, [], null]
	])('%s', (_, tool, target, id, assigned, change) => {
		expect(geographyBrushRule(tool, target, id, ctx(assigned))).toEqual(change);
		expect(geographyBrushChanges(tool, target, id, ctx(assigned))).toBe(change !== null);
	});
});
