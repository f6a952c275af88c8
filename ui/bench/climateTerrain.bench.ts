// The climate mode on a full-size map (5632 x 2048, about 5,000 provinces): recolouring every province (the
// winter tint on, so each one is repainted), the counts per key, and one step of a brush stroke.
import { bench, describe } from 'vitest';
import { ClimateBrush } from '../src/lib/map/climate/climateBrush';
import { climateOverrides } from '../src/lib/map/climate/climateColors';
import { buildClimateModel, climateCounts, type ClimateLists } from '../src/lib/map/climate/climateModel';
import { toolHost } from '../src/lib/map/surface/mapToolHost.fixture';
import { paintOverrides } from '../src/lib/map/modes/recolor';
import { effectiveTerrain, terrainCounts } from '../src/lib/map/terrain/terrainModel';
import { HEIGHT, ids, PROVINCES, WIDTH } from './fullSizeMap';

const ZONES = ['tropical', 'arid', 'arctic'];
const WINTERS = ['mild_winter', 'normal_winter', 'severe_winter'];
const every = Array.from({ length: PROVINCES }, (_, i) => i + 1);
const LISTS: ClimateLists = {
	file: 'map/climate.txt',
	zones: every.filter((id) => id % 4 !== 0).map((id) => ({ id, key: ZONES[id % 3] })),
	winters: every.filter((id) => id % 2 === 0).map((id) => ({ id, key: WINTERS[id % 3] })),
	existingLists: [...ZONES, ...WINTERS]
};
const loaded = buildClimateModel(LISTS, []);
const fixture = toolHost({ mode: 'climate', ids: every, side: { climate: LISTS } });
const raster = { width: WIDTH, height: HEIGHT, ids };
// The pixel buffers are kept: a fresh 46 MB buffer costs more to fault in than the pass over it.
const pristine = new Uint8ClampedArray(WIDTH * HEIGHT * 4).fill(128);
const out = new Uint8ClampedArray(pristine.length);

describe('climate mode', () => {
	const recolour = () =>
		climateOverrides({
			mode: 'climate',
			tint: true,
			length: PROVINCES + 1,
			rows: fixture.rows,
			loaded,
			current: (slot, id) => loaded[slot].get(id)
		});

	bench('the colours of every province with the tint', () => {
		recolour();
	});

	bench('recolour the full map with the tint, pixels included (target: 60 ms or less)', () => {
		out.set(pristine);
		paintOverrides(out, pristine, ids, WIDTH, recolour());
	});

	bench('counts per key, climate and terrain (target: 20 ms or less)', () => {
		climateCounts(buildClimateModel(LISTS, []));
		const source = { pending: new Map(), auto: new Map(), overridden: new Map(), groupKey: (id: number) => ZONES[id % 3] };
		terrainCounts(source, PROVINCES + 1);
		effectiveTerrain(source, 1);
	});

	const host = { ...fixture, raster, provinceAt: () => 1 };
	const brush = new ClimateBrush(host, () => Promise.reject('none'), 60);
	brush.start();
	brush.select('zone', 'arctic');
	brush.arm('climate_paint');
	let x = 100;
	let pass = 0;
	bench('one stroke step of a size 60 brush, recolouring included (target: 16 ms or less)', () => {
		if (x === 100) brush.press({ x: 0, y: 0, mapX: x, mapY: 1000, shiftKey: false });
		x += 15;
		brush.drag({ x: 0, y: 0, mapX: x, mapY: 1000, shiftKey: false });
		if (x > 5400) {
			brush.release(null);
			x = 100;
			// Each pass paints the other zone, so every pass changes the provinces it crosses.
			brush.select('zone', ++pass % 2 === 0 ? 'arctic' : 'tropical');
			brush.arm('climate_paint');
		}
	});
});
