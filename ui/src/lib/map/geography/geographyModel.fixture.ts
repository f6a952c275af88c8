// A small geography network for the model's, the panels' and the brushes' tests.
import type { GeoArea, GeoNetwork, GeoRegion, GeoSuperregion } from './geographyModel';

export const AREA_FILE = 'map/area.txt';
export const REGION_FILE = 'map/region.txt';
export const SUPERREGION_FILE = 'map/superregion.txt';

export function area(key: string, provinces: number[], region: string | null = null): GeoArea {
	return { key, name: key.toUpperCase(), color: null, hash_color: [1, 2, 3], provinces, region, source_file: AREA_FILE };
}

export function region(key: string, areas: string[], superregion: string | null = null, monsoon: GeoRegion['monsoon'] = []): GeoRegion {
	return {
		key,
		name: key.toUpperCase(),
		hash_color: [4, 5, 6],
		areas,
		superregion,
		has_monsoon: monsoon.length > 0,
		monsoon,
		raw_extra: [],
		source_file: REGION_FILE
	};
}

export function superregion(key: string, regions: string[]): GeoSuperregion {
	return { key, name: key.toUpperCase(), regions, source_file: SUPERREGION_FILE };
}

/** Areas a (1, 2) and b (3) in region r of superregion s; area c (4) in no region; region q with no area. */
export function smallNetwork(): GeoNetwork {
	return {
		areas: [area('a', [1, 2], 'r'), area('b', [3], 'r'), area('c', [4])],
		regions: [region('r', ['a', 'b'], 's', [{ start: '00.06.01', end: '00.09.30' }]), region('q', [])],
		superregions: [superregion('s', ['r'])],
		area_file: AREA_FILE,
		region_file: REGION_FILE,
		superregion_file: SUPERREGION_FILE
	};
}
