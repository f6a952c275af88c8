import { describe, expect, it } from 'vitest';
import { mapKeySlug, panelKeySlug, uniqueKey } from './geoKeys';

describe('key slugs', () => {
	it.each([
		['New Area', 'new_area', 'new_area'],
		['  Far -- East! ', 'far_east', 'far_east'],
		['Élan Vital', 'lan_vital', 'e_lan_vital'],
		['ﬁeld ²', 'eld', 'field_2'],
		['Æsir', 'sir', 'sir'],
		['***', 'new', 'unnamed'],
		['', 'new', 'unnamed']
	])('%j gives %j on the map and %j in a panel', (name, map, panel) => {
		expect(mapKeySlug(name)).toBe(map);
		expect(panelKeySlug(name)).toBe(panel);
	});
});

describe('uniqueKey', () => {
	it.each([
		[[], 'new_area_area'],
		[['new_area_area'], 'new_area_area_2'],
		[['new_area_area', 'new_area_area_2'], 'new_area_area_3'],
		[['new_area_area_2'], 'new_area_area']
	])('with %j taken gives %s', (taken, key) => {
		expect(uniqueKey('new_area_area', (k) => taken.includes(k))).toBe(key);
	});
});
