// Browser tests of the sprite and icon widgets on their bench ("/kit/icons") against rk-diverar-serve on a copy
// of testdata (mods/main_mod on install): sprite icons and their letters, the sprite picker's filter, preview and
// near-only thumbnails, atlas frames, the religion icon picker, modifier icons sharing one call, and icon imports
// into the religion strip chaining on the pending strip; screenshots at 1280x800 and 1920x1080.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { before, describe, test } from 'node:test';
import { answerDialogs, cannedAnswer, copyTestdataProject, sessionForTests, shootAtBothSizes, signIn } from './harness.mjs';

const SHOTS = '/tmp/rk-icons-shots';

let install;
let mod;

const session = sessionForTests({
	prepareHome: async (folder) => {
		({ install, mod } = await copyTestdataProject(folder));
	}
});

before(() => mkdir(SHOTS, { recursive: true }));

/** The bench on the copied project: { page, commandCalls, settled }; `settled()` waits until no command is in flight. */
async function openBench({ prefix, viewport, beforeLoad } = {}) {
	const recorded = await session.newPage(viewport);
	const { page } = recorded;
	const inFlight = new Set();
	const isCommand = (request) => new URL(request.url()).pathname.startsWith('/__rk/invoke/');
	page.on('request', (request) => isCommand(request) && inFlight.add(request));
	for (const event of ['requestfinished', 'requestfailed']) page.on(event, (request) => inFlight.delete(request));
	recorded.settled = async () => {
		// Two quiet checks in a row: an answer may start the next request.
		for (let quiet = 0; quiet < 2; ) {
			await page.waitForTimeout(100);
			quiet = inFlight.size === 0 ? quiet + 1 : 0;
		}
	};
	await signIn(page, session.launchUrl);
	await beforeLoad?.(page);
	const query = new URLSearchParams({ install, mod, ...(prefix === undefined ? {} : { prefix }) });
	await page.goto(new URL(`/kit/icons?${query}`, session.launchUrl).href);
	await page.getByRole('heading', { name: 'Sprites and icons', exact: true, level: 1 }).waitFor();
	return recorded;
}

const calls = (commandCalls, name) => commandCalls.filter((call) => call.name === name);

const shoot = (page, name) => shootAtBothSizes(page, SHOTS, name);

describe('sprites', { timeout: 120000 }, () => {
	test('a found sprite draws its picture, a missing one its letter', async () => {
		const { page, settled } = await openBench();
		const icon = (name, label) => page.locator(`.sprite-icon[data-sprite="${name}"][aria-label="${label}"]`);
		for (const [name, label, width] of [
			['GFX_icon_gold', 'Gold', 16],
			['GFX_icon_crown', 'Crown', 16],
			['GFX_icon_banner', 'Banner', 16]
		]) {
			const image = icon(name, label).locator('img');
			await image.waitFor();
			await page.waitForFunction((element) => element.complete && element.naturalWidth > 0, await image.elementHandle());
			assert.equal(await image.evaluate((element) => element.naturalWidth), width, name);
		}
		await settled();
		for (const [name, label, letter] of [
			['GFX_icon_lost', 'lost texture', 'L'],
			['GFX_no_such_sprite', 'privilege icon', 'P'],
			['GFX_no_such_sprite', '', '?']
		]) {
			assert.equal(await icon(name, label).locator('img').count(), 0, name);
			assert.equal(await icon(name, label).innerText(), letter, name);
		}
	});

	test('the picker lists the address prefix, filters by the search text and previews the hovered sprite', async () => {
		const { page, commandCalls } = await openBench({ prefix: 'GFX_icon' });
		const grid = page.getByRole('listbox', { name: 'Sprites' });
		await grid.getByRole('option').first().waitFor();
		assert.deepEqual(
			calls(commandCalls, 'get_sprite_index').map((call) => call.args.prefixFilter),
			['GFX_icon']
		);
		const names = await grid.getByRole('option').evaluateAll((tiles) => tiles.map((tile) => tile.title));
		assert.deepEqual(names.sort(), ['GFX_icon_banner', 'GFX_icon_crown', 'GFX_icon_gold', 'GFX_icon_lost', 'GFX_icon_outside']);
		await page.getByText('Hover or select a sprite to preview at native size.').waitFor();

		// A sprite whose texture is missing gets the warning mark with the error as its title.
		const lost = grid.getByRole('option', { name: /GFX_icon_lost/ });
		await lost.locator('.warn').waitFor();
		assert.ok((await lost.locator('.warn').getAttribute('title')).length > 0);

		await page.getByPlaceholder('Search sprites…').fill('CROWN');
		await page.waitForFunction(() => document.querySelectorAll('[aria-label="Sprites"] [role="option"]').length === 1);
		assert.equal(await page.getByLabel('Shown sprites').innerText(), '1');
		const crown = grid.getByRole('option', { name: /GFX_icon_crown/ });
		await crown.hover();
		const preview = page.getByRole('complementary', { name: 'Sprite preview' });
		const image = preview.getByRole('img', { name: 'GFX_icon_crown' });
		await image.waitFor();
		// The mod's crown, at its own 16 pixels.
		assert.deepEqual(await image.evaluate((element) => [element.naturalWidth, element.getBoundingClientRect().width]), [16, 16]);
		await crown.click();
		assert.equal(await page.getByTestId('sprite-selected').innerText(), 'GFX_icon_crown');
		assert.equal(await crown.getAttribute('aria-selected'), 'true');
		// Away from the tiles the preview shows the selected sprite.
		await page.getByPlaceholder('Search sprites…').fill('');
		await page.mouse.move(0, 0);
		await preview.getByRole('img', { name: 'GFX_icon_crown' }).waitFor();
		await shoot(page, 'picker');

		await page.getByPlaceholder('Search sprites…').fill('nothing like it');
		await page.getByText('No sprites.', { exact: true }).waitFor();
		await page.getByLabel('Prefix').fill('zz_none_');
		await page.getByText('No sprites match this prefix.').waitFor();
	});

	test('only the tiles near the view have their thumbnails requested', async () => {
		const entries = Array.from({ length: 600 }, (_, i) => ({ name: `GFX_many_${String(i).padStart(3, '0')}`, texturefile: 'gfx/interface/icon_gold.dds' }));
		const { page, commandCalls, settled } = await openBench({
			prefix: 'GFX_many_',
			beforeLoad: async (page) => {
				await cannedAnswer(page, 'get_sprite_index', entries);
				// Every thumbnail is the installation's gold icon.
				await page.route('**/__rk/invoke/get_sprite', (route) =>
					route.continue({ postData: JSON.stringify({ ...route.request().postDataJSON(), name: 'GFX_icon_gold' }) })
				);
			}
		});
		const grid = page.getByRole('listbox', { name: 'Sprites' });
		await grid.getByRole('option').first().waitFor();
		await settled();
		const requested = () => calls(commandCalls, 'get_sprite').map((call) => call.args.name).filter((name) => name.startsWith('GFX_many_'));
		const shown = await grid.getByRole('option').count();
		const first = requested();
		assert.ok(first.length > 0 && first.length === shown, `${first.length} requested for ${shown} drawn tiles`);
		assert.ok(first.length < 80, `${first.length} requested of 600`);
		// Within 120 px of the view: no tile further down than that.
		const geometry = await grid.evaluate((element) => {
			const view = element.getBoundingClientRect();
			const tiles = [...element.querySelectorAll('[role="option"]')].map((tile) => tile.getBoundingClientRect());
			return { bottom: view.bottom, lowestTop: Math.max(...tiles.map((tile) => tile.top)) };
		});
		assert.ok(geometry.lowestTop < geometry.bottom + 120, JSON.stringify(geometry));

		// A jump to the end skips every tile in between; coming back asks for nothing again.
		await grid.evaluate((element) => (element.scrollTop = element.scrollHeight));
		await grid.getByRole('option', { name: 'GFX_many_599' }).waitFor();
		await settled();
		const afterEnd = requested();
		assert.ok(!afterEnd.includes('GFX_many_300'), 'a tile in the middle was loaded');
		assert.ok(afterEnd.includes('GFX_many_599'));
		await grid.evaluate((element) => (element.scrollTop = 0));
		await grid.getByRole('option', { name: 'GFX_many_000' }).waitFor();
		await settled();
		assert.deepEqual(requested(), afterEnd);
		assert.equal(new Set(afterEnd).size, afterEnd.length, 'a name was loaded twice');
		await grid.getByRole('option', { name: 'GFX_many_000' }).locator('img').waitFor();
	});
});

describe('icons', { timeout: 120000 }, () => {
	test('atlas icons show the frame of the field, clamped to each atlas', async () => {
		const { page } = await openBench();
		const icon = (kind) => page.locator('.atlas-icon').and(page.getByRole('img', { name: new RegExp(`^${kind} icon`) }));
		const style = (kind) =>
			icon(kind).evaluate((element) => {
				const computed = getComputedStyle(element);
				return { image: computed.backgroundImage !== 'none', position: computed.backgroundPosition, size: computed.backgroundSize };
			});
		const loaded = async (kind) => page.waitForFunction((element) => getComputedStyle(element).backgroundImage !== 'none', await icon(kind).elementHandle());
		for (const kind of ['religions', 'trade_goods', 'development', 'trade_details', 'idea_modifiers', 'estates']) await loaded(kind);

		await page.getByLabel('Frame', { exact: true }).fill('5');
		assert.deepEqual(await style('religions'), { image: true, position: '-160px 0px', size: '416px 32px' });
		// Four trade goods frames: the last one.
		assert.deepEqual(await style('trade_goods'), { image: true, position: '-96px 0px', size: '128px 32px' });
		await page.getByLabel('Frame', { exact: true }).fill('99');
		assert.equal((await style('religions')).position, '-384px 0px');
		assert.equal((await style('idea_modifiers')).position, '-544px 0px');
		await page.getByLabel('Frame', { exact: true }).fill('-5');
		assert.equal((await style('estates')).position, '0px 0px');
	});

	test('the religion picker shows every frame at 24 pixels and picks one', async () => {
		const { page } = await openBench();
		const button = page.locator('.religion-icon-picker .current');
		assert.equal(await button.getAttribute('title'), 'No icon');
		assert.equal((await button.innerText()).replace(/\s+/g, ''), '?▾');
		await button.click();
		const grid = page.getByRole('group', { name: 'Religion icons' });
		await grid.getByRole('button').first().waitFor();
		const titles = await grid.getByRole('button').evaluateAll((buttons) => buttons.map((b) => b.title));
		assert.deepEqual(titles, Array.from({ length: 13 }, (_, i) => `Icon ${i + 1}`));
		const box = await grid.getByTitle('Icon 4').locator('.frame').evaluate((element) => {
			const computed = getComputedStyle(element);
			return [computed.width, computed.height, computed.backgroundPosition];
		});
		assert.deepEqual(box, ['24px', '24px', '-72px 0px']);
		await shoot(page, 'religion-grid');

		await grid.getByTitle('Icon 3').click();
		await grid.waitFor({ state: 'detached' });
		assert.equal(await page.getByTestId('religion-current').innerText(), '2');
		assert.equal(await button.getAttribute('title'), 'Icon 3');
		assert.equal(await button.locator('.frame').evaluate((element) => getComputedStyle(element).backgroundPosition), '-48px 0px');
		await button.click();
		assert.equal(await grid.locator('.selected').getAttribute('title'), 'Icon 3');
	});

	test('two modifier icons of one key make one call; a key without an icon shows nothing', async () => {
		const { page, commandCalls, settled } = await openBench();
		const pair = page.getByTestId('modifier-pair');
		await pair.locator('img.micon').nth(1).waitFor();
		const sizes = await pair.locator('img.micon').evaluateAll((images) => images.map((image) => [image.alt, image.getBoundingClientRect().width > 0, image.naturalWidth]));
		assert.deepEqual(sizes, [
			['', true, 24],
			['', true, 24]
		]);
		await page.locator('[data-key="land_morale"] img.micon').waitFor();
		await settled();
		assert.equal(await page.locator('[data-key="no_such_modifier"] img').count(), 0);
		const keys = calls(commandCalls, 'get_modifier_icon').map((call) => call.args.key);
		assert.equal(keys.filter((key) => key === 'global_tax_modifier').length, 1);
		assert.equal(keys.filter((key) => key === 'no_such_modifier').length, 1);

		// Keys asked for before are answered from the cache, the missing one included.
		await page.getByLabel('Modifier key').fill('no_such_modifier');
		await settled();
		assert.equal(await pair.locator('img').count(), 0);
		await page.getByLabel('Modifier key').fill('land_morale');
		await pair.locator('img.micon').nth(1).waitFor();
		await settled();
		const asked = calls(commandCalls, 'get_modifier_icon').map((call) => call.args.key);
		assert.deepEqual(asked.slice(keys.length), []);
	});

	test('an import into the religion strip queues it with a preview, and a second import builds on it', async () => {
		const { page, commandCalls } = await openBench();
		const picture = path.join(mod, 'gfx/interface/rk_badge.png');
		const dialogs = await answerDialogs(page, picture, picture);
		const answers = [];
		page.on('response', async (response) => {
			if (response.url().endsWith('/__rk/invoke/import_icon')) answers.push(await response.json());
		});
		const religion = page.locator('[data-kind="religions"]');
		await page.getByLabel('Import frame').fill('-1');
		assert.equal(await religion.getByRole('button').isDisabled(), true);
		await page.getByLabel('Import frame').fill('2');
		await religion.getByRole('button', { name: 'Import art…' }).click();
		const preview = religion.getByRole('img', { name: 'Imported icon preview' });
		await preview.waitFor();
		await page.waitForFunction((element) => element.naturalWidth > 0, await preview.elementHandle());
		assert.deepEqual(await preview.evaluate((element) => [element.naturalWidth, element.width]), [32, 26]);
		assert.deepEqual(dialogs[0], {
			title: 'Choose icon art (PNG / JPG / TGA / DDS)',
			multiple: false,
			directory: false,
			filters: [{ name: 'Image', extensions: ['png', 'jpg', 'jpeg', 'bmp', 'tga', 'dds'] }]
		});
		await page.getByText('Import religion icon', { exact: true }).waitFor();
		await shoot(page, 'import');

		await page.getByLabel('Import frame').fill('14');
		await religion.getByRole('button', { name: 'Import art…' }).click();
		await page.getByText('Import religion icon', { exact: true }).nth(1).waitFor();
		const imports = calls(commandCalls, 'import_icon');
		assert.deepEqual(
			imports.map((call) => [call.args.kind, call.args.frame, call.args.sourcePath, call.args.pendingStrip === null]),
			[
				['religions', 2, picture, true],
				['religions', 14, picture, false]
			]
		);
		// The answer's strip, as base64, is what the second import builds on.
		assert.deepEqual(imports[1].args.pendingStrip, [...Buffer.from(answers[0].strip, 'base64')]);
		assert.equal(answers[0].file, 'gfx/interface/icon_religion.dds');
	});
});
