// The working geography network of a full-size map (about 880 areas of 5 provinces, 90 regions, 16
// superregions) with 200 pending brush edits: recomputed after every queue change in the areas and regions modes.
import { bench, describe } from 'vitest';
import type { TypedEdit } from '../src/lib/edits/typedEdit';
import { geographyModel, geoMemberships, type GeoNetwork } from '../src/lib/map/geography/geographyModel';

const AREAS = 880;
const REGIONS = 90;

function fullSizeNetwork(): GeoNetwork {
	const areas = Array.from({ length: AREAS }, (_, i) => ({
		key: `area_${i}`,
		name: `Area ${i}`,
		color: null,
		hash_color: [1, 2, 3] as [number, number, number],
		provinces: [1, 2, 3, 4, 5].map((p) => i * 5 + p),
		region: `region_${i % REGIONS}`,
		source_file: 'map/area.txt'
	}));
	const regions = Array.from({ length: REGIONS }, (_, r) => ({
		key: `region_${r}`,
		name: `Region ${r}`,
		hash_color: [4, 5, 6] as [number, number, number],
		areas: areas.filter((_, i) => i % REGIONS === r).map((a) => a.key),
		superregion: `super_${r % 16}`,
		has_monsoon: false,
		monsoon: [],
		raw_extra: [],
		source_file: 'map/region.txt'
	}));
	const superregions = Array.from({ length: 16 }, (_, s) => ({
		key: `super_${s}`,
		name: `Super ${s}`,
		regions: regions.filter((_, r) => r % 16 === s).map((r) => r.key),
		source_file: 'map/superregion.txt'
	}));
	return { areas, regions, superregions, area_file: 'map/area.txt', region_file: 'map/region.txt', superregion_file: 'map/superregion.txt' };
}

const network = fullSizeNetwork();
const edits: TypedEdit[] = Array.from({ length: 200 }, (_, i): TypedEdit => {
	const id = String(1 + ((i * 37) % (AREAS * 5)));
	const from = `area_${Math.floor((Number(id) - 1) / 5)}`;
	if (i % 4 === 3) {
		return { kind: 'listMove', fromFile: 'map/region.txt', fromPath: [`region_${i % REGIONS}`, 'areas'], toFile: 'map/region.txt', toPath: [`region_${(i + 1) % REGIONS}`, 'areas'], id: `area_${i}` };
	}
	return { kind: 'listMove', fromFile: 'map/area.txt', fromPath: [from], toFile: 'map/area.txt', toPath: [`area_${i}`], id };
});

describe('geography model', () => {
	bench('200 pending edits, then the province memberships (target: under 10 ms)', () => {
		geoMemberships(geographyModel(network, edits));
	});
});
