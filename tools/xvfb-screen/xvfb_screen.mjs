// A virtual display for looking at the native window: Xvfb keeps its screen in an XWD file (-fbdir), which
// is read here pixel by pixel while the screen changes, and a window manager so that windows are placed and
// maximised as on a desktop.
import { execFile, spawn } from 'node:child_process';
import { closeSync, openSync, readFileSync, readSync } from 'node:fs';
import path from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';

/** The screen in Xvfb's XWD file (24 or 32 bits per pixel); `pixel` reads the file as it is now. */
export class ScreenFile {
	constructor(file) {
		this.file = file;
		this.fd = openSync(file, 'r');
		const head = Buffer.alloc(100);
		readSync(this.fd, head, 0, 100, 0);
		const field = (index) => head.readUInt32BE(index * 4);
		this.width = field(4);
		this.height = field(5);
		this.lsbFirst = field(7) === 0;
		const bitsPerPixel = field(11);
		if (bitsPerPixel !== 32 && bitsPerPixel !== 24) throw new Error(`${bitsPerPixel} bits per pixel are not read`);
		this.bytes = bitsPerPixel / 8;
		this.bytesPerLine = field(12);
		this.masks = [field(14), field(15), field(16)];
		this.pixels = field(0) + field(19) * 12;
		this.cell = Buffer.alloc(4);
	}

	#rgb(buffer, at) {
		let value = 0;
		for (let i = 0; i < this.bytes; i++) value |= buffer[at + (this.lsbFirst ? i : this.bytes - 1 - i)] << (8 * i);
		value >>>= 0;
		return this.masks.map((mask) => (value & mask) >>> (31 - Math.clz32(mask & -mask)));
	}

	/** [r, g, b] of one pixel. */
	pixel(x, y) {
		readSync(this.fd, this.cell, 0, this.bytes, this.pixels + y * this.bytesPerLine + x * this.bytes);
		return this.#rgb(this.cell, 0);
	}

	/** The whole screen as rows of RGB bytes. */
	rgbRows() {
		const file = readFileSync(this.file);
		const rows = Buffer.alloc(this.width * this.height * 3);
		for (let y = 0; y < this.height; y++)
			for (let x = 0; x < this.width; x++) {
				const rgb = this.#rgb(file, this.pixels + y * this.bytesPerLine + x * this.bytes);
				rows.set(rgb, (y * this.width + x) * 3);
			}
		return rows;
	}

	close() {
		closeSync(this.fd);
	}
}

const same = (a, b) => a[0] === b[0] && a[1] === b[1] && a[2] === b[2];

/** Whether a window named `title` is mapped on the display of `env`. */
export function windowShown(title, env) {
	return new Promise((resolve) =>
		execFile('xdotool', ['search', '--onlyvisible', '--name', `^${title}$`], { env }, (error, out) => resolve(!error && out.trim() !== ''))
	);
}

/**
 * Watches a window start on `screen` from now until `done` holds or `timeoutMs` passes, answering the
 * milliseconds at which the window was first seen mapped and, after that, at which the screen was first
 * mostly black, white or `background`, first not black at all, and first showed `card` in the screen's middle
 * (a column through the launch screen's card, in its left padding), with `first`: what the screen showed when
 * the window was first seen (one of those names, or the colour of a point in the upper left).
 */
export async function watchWindowStart(screen, { title, env, background, card, timeoutMs, done = () => false }) {
	const { width, height } = screen;
	const page = [];
	for (let y = 0.2; y < 0.95; y += 0.15) for (let x = 0.1; x < 0.95; x += 0.2) page.push([Math.round(x * width), Math.round(y * height)]);
	const column = [];
	for (let dy = -100; dy <= 100; dy += 20) column.push([Math.round(width / 2) - 355, Math.round(height / 2) + dy]);
	const start = performance.now();
	const times = {};
	const mark = (name) => (times[name] ??= Math.round(performance.now() - start));
	let asking = false;
	while (!times['launch screen'] && performance.now() - start < timeoutMs && !done()) {
		if (!asking && times.mapped === undefined) {
			asking = true;
			void windowShown(title, env).then((shown) => {
				if (shown) mark('mapped');
				asking = false;
			});
		}
		if (times.mapped !== undefined) {
			const colours = page.map(([x, y]) => screen.pixel(x, y));
			const most = (colour) => colours.filter((c) => same(c, colour)).length > colours.length / 2;
			const seen = most([0, 0, 0]) ? 'black' : most([255, 255, 255]) ? 'white' : most(background) ? 'background' : 'other';
			times.first ??= seen === 'other' ? `rgb(${colours[0].join(', ')})` : seen;
			if (seen !== 'other') mark(seen);
			if (colours.every((c) => c[0] || c[1] || c[2])) mark('not black');
			if (column.some(([x, y]) => same(screen.pixel(x, y), card))) mark('launch screen');
		}
		await sleep(10);
	}
	return times;
}

async function waitFor(test, ms, what) {
	const end = performance.now() + ms;
	while (performance.now() < end) {
		if (await test()) return;
		await sleep(50);
	}
	throw new Error(`${what} within ${ms} ms`);
}

/**
 * Starts Xvfb (1920x1080, black root) on a free display with its screen file in `work`, and openbox on it.
 * Answers { env, screenFile, stop }.
 */
export async function startDisplay(work, { width = 1920, height = 1080 } = {}) {
	const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${width}x${height}x24`, '-fbdir', work, '-nolisten', 'tcp'], {
		stdio: ['ignore', 'ignore', 'ignore', 'pipe']
	});
	const number = await new Promise((resolve, reject) => {
		let text = '';
		xvfb.stdio[3].on('data', (chunk) => {
			text += chunk;
			if (text.includes('\n')) resolve(text.trim());
		});
		xvfb.once('exit', () => reject(new Error('Xvfb ended before it named its display')));
	});
	const env = { ...process.env, DISPLAY: `:${number}` };
	delete env.WAYLAND_DISPLAY;
	const wm = spawn('openbox', [], { env: { ...env, HOME: work }, stdio: 'ignore' });
	const stop = () => {
		wm.kill();
		xvfb.kill();
	};
	try {
		await waitFor(
			() =>
				new Promise((resolve) =>
					execFile('xprop', ['-root', '_NET_SUPPORTING_WM_CHECK'], { env }, (error, out) => resolve(!error && out.includes('window id')))
				),
			10000,
			'openbox did not start'
		);
	} catch (error) {
		stop();
		throw error;
	}
	return { env, screenFile: path.join(work, 'Xvfb_screen0'), stop };
}
