import { describe, expect, it } from 'vitest';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { AREA_FILE, REGION_FILE, smallNetwork } from './geographyModel.fixture';
import { createAreaStep, createRegionStep, newGeoKey } from './geographyCreate';
import { geographyModel } from './geographyModel';

describe('newGeoKey', () => {
	const base = smallNetwork();
	const pendingArea: TypedEdit = { kind: 'appendText', file: AREA_FILE, text: 'new_area_area = {\n\t4\n}' };
	it.each([
		['a first area', 'areas', 'New Area', [], [], 'new_area_area'],
		['an area named like a legend group', 'areas', 'New Area', ['new_area_area'], [], 'new_area_area_2'],
		['an area named like one still pending', 'areas', 'New Area', [], [pendingArea], 'new_area_area_2'],
		['an area named like a saved region', 'regions', 'A', [], [], 'a_region'],
		['a region whose key a saved area holds', 'regions', 'R', [], [{ kind: 'appendText', file: AREA_FILE, text: 'r_region = { 1 }' }], 'r_region_2'],
		['a name without letters', 'areas', '!!', [], [], 'new_area']
	] as const)('%s', (_, mode, name, groups, edits, key) => {
		expect(newGeoKey(mode, name, new Set(groups), base, geographyModel(base, edits))).toBe(key);
	});
});

describe('createAreaStep', () => {
	it.each([
		['from an area', 1, 'a', ['removeId', 'appendText', 'locOverride'], [2]],
		['from no area', 9, null, ['appendText', 'locOverride'], [1, 2]]
	])('takes the province %s', (_, province, previous, kinds, leftInA) => {
		const net = smallNetwork();
		const step = createAreaStep(net, province, previous, 'x_area', 'X', `x_area = {\n\t${province}\n}`);
		expect([step.label, step.edits.map((e) => e.kind)]).toEqual(['Create area X', kinds]);
		const working = geographyModel(net, step.edits);
		expect([working.areas.find((x) => x.key === 'a')?.provinces, working.areas.at(-1)?.provinces]).toEqual([leftInA, [province]]);
	});
});

describe('createRegionStep', () => {
	it.each([
		['from its region', 'a', [{ kind: 'removeId', file: REGION_FILE, listPath: ['r', 'areas'], id: 'a' }]],
		['from no region', 'c', []]
	])('takes the area %s', (_, area, removals) => {
		const net = smallNetwork();
		const step = createRegionStep(net, area, 'x_region', 'X', `x_region = {\n\tareas = {\n\t\t${area}\n\t}\n}`);
		expect(step.edits.slice(0, -2)).toEqual(removals);
		expect(geographyModel(net, step.edits).areas.find((x) => x.key === area)?.region).toBe('x_region');
	});
});
