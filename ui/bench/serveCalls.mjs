// Calls to rk-diverar-serve's commands straight over its bridge, without a browser, as the page makes them: one
// keep-alive connection, the session cookie of the launch URL, the bridge's own Host and Origin. For the measure
// scripts that time the bridge itself or read the server's memory while they drive it.
import { spawn } from 'node:child_process';
import { mkdtemp, mkdir, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

const uiDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const serveBinary = process.env.RK_SERVE ?? path.resolve(uiDir, '../build/rk-diverar-serve');

/** Starts the server in a fresh home: { call, rss, stop }. */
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

	/** The command's answer: parsed JSON, or the bytes of a binary one; throws on an error answer. */
	async function call(name, args = {}) {
		const res = await fetch(`${origin}/__rk/invoke/${encodeURIComponent(name)}`, {
			method: 'POST',
			headers: { 'Content-Type': 'application/json', Cookie: cookie, Origin: origin },
			body: JSON.stringify(args)
		});
		if (!res.ok) throw new Error(`${name}: ${res.status} ${await res.text()}`);
		if ((res.headers.get('content-type') ?? '').startsWith('application/json')) return res.json();
		return new Uint8Array(await res.arrayBuffer());
	}

	/** The server's resident memory now, in MiB (VmRSS of /proc/<pid>/status). */
	async function rss() {
		const status = await readFile(`/proc/${server.pid}/status`, 'utf8');
		return Number(/^VmRSS:\s+(\d+) kB/m.exec(status)[1]) / 1024;
	}

	async function stop() {
		if (server.exitCode === null && server.signalCode === null) {
			const exited = new Promise((resolve) => server.once('exit', resolve));
			server.kill('SIGTERM');
			const timer = setTimeout(() => server.kill('SIGKILL'), 3000);
			await exited;
			clearTimeout(timer);
		}
		await rm(home, { recursive: true, force: true });
	}

	return { call, rss, stop, pid: server.pid };
}
