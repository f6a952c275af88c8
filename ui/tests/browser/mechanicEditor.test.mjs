// Browser tests of the mechanics object editor in the Country Mechanics window against rk-diverar-serve on a
// copy of testdata with objects of more families in the mod: each test opens one object from Tools →
// "Mechanics…", edits it as a user would, saves and reads the object back with get_mechanics.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { openTool, saveAndWait, undoLabel, windowNamed } from './editorPage.mjs';
import { cannedAnswer, shellCall, shootAtBothSizes, showEditor, testdataSessionForTests } from './harness.mjs';
import { writeEditorFixture } from './mechanicEditorFixture.mjs';

const SHOTS = '/tmp/rk-mechanic-editor-shots';

const session = testdataSessionForTests({ shots: SHOTS, prepareProject: ({ mod }) => writeEditorFixture(mod) });

let page;

const mechanics = () => windowNamed(page, 'Mechanics');
let editor;
const region = (name) => editor.getByRole('region', { name, exact: true });
const textbox = (name) => editor.getByRole('textbox', { name, exact: true });

/** The editor opened on the object of `key` in `family`, found through the window's search. */
async function openObject(family, key) {
	({ page } = await session.newPage({ width: 1280, height: 800 }));
	await cannedAnswer(page, 'get_bookmarks', []);
	await showEditor(page, session.launchUrl, session.project);
	await openTool(page, 'Mechanics…', 'Mechanics');
	await mechanics().getByRole('combobox', { name: 'Mechanics family' }).selectOption(family);
	await mechanics().getByRole('searchbox', { name: 'Search mechanics' }).fill(key);
	await mechanics().locator('[aria-expanded]').and(page.getByRole('button', { name: new RegExp(`\\b${key}\\b`) })).click();
	editor = mechanics().locator(`[data-mechanic="${key}"] .mechanic-object-editor`);
	await editor.waitFor();
}

/** Saves as the user does, then the object as get_mechanics reads the saved files. */
async function saveAndRead(family, key) {
	await saveAndWait(page);
	const list = await shellCall('get_mechanics', { installPath: session.install, modPath: session.mod, family });
	return list.objects.find((object) => object.key === key);
}

const scalarValue = (object, key) => object.scalars.find((field) => field.key === key)?.value;

describe('the mechanics object editor', { timeout: 120000 }, () => {
	test('a disaster: its name, a quoted reference, a refused text and a modifier row, saved and read back', async () => {
		await openObject('disasters', 'rk_peasant_unrest');
		await textbox('Name').fill('Peasant Uprising');
		await textbox('on_start').fill('my_event.5');
		await textbox('on_end').fill('two "words"');
		await editor.getByRole('alert').filter({ hasText: 'without double quotes' }).waitFor();
		assert.equal(await undoLabel(page), 'Undo Edit on_start of rk_peasant_unrest');
		await textbox('on_end').fill('my_event.6');
		await region('modifier').getByRole('spinbutton', { name: 'Global unrest value' }).fill('3');
		await shootAtBothSizes(page, SHOTS, 'disaster');

		const saved = await saveAndRead('disasters', 'rk_peasant_unrest');
		assert.equal(saved.name, 'Peasant Uprising');
		assert.equal(scalarValue(saved, 'on_start'), 'my_event.5');
		assert.equal(scalarValue(saved, 'on_end'), 'my_event.6');
		assert.deepEqual(saved.modifierBlocks.find((block) => block.name === 'modifier').rows, [
			{ key: 'global_unrest', value: '3' },
			{ key: 'stability_cost_modifier', value: '0.1' }
		]);
	});

	test('linked events: a Fires button opens the events view; a scan shows its files, an empty answer and an error', async () => {
		await openObject('disasters', 'test_disaster');
		const linked = region('Linked events');
		assert.equal(await linked.getByRole('button', { name: 'on_end → test_events.2' }).getAttribute('title'), 'on_end = test_events.2');

		const find = linked.getByRole('button', { name: 'Find events referencing test_disaster…' });
		let release;
		const answered = new Promise((resolve) => (release = resolve));
		await page.route('**/__rk/invoke/find_mechanic_event_refs', async (route) => {
			await answered;
			const refs = [
				{ file: 'events/Alpha.txt', origin: 'mod', count: 2 },
				{ file: 'events/beta.txt', origin: 'base', count: 1 }
			];
			await route.fulfill({ status: 200, contentType: 'application/json', body: JSON.stringify(refs) });
		});
		await find.click();
		await linked.getByText('Scanning events…').waitFor();
		release();
		await linked.getByText('Referenced by events (2):').waitFor();
		const chips = linked.getByRole('listitem');
		assert.deepEqual(
			(await chips.allTextContents()).map((text) => text.trim()),
			['Alpha.txt ×2', 'beta.txt ×1']
		);
		assert.equal(await chips.first().getAttribute('title'), '2 occurrence(s) · mod');

		await page.unroute('**/__rk/invoke/find_mechanic_event_refs');
		await cannedAnswer(page, 'find_mechanic_event_refs', []);
		await find.click();
		await linked.getByText('No events reference test_disaster.').waitFor();

		await page.unroute('**/__rk/invoke/find_mechanic_event_refs');
		await page.route('**/__rk/invoke/find_mechanic_event_refs', (route) =>
			route.fulfill({ status: 500, contentType: 'text/plain', body: 'Base game not found: /nowhere' })
		);
		await find.click();
		await linked.getByRole('alert').filter({ hasText: 'Base game not found: /nowhere' }).waitFor();

		await linked.getByRole('button', { name: 'on_start → test_events.1' }).click();
		await windowNamed(page, 'Events').waitFor();
	});

	test('linked events: the scan of the project finds the mod events file naming the key as a whole word', async () => {
		await openObject('disasters', 'test_disaster');
		const linked = region('Linked events');
		await linked.getByRole('button', { name: 'Find events referencing test_disaster…' }).click();
		await linked.getByText('Referenced by events (1):').waitFor();
		const chip = linked.getByRole('listitem');
		assert.equal((await chip.textContent()).trim(), 'zz_test_disaster_events.txt ×2');
		assert.equal(await chip.getAttribute('title'), '2 occurrence(s) · mod');
	});

	test('own modifier rows: the second line of a key edited, the first removed, a new row added', async () => {
		await openObject('static_modifiers', 'test_static');
		const rows = region('Modifiers');
		await rows.getByRole('textbox', { name: 'tax_income value' }).nth(1).fill('5');
		await rows.getByRole('button', { name: 'Remove tax_income' }).first().click();
		await rows.getByRole('textbox', { name: 'New modifier key' }).fill('prestige');
		await rows.getByRole('form', { name: 'New modifier' }).getByRole('button', { name: '＋ add' }).click();
		await rows.getByRole('textbox', { name: 'prestige value' }).waitFor();
		await shootAtBothSizes(page, SHOTS, 'own-rows');

		const saved = await saveAndRead('static_modifiers', 'test_static');
		assert.deepEqual(saved.selfRows, [
			{ key: 'land_morale', value: '0.1' },
			{ key: 'tax_income', value: '5' },
			{ key: 'prestige', value: '0' }
		]);
		assert.deepEqual(saved.rawExtra, ['nested']);
	});

	test('an age: an ability added and its modifier edited, an objective deleted on consent', async () => {
		await openObject('ages', 'age_of_tests');
		const abilities = region('Abilities');
		const newAbility = abilities.getByRole('form', { name: 'New abilities entry' });
		await newAbility.getByRole('textbox', { name: 'New abilities key' }).fill('Bad-Key');
		await newAbility.getByRole('button', { name: '＋ add' }).click();
		assert.equal(await undoLabel(page), 'Undo');
		await newAbility.getByRole('textbox', { name: 'New abilities key' }).fill('ab_second');
		await newAbility.getByRole('button', { name: '＋ add' }).click();
		const added = abilities.getByRole('region', { name: 'ab_second', exact: true });
		await added.getByRole('textbox', { name: 'num_of_age_rewards value' }).fill('2');
		page.once('dialog', (dialog) => {
			assert.equal(dialog.message(), 'Delete objectives entry "obj_first"?');
			void dialog.accept();
		});
		await region('Objectives').getByRole('button', { name: 'Delete obj_first' }).click();
		await region('Objectives').getByRole('heading', { name: 'Objectives (0)' }).waitFor();
		await shootAtBothSizes(page, SHOTS, 'age');

		const saved = await saveAndRead('ages', 'age_of_tests');
		const [objectives, abilitiesRead] = saved.subGroups;
		assert.deepEqual(objectives.entries, []);
		assert.deepEqual(
			abilitiesRead.entries.map((entry) => entry.key),
			['ab_first', 'ab_second']
		);
		assert.deepEqual(abilitiesRead.entries[1].modifierBlocks[0].rows, [{ key: 'num_of_age_rewards', value: '2' }]);
	});

	test('an idea group: a step moved down swaps the bodies, an undo shows them back', async () => {
		await openObject('idea_groups', 'test_ideas');
		const first = region('idea_one');
		await first.getByRole('button', { name: 'Move idea_one up' }).and(page.locator(':disabled')).waitFor();
		await region('idea_three').getByRole('button', { name: 'Move idea_three down' }).and(page.locator(':disabled')).waitFor();
		await first.getByRole('button', { name: 'Move idea_one down' }).click();
		await first.getByTitle('discipline', { exact: true }).waitFor();
		assert.equal(await undoLabel(page), 'Undo Reorder reforms in test_ideas');
		await page.keyboard.press('Control+z');
		await first.getByTitle('land_morale', { exact: true }).waitFor();
		await page.keyboard.press('Control+y');
		await first.getByTitle('discipline', { exact: true }).waitFor();

		const saved = await saveAndRead('idea_groups', 'test_ideas');
		assert.deepEqual(
			saved.orderedChildren.slice(0, 2).map((child) => [child.key, child.rows]),
			[
				['idea_one', [{ key: 'discipline', value: '0.05' }]],
				['idea_two', [{ key: 'land_morale', value: '0.1' }]]
			]
		);
	});

	test('holy orders: a sprite picked and a channel held to 255; an order without a colour gets one', async () => {
		await openObject('holy_orders', 'test_order');
		await editor.getByRole('button', { name: 'change…' }).click();
		await editor.locator('[data-sprite="GFX_icon_crown"][role="option"]').click();
		await editor.getByText('GFX_icon_crown', { exact: true }).waitFor();
		await editor.getByRole('spinbutton', { name: 'Red' }).fill('300');
		await shootAtBothSizes(page, SHOTS, 'holy-order');
		let saved = await saveAndRead('holy_orders', 'test_order');
		assert.equal(saved.icon, 'GFX_icon_crown');
		assert.deepEqual(saved.color, [255, 40, 40]);

		await openObject('holy_orders', 'test_order_plain');
		await editor.getByRole('spinbutton', { name: 'Green' }).fill('77');
		await editor.getByRole('spinbutton', { name: 'Blue' }).fill('');
		saved = await saveAndRead('holy_orders', 'test_order_plain');
		assert.deepEqual(saved.color, [128, 77, 128]);
	});

	test('natives: a province added by Enter and another removed', async () => {
		await openObject('natives', 'test_natives');
		const provinces = region('provinces');
		await provinces.getByRole('textbox', { name: 'Add to provinces' }).fill('3');
		await provinces.getByRole('textbox', { name: 'Add to provinces' }).press('Enter');
		await provinces.getByRole('button', { name: 'Remove token 1' }).click();
		await shootAtBothSizes(page, SHOTS, 'natives');
		const saved = await saveAndRead('natives', 'test_natives');
		assert.deepEqual(saved.listFields.find((list) => list.name === 'provinces').tokens, ['2', '3']);
	});
});
