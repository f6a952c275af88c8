// Browser test of the page against the real bridge: rk-diverar-serve driven with Debian's chromium.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdir, mkdtemp, rm } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const uiDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const serveBinary = process.env.RK_SERVE ?? path.resolve(uiDir, '../build/rk-diverar-serve');
const CHROMIUM_ARGS = [
	'--headless',
	'--no-sandbox',
	'--disable-gpu',
	'--disable-quic',
	'--no-first-run',
	'--disable-background-networking',
	'--disable-component-update',
	'--disable-sync'
];

let home;
let server;
let browser;
let launchUrl;

/** Resolves with the server's first stdout line; rejects if it exits or stays silent first. */
function firstLine(child, timeoutMs) {
	return new Promise((resolve, reject) => {
		let stderr = '';
		child.stderr.on('data', (chunk) => (stderr += chunk));
		const lines = createInterface({ input: child.stdout });
		const timer = setTimeout(() => reject(new Error(`no launch URL after ${timeoutMs} ms\n${stderr}`)), timeoutMs);
		lines.once('line', (line) => {
			clearTimeout(timer);
			resolve(line.trim());
		});
		child.once('exit', (code, signal) => {
			clearTimeout(timer);
			reject(new Error(`rk-diverar-serve exited (${code ?? signal}) before its launch URL\n${stderr}`));
		});
		child.once('error', reject);
	});
}

async function stopServer() {
	if (!server || server.exitCode !== null || server.signalCode !== null) return;
	const exited = new Promise((resolve) => server.once('exit', resolve));
	server.kill('SIGTERM');
	const timer = setTimeout(() => server.kill('SIGKILL'), 3000);
	await exited;
	clearTimeout(timer);
}

before(async () => {
	assert.ok(existsSync(serveBinary), `${serveBinary} is missing: build rk-diverar-serve first (or set RK_SERVE)`);
	home = await mkdtemp(path.join(tmpdir(), 'rk-ui-test-'));
	const env = {
		...process.env,
		HOME: home,
		XDG_DATA_HOME: path.join(home, 'data'),
		XDG_CONFIG_HOME: path.join(home, 'config')
	};
	await mkdir(env.XDG_DATA_HOME);
	await mkdir(env.XDG_CONFIG_HOME);
	server = spawn(serveBinary, [], { env, stdio: ['ignore', 'pipe', 'pipe'] });
	launchUrl = await firstLine(server, 15000);
	assert.match(launchUrl, /^http:\/\/127\.0\.0\.1:\d+\/__rk\/launch\?token=\S+$/);
	// chromium.launch gives every browser a fresh temporary profile of its own.
	browser = await chromium.launch({
		executablePath: '/usr/bin/chromium',
		args: CHROMIUM_ARGS,
		env: { ...process.env, HOME: home }
	});
});

after(async () => {
	await browser?.close().catch(() => {});
	await stopServer();
	if (home) await rm(home, { recursive: true, force: true });
});

test('the launch URL opens the product page, and the host client reaches the commands', async () => {
	const context = await browser.newContext({ viewport: { width: 1024, height: 640 } });
	const page = await context.newPage();
	const pageErrors = [];
	page.on('pageerror', (error) => pageErrors.push(error));

	await page.goto(launchUrl);
	await page.getByText('RK Diverar', { exact: true }).waitFor({ state: 'visible', timeout: 10000 });
	assert.equal(new URL(page.url()).pathname, '/');
	assert.equal(await page.title(), 'RK Diverar');
	await page.screenshot({ path: '/tmp/ui-home.png' });

	const calls = await page.evaluate(async () => {
		const settle = (promise) =>
			promise.then(
				(value) => ({ value }),
				(error) => ({ error, type: typeof error })
			);
		return {
			invalidate: await settle(globalThis.__rkHost.invoke('invalidate_caches', {})),
			unknown: await settle(globalThis.__rkHost.invoke('no_such_command', {}))
		};
	});
	assert.deepEqual(calls.invalidate, { value: null });
	assert.deepEqual(calls.unknown, { error: 'Command no_such_command not found', type: 'string' });
	assert.deepEqual(pageErrors, []);
	await context.close();
});

test('a page that never visited the launch URL is refused', async () => {
	const context = await browser.newContext();
	const page = await context.newPage();
	await page.goto(new URL('/', launchUrl).href);
	const status = await page.evaluate(async () => {
		const response = await fetch('/__rk/invoke/invalidate_caches', {
			method: 'POST',
			credentials: 'same-origin',
			headers: { 'Content-Type': 'application/json' },
			body: '{}'
		});
		return response.status;
	});
	assert.equal(status, 403);
	await context.close();
});

test('a path the client does not know shows the error page inside the layout', async () => {
	const context = await browser.newContext();
	const page = await context.newPage();
	await page.goto(new URL('/no/such/page', launchUrl).href);
	await page.getByRole('heading', { name: '404' }).waitFor({ state: 'visible', timeout: 10000 });
	assert.equal(await page.locator('p').textContent(), 'Not Found');
	await context.close();
});
