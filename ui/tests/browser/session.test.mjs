// Browser tests of the product page's session host and root layout against rk-diverar-serve: the
// "rkSession" mirror across reloads, the editor's own chunk, the banner for unhandled failures, and the
// window placement restored from the settings and written back once after a burst of moves.
import assert from 'node:assert/strict';
import { after, afterEach, before, beforeEach, describe, test } from 'node:test';
import { menuBar, menuButton, menuEntry } from './editorPage.mjs';
import { bridgeCall, recordCommandCalls, sessionPage, startSession, stopSession } from './harness.mjs';

let launchUrl;
let page;
let pageErrors;
let commandCalls;

before(async () => {
	({ launchUrl } = await startSession());
});

after(stopSession);

async function newPage(viewport = { width: 1280, height: 800 }) {
	page = await sessionPage(viewport);
	pageErrors = [];
	commandCalls = recordCommandCalls(page);
	page.on('pageerror', (error) => pageErrors.push(error));
	await page.goto(launchUrl);
}

afterEach(async () => {
	await page?.close();
	page = undefined;
});

const callsOf = (name) => commandCalls.filter((call) => call.name === name);

/** A command through the bridge with the session's cookie, also while no page of ours is loaded. */
const call = (name, args) => bridgeCall(page.context(), launchUrl, name, args);

const launchScreen = () => page.getByText('RK Diverar', { exact: true });
const isFocused = (locator) => locator.evaluate((element) => element === document.activeElement);

async function loadWithMirror(text) {
	await page.evaluate((value) => sessionStorage.setItem('rkSession', value), text);
	await page.reload();
}

describe('the session mirror', { timeout: 300000 }, () => {
	beforeEach(() => newPage());

	test('without a session the launch screen shows, and the editor chunk is not waited for', async () => {
		await launchScreen().waitFor({ timeout: 10000 });
		assert.equal(await menuBar(page).count(), 0);
		assert.equal(await page.getByText('Loading editor…').count(), 0);
		assert.deepEqual(pageErrors, []);
	});

	for (const [name, text] of [
		['an empty installPath', '{"installPath":"","modPath":"/m","projectName":"M"}'],
		['no installPath', '{"modPath":"/m","projectName":"M"}'],
		['text that is not JSON', '{"installPath":"/g"'],
		['a bare string', '"/g"']
	]) {
		test(`a stored session with ${name} gives the launch screen`, async () => {
			await loadWithMirror(text);
			await launchScreen().waitFor({ timeout: 10000 });
			assert.equal(await menuBar(page).count(), 0);
			assert.deepEqual(pageErrors, []);
		});
	}

	test('a reload keeps the session without recording it; going home clears it', async () => {
		const session = { installPath: '/games/Realmkeeper IV', modPath: '/mods/northern-rework', projectName: 'Northern Rework' };
		await loadWithMirror(JSON.stringify(session));
		await menuBar(page).getByRole('button', { name: 'Northern Rework' }).waitFor({ timeout: 10000 });
		await page.getByText('/mods/northern-rework', { exact: true }).waitFor();
		await page.screenshot({ path: '/tmp/session-editor-1280.png' });

		await page.reload();
		await menuBar(page).getByRole('button', { name: 'Northern Rework' }).waitFor({ timeout: 10000 });
		assert.equal(await page.evaluate(() => sessionStorage.getItem('rkSession')), JSON.stringify(session));

		// Reached with Tab and the arrow keys, acted on with Enter.
		for (let i = 0; i < 5 && !(await isFocused(menuButton(page, 'File'))); i++) await page.keyboard.press('Tab');
		await page.keyboard.press('Enter');
		for (let i = 0; i < 12 && !(await isFocused(menuEntry(page, 'Back to Launch Screen'))); i++) await page.keyboard.press('ArrowDown');
		await page.keyboard.press('Enter');
		await launchScreen().waitFor({ timeout: 10000 });
		assert.equal(await page.evaluate(() => sessionStorage.getItem('rkSession')), null);

		await page.reload();
		await launchScreen().waitFor({ timeout: 10000 });
		assert.equal(await menuBar(page).count(), 0);
		assert.deepEqual(callsOf('record_recent_project'), []);
		assert.deepEqual(pageErrors, []);
	});

	test('a reload of the editor empties the caches once, before the first map is asked for, and reads its stored date', async () => {
		const session = { installPath: '/games/Realmkeeper IV', modPath: '/mods/northern-rework', projectName: 'Northern Rework' };
		await launchScreen().waitFor({ timeout: 10000 });
		commandCalls.length = 0;
		await loadWithMirror(JSON.stringify(session));
		await menuBar(page).getByRole('button', { name: 'Northern Rework' }).waitFor({ timeout: 10000 });
		await page.waitForFunction(() => performance.getEntriesByType('resource').some((entry) => entry.name.endsWith('/render_map_mode')));
		const names = commandCalls.map((call) => call.name);
		assert.equal(callsOf('invalidate_caches').length, 1);
		assert.ok(names.indexOf('invalidate_caches') < names.indexOf('render_map_mode'));
		assert.deepEqual(callsOf('get_selected_date').map((call) => call.args), [{ modPath: '/mods/northern-rework' }]);
		assert.deepEqual(pageErrors, []);
	});

	test('the base game shows "Base Game" and the installation path', async () => {
		await loadWithMirror('{"installPath":"/games/Realmkeeper IV","modPath":null,"projectName":null}');
		await menuBar(page).getByText('Base Game', { exact: true }).waitFor({ timeout: 10000 });
		await page.getByText('/games/Realmkeeper IV', { exact: true }).waitFor();
		await page.setViewportSize({ width: 1920, height: 1080 });
		await page.screenshot({ path: '/tmp/session-editor-1920.png' });
		assert.deepEqual(pageErrors, []);
	});

	test('a delayed editor chunk shows "Loading editor…" until it arrives', async () => {
		await page.evaluate(() => sessionStorage.setItem('rkSession', '{"installPath":"/g","modPath":null,"projectName":null}'));
		let release;
		const released = new Promise((resolve) => (release = resolve));
		// The editor's chunk is the one script that carries its button text.
		await page.route('**/_app/immutable/**/*.js', async (route) => {
			const response = await route.fetch();
			const body = await response.text();
			if (body.includes('Back to Launch Screen')) await released;
			await route.fulfill({ response, body });
		});
		await page.reload();
		await page.getByText('Loading editor…').waitFor({ timeout: 10000 });
		assert.equal(await menuBar(page).count(), 0);
		await page.screenshot({ path: '/tmp/session-loading-1280.png' });
		release();
		await menuBar(page).waitFor({ timeout: 10000 });
		assert.equal(await page.getByText('Loading editor…').count(), 0);
		assert.deepEqual(pageErrors, []);
	});
});

describe('the error banner', { timeout: 300000 }, () => {
	for (const viewport of [
		{ width: 1280, height: 800 },
		{ width: 1920, height: 1080 }
	]) {
		test(`shows the latest unhandled failure over the modal layer and is dismissed (${viewport.width}x${viewport.height})`, async () => {
			await newPage(viewport);
			await loadWithMirror('{"installPath":"/games/Realmkeeper IV","modPath":"/mods/m","projectName":"M"}');
			await menuBar(page).waitFor({ timeout: 10000 });
			// The map's own error surface is an alert too: this session's installation does not exist.
			const banner = page.getByRole('alert').filter({ hasText: /^Unexpected error:/ });

			await page.evaluate(() => setTimeout(() => {
				throw new Error('first failure');
			}));
			// The browser words an uncaught error's message itself ("Uncaught Error: …").
			await banner.getByText(/^Unexpected error: .*first failure$/).waitFor({ timeout: 5000 });

			// A newer failure replaces the shown one; a long one stays on one line, cut.
			const long = `Failed to read /mods/m/${'very/deep/folder/'.repeat(30)}file.txt: permission denied`;
			await page.evaluate((message) => void Promise.reject(new Error(message)), long);
			await banner.getByText(`Unexpected error: ${long}`, { exact: true }).waitFor({ timeout: 5000 });
			assert.equal(await banner.count(), 1);
			assert.equal(await page.getByText('first failure').count(), 0);
			const text = banner.getByText(/^Unexpected error:/);
			const fit = await text.evaluate((element) => ({
				cut: element.scrollWidth > element.clientWidth,
				lines: Math.round(element.getBoundingClientRect().height / parseFloat(getComputedStyle(element).lineHeight))
			}));
			assert.deepEqual(fit, { cut: true, lines: 1 });

			// Above a modal dialog's layer.
			await page.evaluate(() => {
				const modal = document.createElement('div');
				modal.id = 'modal-stand-in';
				modal.style.cssText = 'position:fixed;inset:0;z-index:var(--z-modal-content);background:rgba(0,0,0,.5)';
				document.body.append(modal);
			});
			const box = await banner.boundingBox();
			assert.equal(box.y, 0);
			assert.equal(box.width, viewport.width);
			const onTop = await page.evaluate(
				([x, y]) => document.elementFromPoint(x, y)?.closest('[role="alert"]') !== null,
				[box.x + box.width / 2, box.y + box.height / 2]
			);
			assert.equal(onTop, true);
			await page.screenshot({ path: `/tmp/session-banner-${viewport.width}.png` });
			await page.evaluate(() => document.getElementById('modal-stand-in').remove());

			await page.getByRole('button', { name: 'Dismiss error' }).click();
			await banner.waitFor({ state: 'detached', timeout: 5000 });

			await page.evaluate(() => void Promise.reject());
			await banner.getByText('Unexpected error: unhandled promise rejection', { exact: true }).waitFor({ timeout: 5000 });
			await page.screenshot({ path: `/tmp/session-banner-rejection-${viewport.width}.png` });
		});
	}
});

describe('the window placement', { timeout: 300000 }, () => {
	beforeEach(() => newPage());

	const windowState = async () => ({
		position: await call('plugin:window|outer_position'),
		size: await call('plugin:window|outer_size'),
		maximized: await call('plugin:window|is_maximized')
	});

	/** Leaves the page, sets the window and the stored geometry, and loads the page again. */
	async function loadWith(stored) {
		await page.goto('about:blank');
		await call('plugin:window|maximize');
		await call('plugin:window|set_size', { width: 1200, height: 800 });
		await call('plugin:window|set_position', { x: 11, y: 22 });
		await call('set_window_geometry', { value: stored });
		const subscribed = page.waitForRequest('**/__rk/events');
		await page.goto(new URL('/', launchUrl).href);
		await launchScreen().waitFor({ timeout: 10000 });
		// The subscription comes only after the restore.
		await subscribed;
	}

	for (const { name, stored, expected } of [
		{
			name: 'a geometry with a negative x is applied as stored',
			stored: '{"x":-1600,"y":40,"width":1000,"height":700,"maximized":false}',
			expected: { position: { x: -1600, y: 40 }, size: { width: 1000, height: 700 }, maximized: false }
		},
		{
			name: 'a geometry 799 wide is ignored',
			stored: '{"x":-1600,"y":40,"width":799,"height":700,"maximized":false}',
			expected: { position: { x: 11, y: 22 }, size: { width: 1200, height: 800 }, maximized: true }
		},
		{
			name: 'a maximised geometry only maximises',
			stored: '{"x":-1600,"y":40,"width":1000,"height":700,"maximized":true}',
			expected: { position: { x: 11, y: 22 }, size: { width: 1200, height: 800 }, maximized: true }
		}
	]) {
		test(name, async () => {
			await loadWith(stored);
			// The restore's three window calls may still be on their way on a busy machine.
			let state;
			for (const end = Date.now() + 5000; Date.now() < end; await page.waitForTimeout(100)) {
				state = await windowState();
				if (JSON.stringify(state) === JSON.stringify(expected)) break;
			}
			assert.deepEqual(state, expected);
			assert.deepEqual(pageErrors, []);
		});
	}

	test('a burst of moves is written once, after the last', async () => {
		await loadWith('');
		const moveTo = (x) => page.evaluate((x) => globalThis.__rkHost.currentWindow().setPosition({ x, y: 5 }), x);
		const writes = () => callsOf('set_window_geometry').length;
		// The event stream may still be connecting: one move at a time until one is written back.
		for (let tries = 0; writes() === 0 && tries < 20; tries++) {
			await moveTo(1);
			await page.waitForTimeout(400);
		}
		assert.equal(writes(), 1, 'a single move is written back');
		const before = writes();
		// In one go inside the page: a round trip per move from here could outlast the write's delay on a busy machine.
		await page.evaluate(async () => {
			for (let x = 100; x < 110; x++) await globalThis.__rkHost.currentWindow().setPosition({ x, y: 5 });
		});
		await page.waitForTimeout(1000);
		assert.equal(writes() - before, 1);
		assert.equal(await call('get_window_geometry'), '{"x":109,"y":5,"width":1200,"height":800,"maximized":true}');
		assert.deepEqual(pageErrors, []);
	});
});
