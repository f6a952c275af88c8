// What the bridge adds to a small command: rk-diverar-serve on a full-size generated tree, called over its bridge as
// the page calls it (one keep-alive connection, one call after the other, Node's own HTTP client). Also prints the
// server's CPU time per call (from /proc/<pid>/stat), which a loaded machine stretches far less than the wall clock,
// and this client's own. Times the whole Decisions view's "Who can take this?" sweep (one evaluate_decision per
// decision of the tree) and a command that does next to nothing (list_map_modes) many times; each round warm (the
// caches filled by a first sweep). Compare the sweep with bench/command_round_trip's
// BM_evaluate_decision_command_row, the same calls in process, one after the other and with a client's pause between
// them. Prints min and median; asserts nothing.
//   cd ui && RK_SERVE=../build/rk-diverar-serve RK_BENCH_INSTALL=<gen-install folder> node bench/bridge.measure.mjs
import { benchPlace, summary } from './benchTree.mjs';
import { startServe } from './serveCalls.mjs';

const ROUNDS = Number(process.env.RK_ROUNDS ?? 5);
const SMALL_CALLS = 2000;
const { installPath, modPath } = benchPlace();
const serve = await startServe();
try {
	const place = { installPath, modPath };
	// A list row without the paths of its blocks is opened for them, as the view does.
	const decisions = [];
	for (const row of await serve.call('get_decisions', place))
		decisions.push('potentialPath' in row ? row : await serve.call('get_decision', { ...place, file: row.file, path: row.path }));
	const date = '1444.11.11';
	const cpu = [];
	const clientCpu = [];
	const sweep = async () => {
		const cpuBefore = await serve.cpuMs();
		const clientBefore = process.cpuUsage();
		const start = performance.now();
		for (const d of decisions)
			await serve.call('evaluate_decision', {
				...place,
				date,
				file: d.file,
				potentialPath: d.hasPotential ? d.potentialPath : [],
				allowPath: d.hasAllow ? d.allowPath : []
			});
		const wall = performance.now() - start;
		const client = process.cpuUsage(clientBefore);
		clientCpu.push((client.user + client.system) / 1000);
		cpu.push((await serve.cpuMs()) - cpuBefore);
		return wall;
	};
	await sweep();
	const sweeps = [];
	for (let r = 0; r < ROUNDS; ++r) sweeps.push(await sweep());
	console.log(`decisions: ${decisions.length}`);
	summary('evaluate_decision sweep over the bridge, warm', sweeps);
	summary('one evaluate_decision over the bridge, warm', sweeps.map((t) => t / decisions.length));
	summary("the server's CPU time for one, warm", cpu.slice(1).map((t) => t / decisions.length));
	// Node's own HTTP and JSON.parse of the answer, which a page pays as well.
	summary("this client's CPU time for one, warm", clientCpu.slice(1).map((t) => t / decisions.length));

	const small = [];
	for (let r = 0; r < ROUNDS; ++r) {
		const start = performance.now();
		for (let i = 0; i < SMALL_CALLS; ++i) await serve.call('list_map_modes');
		small.push((performance.now() - start) / SMALL_CALLS);
	}
	summary('one list_map_modes round trip', small);
} finally {
	await serve.stop();
}
