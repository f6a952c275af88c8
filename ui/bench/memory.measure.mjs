// How much memory rk-diverar-serve keeps, read from /proc/<pid>/status (VmRSS) while the script drives its commands
// over the bridge on a full-size generated tree: at start, after the province ids and every map mode asked for once (its data and its picture),
// after every view's opening command once, and after invalidate_caches (read once the server has had a moment to
// free what the caches held and give back what the heaps kept). Prints MiB; asserts nothing.
//   cd ui && RK_SERVE=../build/rk-diverar-serve RK_BENCH_INSTALL=<gen-install folder> node bench/memory.measure.mjs
import { setTimeout as sleep } from 'node:timers/promises';
import { benchPlace, report } from './benchTree.mjs';
import { startServe } from './serveCalls.mjs';

const { installPath, modPath } = benchPlace();
const place = { installPath, modPath };
const date = '1444.11.11';
// The opening command of each view, with what it is called with.
const VIEWS = [
	['list_countries', {}],
	['get_bookmarks', {}],
	['get_calendar_loc', {}],
	['get_defines', {}],
	['get_events', {}],
	['get_mission_series', {}],
	['get_decisions', {}],
	['get_on_actions', {}],
	['get_scripted_definitions', {}],
	['get_estates', {}],
	['get_rebels', {}],
	['list_monuments', {}],
	['get_trade_goods', {}],
	['get_trade_network', {}],
	['get_trade_details', { date }],
	['get_technologies', {}],
	['get_government_names', {}],
	['get_units', {}],
	['get_wars', { date }],
	['get_hre_members', { date }],
	['get_geo_options', {}],
	['get_adjacencies', {}],
	['get_colonial_data', { kind: 'colonial_regions' }],
	['get_mechanic_families', {}],
	['get_province_political', { date }],
	['get_project_changes', {}],
	['missing_loc_report', {}],
	['validate_all', {}]
];

/** Resident MiB once the server has been quiet for longer than it waits before giving freed memory back. */
async function settled(serve) {
	await sleep(2500);
	return serve.rss();
}

const serve = await startServe();
try {
	report('resident at start', await serve.rss(), 'MiB');
	await serve.call('get_province_ids', place);
	const modes = await serve.call('list_map_modes');
	// What the map asks for a mode: its colours per province, and the whole picture for the modes it paints.
	for (const mode of modes) {
		await serve.call('get_mode_data', { ...place, mode: mode.id, date });
		await serve.call('render_map_mode', { ...place, mode: mode.id, date });
	}
	report(`resident after the ${modes.length} map modes`, await settled(serve), 'MiB');
	for (const [name, args] of VIEWS) {
		try {
			await serve.call(name, { ...place, ...args });
		} catch (error) {
			console.log(`(${name} failed: ${String(error.message).slice(0, 120)})`);
		}
	}
	report('resident after every view opened once', await settled(serve), 'MiB');
	await serve.call('invalidate_caches');
	report('resident after invalidate_caches', await settled(serve), 'MiB');
} finally {
	await serve.stop();
}
