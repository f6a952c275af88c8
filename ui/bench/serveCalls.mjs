// Calls to rk-diverar-serve's commands straight over its bridge, without a browser, as the page makes them: one
// keep-alive connection, the session cookie of the launch URL, the bridge's own Host and Origin. For the measure
// scripts that time the bridge itself or read the server's memory while they drive it.
import { spawn } from 'node:child_process';
import http from 'node:http';
import { mkdtemp, mkdir, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

const uiDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const serveBinary = process.env.RK_SERVE ?? path.resolve(uiDir, '../build/rk-diverar-serve');

/** Starts the server in a fresh home: { call, rss, cpuMs, stop, pid }. */
export async function startServe() {
	const home = await mkdtemp(path.join(tmpdir(), 'rk-serve-calls-'));
	const env = { ...process.env, HOME: home, XDG_DATA_HOME: path.join(home, 'data'), XDG_CONFIG_HOME: path.join(home, 'config') };
	await mkdir(env.XDG_DATA_HOME);
	await mkdir(env.XDG_CONFIG_HOME);
	const server = spawn(serveBinary, [], { env, stdio: ['ignore', 'pipe', 'inherit'] });
	const launchUrl = await new Promise((resolve, reject) => {
		createInterface({ input: server.stdout }).once('line', (line) => resolve(line.trim()));
		server.once('exit', (code) => reject(new Error(`rk-diverar-serve exited (${code}) before its launch URL`)));
	});
	const origin = new URL(launchUrl).origin;
	const launched = await fetch(launchUrl, { redirect: 'manual' });
	const cookie = launched.headers.get('set-cookie').split(';')[0];

	// Node's own HTTP client, far lighter than its fetch, so that the figures are mostly the server's.
	const agent = new http.Agent({ keepAlive: true, maxSockets: 1 });
	const { hostname, port } = new URL(origin);

	/** The command's answer: parsed JSON, or the bytes of a binary one; throws on an error answer. */
	function call(name, args = {}) {
		const body = JSON.stringify(args);
		return new Promise((resolve, reject) => {
			const req = http.request(
				{
					agent,
					hostname,
					port,
					method: 'POST',
					path: `/__rk/invoke/${encodeURIComponent(name)}`,
					headers: { 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(body), Cookie: cookie, Origin: origin }
				},
				(res) => {
					const chunks = [];
					res.on('data', (chunk) => chunks.push(chunk));
					res.on('end', () => {
						const bytes = Buffer.concat(chunks);
						if (res.statusCode !== 200) return reject(new Error(`${name}: ${res.statusCode} ${bytes.toString()}`));
						if ((res.headers['content-type'] ?? '').startsWith('application/json')) resolve(JSON.parse(bytes.toString()));
						else resolve(new Uint8Array(bytes));
					});
					res.on('error', reject);
				}
			);
			req.on('error', reject);
			req.end(body);
		});
	}

	/** The server's resident memory now, in MiB (VmRSS of /proc/<pid>/status). */
	async function rss() {
		const status = await readFile(`/proc/${server.pid}/status`, 'utf8');
		return Number(/^VmRSS:\s+(\d+) kB/m.exec(status)[1]) / 1024;
	}

	/** The CPU time the server has used, every thread, in ms (utime + stime of /proc/<pid>/stat, 100 ticks a second). */
	async function cpuMs() {
		const fields = (await readFile(`/proc/${server.pid}/stat`, 'utf8')).split(') ')[1].split(' ');
		return (Number(fields[11]) + Number(fields[12])) * 10;
	}

	async function stop() {
		if (server.exitCode === null && server.signalCode === null) {
			const exited = new Promise((resolve) => server.once('exit', resolve));
			server.kill('SIGTERM');
			const timer = setTimeout(() => server.kill('SIGKILL'), 3000);
			await exited;
			clearTimeout(timer);
		}
		agent.destroy();
		await rm(home, { recursive: true, force: true });
	}

	return { call, rss, cpuMs, stop, pid: server.pid };
}
