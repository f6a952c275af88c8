// Speed of the sprite picker and the atlas icons, measured in Chromium against rk-diverar-serve at 1280x800 on
// the icons bench: thumbnails requested at opening and after scrolling through 2,000 sprites, frame intervals
// while scrolling, and the time until 300 religion icons show their atlas. Prints figures; asserts nothing.
//   cd ui && RK_SERVE=../build/rk-diverar-serve node bench/icons.measure.mjs
// On testdata the sprite list is a canned 2,000 entries with one PNG for all; with RK_BENCH_INSTALL naming a
// gen-install folder (game/ and mod/) the real index and sprites are used.
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { copyTestdataProject, newRecordedPage, startSession, stopSession } from '../tests/browser/harness.mjs';
import { frameIntervals } from './frameIntervals.mjs';

const testdata = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../testdata');
const tree = process.env.RK_BENCH_INSTALL;

const report = (name, value, unit = 'ms') => console.log(`${name}: ${Math.round(value * 10) / 10} ${unit}`);

try {
	let installPath;
	let modPath;
	const { launchUrl } = await startSession({
		prepareHome: async (home) => {
			if (tree) {
				installPath = path.resolve(tree, 'game');
				modPath = path.resolve(tree, 'mod');
			} else ({ install: installPath, mod: modPath } = await copyTestdataProject(home));
		}
	});
	const { page, commandCalls } = await newRecordedPage({ width: 1280, height: 800 });
	await page.goto(launchUrl);
	if (!tree) {
		const entries = Array.from({ length: 2000 }, (_, i) => ({ name: `GFX_bench_${String(i).padStart(4, '0')}`, texturefile: 'gfx/interface/x.dds' }));
		const png = await readFile(path.join(testdata, 'mods/main_mod/gfx/interface/rk_badge.png'));
		await page.route('**/__rk/invoke/get_sprite_index', (route) => route.fulfill({ status: 200, contentType: 'application/json', body: JSON.stringify(entries) }));
		await page.route('**/__rk/invoke/get_sprite', (route) => route.fulfill({ status: 200, contentType: 'application/octet-stream', body: png }));
	}
	await page.goto(new URL(`/kit/icons?${new URLSearchParams({ install: installPath, mod: modPath })}`, launchUrl).href);
	const grid = page.getByRole('listbox', { name: 'Sprites' });
	await grid.getByRole('option').first().waitFor({ timeout: 60000 });
	await page.waitForTimeout(500);
	const total = Number(await page.getByLabel('Shown sprites').innerText());
	// The bench's sprite icons ask for their own sprites; only the picker's count here.
	const listed = await page.getByRole('listbox', { name: 'Sprites' }).getByRole('option').first().getAttribute('title');
	const picker = listed.slice(0, listed.lastIndexOf('_') + 1);
	const thumbnails = () => commandCalls.filter((call) => call.name === 'get_sprite' && call.args.name.startsWith(picker)).length;
	report('sprites listed', total, 'sprites');
	report('thumbnails requested at opening', thumbnails(), 'requests');
	report('tiles drawn', await grid.getByRole('option').count(), 'tiles');

	const idle = await frameIntervals(page, () => page.waitForTimeout(2000));
	report('frame interval p95 with nothing happening (this machine now)', idle.p95);
	await grid.scrollIntoViewIfNeeded();
	// A fling: the page scrolls the grid by 40 px in every frame for 3 s.
	const fling = await frameIntervals(page, () =>
		grid.evaluate(async (element) => {
			const end = performance.now() + 3000;
			while (performance.now() < end) {
				element.scrollTop += 40;
				await new Promise((resolve) => requestAnimationFrame(resolve));
			}
		})
	);
	report('frame interval p95 while the grid scrolls 40 px a frame', fling.p95);
	report('frame interval max while the grid scrolls 40 px a frame', fling.max);
	report('frames during 3 s of that scrolling', fling.count, 'frames');
	report('scrolled', await grid.evaluate((element) => element.scrollTop), 'px');
	// Wheel events sent by the test driver, each a round trip to the browser.
	const box = await grid.boundingBox();
	await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
	await grid.evaluate((element) => (element.scrollTop = 0));
	const wheel = await frameIntervals(page, async () => {
		const end = Date.now() + 3000;
		while (Date.now() < end) await page.mouse.wheel(0, 160);
	});
	report('frame interval p95 while wheel-scrolling through the test driver', wheel.p95);
	await page.waitForTimeout(500);
	report('thumbnails requested after scrolling', thumbnails(), 'requests');
	await grid.evaluate((element) => (element.scrollTop = element.scrollHeight));
	await page.waitForTimeout(500);
	report('thumbnails requested after a jump to the end', thumbnails(), 'requests');

	const [one, all] = await page.evaluate(async (args) => {
		const call = () => globalThis.__rkHost.invoke('get_icon_atlas', { ...args, kind: 'religions' });
		let start = performance.now();
		for (let i = 0; i < 20; i++) await call();
		const single = (performance.now() - start) / 20;
		start = performance.now();
		await Promise.all(Array.from({ length: 300 }, call));
		return [single, performance.now() - start];
	}, { installPath, modPath });
	report('get_icon_atlas religions, one call after another (mean)', one);
	report('get_icon_atlas religions, 300 calls at once, until the last answer', all);

	const shown = await page.evaluate(
		() =>
			new Promise((resolve) => {
				const button = [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === 'Show 300 icons');
				const start = performance.now();
				button.click();
				const check = () => {
					const icons = document.querySelectorAll('[data-testid="many-icons"] .atlas-icon');
					const drawn = [...icons].filter((icon) => icon.style.backgroundImage !== '').length;
					if (icons.length === 300 && drawn === 300) resolve(performance.now() - start);
					else requestAnimationFrame(check);
				};
				requestAnimationFrame(check);
			})
	);
	report('300 religion icons shown with their atlas', shown);
} finally {
	await stopSession();
}
