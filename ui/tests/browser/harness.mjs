// The browser tests' shared harness: starts rk-diverar-serve with a home
// folder of its own, reads its launch URL, and launches Debian's chromium
// headless with background networking off (nothing here downloads a browser).
import assert from 'node:assert/strict';
import { execFile, spawn } from 'node:child_process';
import { cp, mkdir, mkdtemp, rm } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import { after, afterEach, before } from 'node:test';
import { promisify } from 'node:util';
import { chromium } from 'playwright-core';
import { menuBar } from './editorPage.mjs';

const uiDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const serveBinary = process.env.RK_SERVE ?? path.resolve(uiDir, '../build/rk-diverar-serve');
export const CHROMIUM_ARGS = [
	'--headless',
	'--no-sandbox',
	'--disable-gpu',
	'--disable-quic',
	'--no-first-run',
	'--disable-background-networking',
	'--disable-component-update',
	'--disable-sync',
	'--disable-site-isolation-trials',
	'--renderer-process-limit=1'
];

const testdata = path.resolve(uiDir, '../testdata');

let home;
let sessionEnv;
let server;
let browser;
let pages;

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

/**
 * Starts the server and the browser: { launchUrl, browser, home, env, serverStartedAt }. `prepareHome(home, env)`
 * fills the home folder before the server starts, for tests that need an installation or a Steam folder there.
 * `browserFirst` launches the browser before the server, so that a measurement from `serverStartedAt` (the
 * Date.now() of the server's spawn) leaves the browser's own start out.
 */
export async function startSession({ prepareHome, browserFirst = false } = {}) {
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
	sessionEnv = env;
	await prepareHome?.(home, env);
	const launchBrowser = async () => {
		// chromium.launch gives every browser a fresh temporary profile of its own.
		browser = await chromium.launch({
			executablePath: '/usr/bin/chromium',
			args: CHROMIUM_ARGS,
			env: { ...process.env, HOME: home }
		});
		// The pages of a session share one context, and a blank page stays open in it: chromium ends a context's
		// renderer process with its last page, and starting the next one costs each test seconds of CPU.
		pages = await browser.newContext();
		await (await pages.newPage()).goto('about:blank');
	};
	if (browserFirst) await launchBrowser();
	const serverStartedAt = Date.now();
	server = spawn(serveBinary, [], { env, stdio: ['ignore', 'pipe', 'pipe'] });
	const launchUrl = await firstLine(server, 15000);
	assert.match(launchUrl, /^http:\/\/127\.0\.0\.1:\d+\/__rk\/launch\?token=\S+$/);
	if (!browserFirst) await launchBrowser();
	return { launchUrl, browser, home, env, serverStartedAt };
}

/** Copies testdata's installation and main mod into the folder (games/install, mods/main_mod): { install, mod }. */
export async function copyTestdataProject(folder) {
	const install = path.join(folder, 'games/install');
	const mod = path.join(folder, 'mods/main_mod');
	await cp(path.join(testdata, 'install'), install, { recursive: true });
	await cp(path.join(testdata, 'mods/main_mod'), mod, { recursive: true });
	return { install, mod };
}

/** A command through the real dispatcher (rk-call beside the server) with the session's HOME, as a user at a shell would run it. */
export async function shellCall(name, args) {
	const rkCall = path.join(path.dirname(serveBinary), 'rk-call');
	const { stdout } = await promisify(execFile)(rkCall, [name, JSON.stringify(args)], { env: sessionEnv });
	return JSON.parse(stdout);
}

/**
 * Writes a setting straight into the session's settings database, past the commands' checks: a value as an
 * older version may have stored it. Uses Debian's sqlite3 shell.
 */
export async function writeStoredSetting(key, value) {
	const file = path.join(sessionEnv.XDG_DATA_HOME, 'com.rktoolkit.app', 'rk_diverar.db');
	const quoted = (text) => `'${text.replaceAll("'", "''")}'`;
	await mkdir(path.dirname(file), { recursive: true });
	await promisify(execFile)('sqlite3', [
		file,
		'CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL); ' +
			`INSERT INTO settings (key, value) VALUES (${quoted(key)}, ${quoted(value)}) ` +
			'ON CONFLICT(key) DO UPDATE SET value = excluded.value;'
	]);
}

/** Closes the browser, stops the server and removes the home folder, whatever state they are in. */
export async function stopSession() {
	await browser?.close().catch(() => {});
	await stopServer();
	if (home) await rm(home, { recursive: true, force: true });
}

/** Full-page screenshots `{name}-{width}x{height}.png` in `folder` at 1280x800 and 1920x1080; the page is left at 1280x800. */
export async function shootAtBothSizes(page, folder, name) {
	for (const [width, height] of [
		[1280, 800],
		[1920, 1080]
	]) {
		await page.setViewportSize({ width, height });
		await page.screenshot({ path: path.join(folder, `${name}-${width}x${height}.png`), fullPage: true });
	}
	await page.setViewportSize({ width: 1280, height: 800 });
}

/** Answers every call of the command on the page with the value. */
export async function cannedAnswer(page, command, value) {
	await page.route(`**/__rk/invoke/${command}`, (route) =>
		route.fulfill({ status: 200, contentType: 'application/json', body: JSON.stringify(value) })
	);
}

/** Answers the folder choosers in turn with the given paths (null: cancelled); resolves to the requests seen. */
export async function answerDialogs(page, ...paths) {
	const seen = [];
	await page.route('**/__rk/invoke/plugin%3Adialog%7Copen', async (route) => {
		seen.push(route.request().postDataJSON());
		await route.fulfill({ status: 200, contentType: 'application/json', body: JSON.stringify(paths.shift() ?? null) });
	});
	return seen;
}

/** Every command the page sends, { name, args }, in order, into the returned list. */
export function recordCommandCalls(page) {
	const calls = [];
	page.on('request', (request) => {
		const match = new URL(request.url()).pathname.match(/^\/__rk\/invoke\/(.+)$/);
		if (match) calls.push({ name: decodeURIComponent(match[1]), args: request.postDataJSON() });
	});
	return calls;
}

/**
 * One session for a test file's tests: started before them and stopped after them. Each page opened with
 * `newPage` is closed after its test, which fails when the page threw. The session's fields (`launchUrl`,
 * `home`, …) are there once it has started.
 */
export function sessionForTests({ prepareHome } = {}) {
	const session = {};
	let opened = [];
	before(async () => Object.assign(session, await startSession({ prepareHome })));
	after(stopSession);
	afterEach(async () => {
		const closing = opened;
		opened = [];
		for (const { page } of closing) await page.close();
		assert.deepEqual(
			closing.flatMap(({ pageErrors }) => pageErrors),
			[]
		);
	});
	session.newPage = async (viewport) => {
		const recorded = await newRecordedPage(viewport);
		opened.push(recorded);
		return recorded;
	};
	return session;
}

/**
 * `sessionForTests` on a copy of testdata's installation and main mod (copyTestdataProject): once the session has
 * started, its `install` and `mod` are the copies' paths and `project` the editor's session on them.
 * `prepareProject({ install, mod })` changes the copies before the server starts; `shots` is the folder, made
 * before the tests, that `session.shoot(page, name)` writes screenshots into.
 */
export function testdataSessionForTests({ prepareProject, shots } = {}) {
	const session = sessionForTests({
		prepareHome: async (folder) => {
			Object.assign(session, await copyTestdataProject(folder));
			await prepareProject?.(session);
		}
	});
	Object.defineProperty(session, 'project', {
		get: () => ({ installPath: session.install, modPath: session.mod, projectName: 'Main Mod' })
	});
	if (shots) before(() => mkdir(shots, { recursive: true }));
	/** A screenshot of the page's viewport, `{name}.png` in the `shots` folder. */
	session.shoot = (page, name) => page.screenshot({ path: path.join(shots, `${name}.png`) });
	return session;
}

/** A fresh page of the session's shared context at the viewport; its closing leaves the context running. */
export async function sessionPage(viewport) {
	const page = await pages.newPage();
	await page.setViewportSize(viewport);
	return page;
}

/**
 * A fresh page, its failures and commands recorded: { page, pageErrors, commandCalls }. The pages of a session
 * share one browser context: the app keeps nothing in the browser but the session cookie and the tab's own
 * session storage, so a context of its own would only cost each test a renderer process.
 */
export async function newRecordedPage(viewport = { width: 1280, height: 800 }) {
	const page = await sessionPage(viewport);
	page.setDefaultTimeout(10000);
	const pageErrors = [];
	page.on('pageerror', (error) => pageErrors.push(error));
	return { page, pageErrors, commandCalls: recordCommandCalls(page) };
}

export const EMPTY_LAYOUT = JSON.stringify({ version: 1, windows: [], focusedWindowId: null });

/**
 * Gives the page's context the session cookie as the launch URL does, without loading the app at "/" that
 * the launch URL sends the browser on to: the page's first load can be the one the test is about.
 */
export async function signIn(page, launchUrl) {
	const launched = await page.context().request.get(launchUrl, { maxRedirects: 0 });
	assert.equal(launched.status(), 302, `the launch URL answered ${launched.status()}`);
}

/** A command through the bridge with the browser context's cookie, whatever its pages show: the answered value. */
export async function bridgeCall(context, launchUrl, name, args = {}) {
	const { origin } = new URL(launchUrl);
	const response = await context.request.post(`${origin}/__rk/invoke/${encodeURIComponent(name)}`, {
		data: args,
		headers: { Origin: origin }
	});
	assert.ok(response.ok(), `${name}: ${response.status()} ${await response.text()}`);
	return response.json();
}

/**
 * Shows the editor of the session on the page, as a reload of a stored session does. The stored windows are
 * cleared first unless `keepLayout`; `beforeReload(invoke)` may clear more settings. The app loads once: the
 * tab's session storage is filled on a small file of the origin before the app starts.
 */
export async function showEditor(page, launchUrl, session, { keepLayout = false, beforeReload } = {}) {
	await signIn(page, launchUrl);
	const invoke = (name, args) => bridgeCall(page.context(), launchUrl, name, args);
	if (!keepLayout) await invoke('set_ui_layout', { installPath: session.installPath, modPath: session.modPath, value: EMPTY_LAYOUT });
	await beforeReload?.(invoke);
	await page.goto(new URL('/_app/version.json', launchUrl).href);
	await page.evaluate((value) => sessionStorage.setItem('rkSession', value), JSON.stringify(session));
	await page.goto(new URL('/', launchUrl).href);
	await menuBar(page).waitFor();
}
