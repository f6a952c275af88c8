// How long the native window takes to show its page: the program is started on a virtual display of its
// own and the moments its window is mapped, the screen first shows the page's background colour (or black,
// or white) and the launch screen's card is drawn are written as milliseconds from the start of the process.
// Needs Xvfb, openbox and xdotool. The first run starts with empty caches, the others reuse them.
// Usage: node bench/window_start.mjs path/to/rk-diverar [runs]
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { ScreenFile, startDisplay, watchWindowStart } from '../tools/xvfb-screen/xvfb_screen.mjs';
import { PAGE_BACKGROUND, LAUNCH_CARD } from '../tools/xvfb-screen/page_colours.mjs';

const [app, runsText = '3'] = process.argv.slice(2);
if (!app) {
	console.error('usage: node bench/window_start.mjs path/to/rk-diverar [runs]');
	process.exit(2);
}

const work = mkdtempSync(path.join(tmpdir(), 'rk-window-start-'));
const home = path.join(work, 'home');
mkdirSync(home);
const display = await startDisplay(work);

async function run() {
	const screen = new ScreenFile(display.screenFile);
	const child = spawn(app, [], {
		env: {
			...display.env,
			HOME: home,
			XDG_DATA_HOME: path.join(home, 'data'),
			XDG_CONFIG_HOME: path.join(home, 'config'),
			XDG_CACHE_HOME: path.join(home, 'cache')
		},
		stdio: ['ignore', 'ignore', 'pipe'],
		detached: true
	});
	let stderr = '';
	child.stderr.on('data', (chunk) => (stderr += chunk));
	const times = await watchWindowStart(screen, {
		title: 'RK Diverar',
		env: display.env,
		background: PAGE_BACKGROUND,
		card: LAUNCH_CARD,
		timeoutMs: 60000,
		done: () => child.exitCode !== null
	});
	screen.close();
	try {
		process.kill(-child.pid, 'SIGTERM');
	} catch {
		// already gone
	}
	if (child.exitCode === null) await new Promise((resolve) => child.once('exit', resolve));
	if (times['launch screen'] === undefined) console.error(`no launch screen within 60 s\n${stderr}`);
	return times;
}

try {
	for (let i = 0; i < Number(runsText); i++) {
		const times = await run();
		const shown = ['mapped', 'black', 'white', 'background', 'not black', 'launch screen'].map((name) => `${name} ${times[name] ?? '-'}`);
		console.log(`run ${i + 1}${i === 0 ? ' (empty caches)' : ''}: first seen ${times.first ?? '-'}; ms: ${shown.join(', ')}`);
		await sleep(500);
	}
} finally {
	display.stop();
	rmSync(work, { recursive: true, force: true });
}
