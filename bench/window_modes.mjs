// How long a map-mode switch takes in the native window and in chromium on the same installation: the base
// game is opened and each mode below is picked in turn from the mode list. In the window the time runs from
// the click to the last change of the map on the screen (read from the virtual display's screen file), in the
// program's window and in chromium's, which shows the page of rk-diverar-serve on a display of its own.
// Needs Xvfb, openbox, xdotool and chromium, and a built rk-diverar, rk-diverar-serve and rk-call.
// Usage: node bench/window_modes.mjs path/to/build path/to/installation [window|chromium ...]
import { execFileSync, spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { setTimeout as sleep } from 'node:timers/promises';
import { ScreenFile, startDisplay, watchWindowStart } from '../tools/xvfb-screen/xvfb_screen.mjs';
import { LAUNCH_CARD, PAGE_BACKGROUND } from '../tools/xvfb-screen/page_colours.mjs';

const [build, install, ...where] = process.argv.slice(2);
if (!build || !install) {
	console.error('usage: node bench/window_modes.mjs path/to/build path/to/installation [window|chromium ...]');
	process.exit(2);
}
const MODES = ['Political', 'Religion', 'Culture', 'Trade Goods', 'Development', 'Provinces'];
// Where to click in a maximised window on a 1920x1080 screen: the launch screen's "Start from Base Game"
// button, and the middle of the mode list's first row and the step from row to row.
const BASE_GAME = { x: 1068, y: 494 };
const FIRST_ROW = { x: 60, y: 102 };
const ROW_STEP = 22;
const ROWS = ['Provinces', 'Political', 'Religion', 'Culture', 'Trade Goods', 'Trade Nodes', 'Development'];
// A switch is over when the map has not changed on the screen for this long; opening the editor has pauses
// of its own (the editor's code, the date bar, then the map).
const STILL_MS = 2000;
const OPEN_STILL_MS = 10000;

const work = mkdtempSync(path.join(tmpdir(), 'rk-window-modes-'));

function freshHome(name) {
	const home = path.join(work, name);
	const env = {
		...process.env,
		HOME: home,
		XDG_DATA_HOME: path.join(home, 'data'),
		XDG_CONFIG_HOME: path.join(home, 'config'),
		XDG_CACHE_HOME: path.join(home, 'cache')
	};
	for (const folder of [env.XDG_DATA_HOME, env.XDG_CONFIG_HOME, env.XDG_CACHE_HOME]) mkdirSync(folder, { recursive: true });
	execFileSync(path.join(build, 'rk-call'), ['save_installation', JSON.stringify({ path: path.resolve(install) })], { env });
	return env;
}

/** Points over the map area, as they are on the screen now. */
function mapSamples(screen) {
	const out = [];
	for (let y = 250; y < 1000; y += 25) for (let x = 260; x < 1900; x += 41) out.push(screen.pixel(x, y).join());
	return out.join(' ');
}

/** Milliseconds from now until the map area last changed before it stood still for `still` ms. */
async function untilMapStill(screen, before, still = STILL_MS) {
	const start = performance.now();
	let last = before;
	let changed = null;
	while (performance.now() - (changed ?? start) < (changed === null ? 60000 : still)) {
		const now = mapSamples(screen);
		if (now !== last) {
			changed = performance.now();
			last = now;
		}
		await sleep(5);
	}
	return changed === null ? null : Math.round(changed - start);
}

/** Picks the modes in the program that `start(env)` starts on a display of its own, answering the times. */
async function onScreen(name, start) {
	const display = await startDisplay(mkdtempSync(path.join(work, 'display-')));
	const env = { ...freshHome(name), DISPLAY: display.env.DISPLAY };
	const child = start(env);
	const screen = new ScreenFile(display.screenFile);
	const times = {};
	try {
		const shown = await watchWindowStart(screen, {
			title: 'RK Diverar',
			env,
			background: PAGE_BACKGROUND,
			card: LAUNCH_CARD,
			timeoutMs: 60000
		});
		if (shown['launch screen'] === undefined) throw new Error(`${name} showed no launch screen`);
		await sleep(1000);
		const xdotool = (...args) => execFileSync('xdotool', args, { env });
		let before = mapSamples(screen);
		xdotool('mousemove', String(BASE_GAME.x), String(BASE_GAME.y), 'click', '1');
		times['open (first map)'] = await untilMapStill(screen, before, OPEN_STILL_MS);
		for (const mode of MODES) {
			const row = ROWS.indexOf(mode);
			before = mapSamples(screen);
			xdotool('mousemove', String(FIRST_ROW.x), String(FIRST_ROW.y + row * ROW_STEP), 'click', '1');
			times[mode] = await untilMapStill(screen, before);
		}
	} finally {
		screen.close();
		try {
			process.kill(-child.pid, 'SIGTERM');
		} catch {
			// already gone
		}
		display.stop();
	}
	return times;
}

const inWindow = () =>
	onScreen('window', (env) => spawn(path.join(build, 'rk-diverar'), [], { env, stdio: 'ignore', detached: true }));

// Chromium as an application window on a display of its own, maximised like the program's window, with the
// software painting the browser tests use (--test-type keeps the warning bar about --no-sandbox away).
async function inChromium() {
	let server;
	try {
		return await onScreen('chromium', (env) => {
			server = spawn(path.join(build, 'rk-diverar-serve'), [], { env, stdio: ['ignore', 'pipe', 'inherit'] });
			const browser = { pid: null };
			createInterface({ input: server.stdout }).once('line', (url) => {
				const args = [`--app=${url.trim()}`, `--user-data-dir=${path.join(env.HOME, 'chromium')}`, '--start-maximized',
					'--no-sandbox', '--test-type', '--disable-gpu', '--no-first-run', '--disable-background-networking',
					'--password-store=basic'];
				browser.pid = spawn('/usr/bin/chromium', args, { env, stdio: 'ignore', detached: true }).pid;
			});
			return browser;
		});
	} finally {
		server?.kill();
	}
}

try {
	for (const name of where.length ? where : ['window', 'chromium']) {
		const times = name === 'window' ? await inWindow() : await inChromium();
		console.log(`${name}: ${Object.entries(times).map(([mode, ms]) => `${mode} ${ms ?? '-'} ms`).join(', ')}`);
	}
} finally {
	rmSync(work, { recursive: true, force: true });
}
