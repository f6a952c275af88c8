// Tests of the map's requests to the core: a superseded request asks for nothing more, and what it is answered
// afterwards is dropped.
import { describe, expect, it } from 'vitest';
import { categoricalModeData } from '../modes/modeData.fixture';
import { MapLoads, type ModeLoads } from './mapLoads';

/** An invoke whose answers the test gives one at a time, in the order the calls came. */
function heldInvoke() {
	const calls: { command: string; args: Record<string, unknown> | undefined; answered: boolean; answer: (value: unknown) => void }[] = [];
	const invoke = <T>(command: string, args?: Record<string, unknown>) =>
		new Promise<T>((resolve) => calls.push({ command, args, answered: false, answer: (value) => resolve(value as T) }));
	const answer = (command: string, value: unknown) => {
		const call = calls.find((c) => c.command === command && !c.answered);
		if (!call) throw new Error(`${command} was not asked`);
		call.answered = true;
		call.answer(value);
	};
	return { invoke, calls, answer };
}

function raster(width: number, height: number): ArrayBuffer {
	const view = new DataView(new ArrayBuffer(8 + 2 * width * height));
	view.setUint32(0, width, true);
	view.setUint32(4, height, true);
	return view.buffer as ArrayBuffer;
}

const place = () => ({ installPath: '/game', modPath: '/mod' });
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('MapLoads', () => {
	it('a request superseded while its image renders asks for nothing more', async () => {
		const { invoke, calls, answer } = heldInvoke();
		const loads = new MapLoads(invoke, place);
		const first = loads.begin();
		const shown = loads.showImage(first, 'political', null);
		loads.begin();
		answer('render_map_mode', new ArrayBuffer(8));
		expect(await shown).toBeNull();
		expect(calls.map((call) => call.command)).toEqual(['render_map_mode']);
		expect(loads.image).toBeNull();
	});

	it('the raster of a superseded request is dropped; the current one keeps its own', async () => {
		const { invoke, answer } = heldInvoke();
		const loads = new MapLoads(invoke, place);
		const stale = loads.ensureRaster(loads.begin());
		loads.begin();
		answer('get_province_ids', raster(2, 1));
		await stale;
		expect(loads.raster).toBeNull();
		const current = loads.ensureRaster(loads.token);
		await settle();
		answer('get_province_ids', raster(3, 1));
		await current;
		expect(loads.raster?.width).toBe(3);
	});

	it('mode data that arrives after a newer request is dropped', async () => {
		const { invoke } = heldInvoke();
		const loads = new MapLoads(invoke, place);
		const my = loads.begin();
		let give: (data: ReturnType<typeof categoricalModeData>) => void = () => {};
		const modeLoads: ModeLoads = {
			data: new Promise((resolve) => (give = resolve)),
			side: Promise.resolve({}),
			rows: Promise.resolve()
		};
		const loaded = loads.modeData(my, 'political', modeLoads);
		loads.begin();
		give(categoricalModeData(['SWE'], [0]));
		expect(await loaded).toBeNull();
	});

	it('rows read after a save are dropped when a newer request began meanwhile', async () => {
		const { invoke, answer } = heldInvoke();
		const loads = new MapLoads(invoke, place);
		loads.begin();
		const taken = loads.rowsAfterSave('/saved', '1444.11.11');
		loads.begin();
		answer('get_province_political', [{ id: 1 }]);
		expect(await taken).toBe(false);
		expect(loads.rows).toBeNull();
	});

	it('the keys of dated blocks are asked again only for another place or date', async () => {
		const { invoke, calls } = heldInvoke();
		const loads = new MapLoads(invoke, place);
		loads.reloadShadowedKeys('1444.11.11');
		loads.reloadShadowedKeys('1444.11.11');
		loads.reloadShadowedKeys('1500.1.1');
		expect(calls.map((call) => call.args?.date)).toEqual(['1444.11.11', '1500.1.1']);
	});
});
