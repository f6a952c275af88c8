// Browser tests of the Events, On Actions and Scripted views and the dynasty manager against rk-diverar-serve on
// a copy of testdata (mods/main_mod on install): each opened from the Tools menu and from a Find in Project hit,
// two events created in one namespace with "hidden" toggled twice, an event added to a hook without an events
// block, the hooks of a name defined in two files and twice in one picked and edited, two scripted triggers
// created, a dynasty deleted and a "T" link followed; each saved and read back.
import assert from 'node:assert/strict';
import { mkdir, readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { pick, saveAndWait, undoLabel, windowNamed } from './editorPage.mjs';
import { shellCall, shootAtBothSizes, showEditor, signIn, testdataSessionForTests } from './harness.mjs';

const SHOTS = '/tmp/rk-script-content-shots';

// on_startup again in a file of the mod, twice: the first with only events, the second with only random_events.
const MORE_HOOKS = 'common/on_actions/rk_more_hooks.txt';
const MORE_HOOKS_TEXT = 'on_startup = {\n\tevents = {\n\t\trk_mod.1\n\t}\n}\n\non_startup = {\n\trandom_events = {\n\t\t50 = rk_mod.1\n\t}\n}\n';

const session = testdataSessionForTests({
	shots: SHOTS,
	prepareProject: async ({ mod }) => {
		await mkdir(path.join(mod, path.dirname(MORE_HOOKS)), { recursive: true });
		await writeFile(path.join(mod, MORE_HOOKS), MORE_HOOKS_TEXT);
	}
});

let page;
let commandCalls;

async function openEditor() {
	({ page, commandCalls } = await session.newPage({ width: 1280, height: 800 }));
	await showEditor(page, session.launchUrl, session.project);
}

async function save() {
	await saveAndWait(page);
}

const args = () => ({ installPath: session.install, modPath: session.mod });
const modFile = (rel) => readFile(path.join(session.mod, rel), 'utf8');
const count = (text, part) => text.split(part).length - 1;

const events = () => windowNamed(page, 'Events');
const eventRow = (id) => events().locator(`[data-event-id="${id}"]`);
const find = () => windowNamed(page, 'Search');

/** Searches the project and follows the first hit in `file`. */
async function followHit(query, file) {
	await page.keyboard.press('Control+Shift+F');
	await find().getByRole('searchbox', { name: 'Search all files' }).fill(query);
	await find().getByRole('region', { name: file }).first().getByRole('button').first().click();
	await find().waitFor({ state: 'detached' });
}

describe('the script content views', { timeout: 300000 }, () => {
	test('two events in rktoolkit, hidden toggled twice, saved and read back', async () => {
		await openEditor();
		await pick(page, 'Tools', 'Events…');
		await eventRow('rk_test.1').waitFor();
		await eventRow('rk_mod.1').waitFor();
		assert.equal(await events().getByRole('textbox', { name: 'Namespace' }).inputValue(), 'rktoolkit');

		await events().getByRole('button', { name: '＋ New event' }).click();
		await eventRow('rktoolkit.1').waitFor();
		await events().getByRole('button', { name: '＋ New event' }).click();
		await eventRow('rktoolkit.2').waitFor();
		assert.equal(await undoLabel(page), 'Undo Create event rktoolkit.2');

		// A namespace with capitals is refused and queues nothing.
		await events().getByRole('textbox', { name: 'Namespace' }).fill('My_Events');
		await events().getByRole('button', { name: '＋ New event' }).click();
		await events().getByRole('alert').filter({ hasText: 'Namespace: lowercase letters, digits and underscores (start with a letter).' }).waitFor();
		assert.equal(await undoLabel(page), 'Undo Create event rktoolkit.2');

		const editor = events().getByRole('article', { name: 'Event rktoolkit.2' });
		const hidden = editor.getByRole('checkbox', { name: 'hidden' });
		await hidden.click();
		assert.equal(await undoLabel(page), 'Undo Set hidden');
		await editor.getByRole('checkbox', { name: 'hidden', checked: true }).waitFor();
		await hidden.click();
		assert.equal(await undoLabel(page), 'Undo Unset hidden');
		await editor.getByRole('checkbox', { name: 'hidden', checked: false }).waitFor();
		await shootAtBothSizes(page, SHOTS, 'events-new');

		// Each block is read with the pending edits of its own file only.
		await eventRow('rk_test.1').click();
		await events().getByRole('article', { name: 'Event rk_test.1' }).getByRole('checkbox', { name: 'hidden' }).waitFor();
		// The list came as rows; the saved event's record was asked for when it opened, the unsaved ones' never.
		const opened = commandCalls.filter((call) => call.name === 'get_event').map((call) => [call.args.file, call.args.path]);
		assert.deepEqual(opened, [['events/00_rk_events.txt', ['country_event']]]);
		await shootAtBothSizes(page, SHOTS, 'events-saved-opened');
		const reads = commandCalls.filter((call) => call.name === 'parse_script_block_with_edits');
		const filesSent = (file) => [...new Set(reads.filter((call) => call.args.file === file).flatMap((call) => call.args.edits.map((edit) => edit.file ?? edit.kind)))];
		assert.deepEqual(filesSent('events/00_rk_events.txt'), []);
		assert.deepEqual(filesSent('events/zz_rktoolkit_events.txt'), ['events/zz_rktoolkit_events.txt']);
		await save();

		const text = await modFile('events/zz_rktoolkit_events.txt');
		assert.equal(count(text, 'namespace = rktoolkit'), 1);
		assert.match(text, /id = rktoolkit\.1\b/);
		assert.match(text, /id = rktoolkit\.2\b/);
		assert.match(text, /hidden = no/);
		const rows = (await shellCall('get_events', args())).filter((event) => event.file === 'events/zz_rktoolkit_events.txt');
		const listed = await Promise.all(rows.map((row) => shellCall('get_event', { ...args(), file: row.file, path: row.path })));
		assert.deepEqual(
			listed.map((event) => [event.id, event.hidden, event.isTriggeredOnly]),
			[
				['rktoolkit.1', false, true],
				['rktoolkit.2', false, true]
			]
		);
	});

	test('a saved event opened from its row keeps its editor through a save and shows the saved title', async () => {
		await openEditor();
		await pick(page, 'Tools', 'Events…');
		await eventRow('rk_test.2').click();
		const editor = events().getByRole('article', { name: 'Event rk_test.2' });
		const title = editor.getByRole('textbox', { name: 'Title' });
		assert.equal(await title.inputValue(), 'A Quiet Word');
		await title.selectText();
		await title.pressSequentially('A Loud Word');
		await title.press('Tab');
		assert.equal(await undoLabel(page), 'Undo Edit event text');
		const kept = await editor.elementHandle();
		await save();
		await eventRow('rk_test.2').getByText('A Loud Word').waitFor();
		assert.equal(await kept.evaluate((element) => element.isConnected), true);
		assert.equal(await title.inputValue(), 'A Loud Word');
		const opened = commandCalls.filter((call) => call.name === 'get_event').map((call) => call.args.path);
		assert.deepEqual(opened, [['country_event#1'], ['country_event#1']]);
	});

	test('a "T" link in rk_test.1\'s trigger opens its scripted trigger; Find in Project opens the Events view', async () => {
		await openEditor();
		await followHit('rk_test.3', 'events/00_rk_events.txt');

		// An event without a desc key keeps its Description field shut; its title stays editable.
		await eventRow('rk_test.3').click();
		const third = events().getByRole('article', { name: 'Event rk_test.3' });
		const desc = third.getByRole('textbox', { name: 'Description' });
		await desc.waitFor();
		assert.equal(await desc.isDisabled(), true);
		assert.equal(await desc.getAttribute('placeholder'), '(no desc key)');
		assert.equal(await third.getByRole('textbox', { name: 'Title' }).isDisabled(), false);

		// A triggered-only event lists where it is fired from; an events reference searches the list for its file.
		await eventRow('rk_test.2').click();
		const fired = events().getByRole('region', { name: 'Can happen to' });
		await fired.getByText(/^Referenced from \d+ call sites?$/).waitFor();
		await fired.getByText('decisions/00_rk_decisions.txt').waitFor();
		await fired.getByText('on_actions · on_startup (random_events)').waitFor();
		await fired.getByRole('button', { name: 'events/00_rk_events.txt' }).click();
		assert.equal(await events().getByRole('searchbox', { name: 'Search events' }).inputValue(), 'events/00_rk_events.txt');
		await eventRow('rk_mod.1').waitFor({ state: 'detached' });

		// An event with a trigger is evaluated for the countries at the date.
		await eventRow('rk_test.1').click();
		await events().getByRole('button', { name: 'Who can this happen to?' }).click();
		await events().getByRole('region', { name: 'Can happen to' }).getByText(/^\d+ countr(y|ies)$/).waitFor();
		const link = events().getByRole('button', { name: 'T rk_tree_trigger' });
		await link.click();
		const scripted = windowNamed(page, 'Scripted definitions');
		await scripted.getByRole('heading', { name: 'rk_tree_trigger' }).waitFor();
		await shootAtBothSizes(page, SHOTS, 'scripted-link');
	});

	test('an event added to on_monthly_pulse, which has no events block, saved and read back', async () => {
		await openEditor();
		await pick(page, 'Tools', 'On Actions…');
		const view = windowNamed(page, 'On actions');
		await view.getByRole('button', { name: /^on_monthly_pulse/ }).click();
		await view.getByRole('region', { name: 'Events', exact: true }).getByText('none').waitFor();
		// An id of two words goes nowhere.
		await view.getByRole('combobox', { name: 'Event id', exact: true }).fill('rk_test.1 rk_test.2');
		await view.getByRole('button', { name: '＋ add' }).first().click();
		await view.getByRole('alert').waitFor();
		await view.getByRole('combobox', { name: 'Event id', exact: true }).fill('rk_test.1');
		await view.getByRole('button', { name: '＋ add' }).first().click();
		assert.equal(await undoLabel(page), 'Undo Add event rk_test.1 to on_monthly_pulse');
		await view.getByRole('region', { name: 'Events', exact: true }).getByText('rk_test.1', { exact: true }).waitFor();

		// Two hooks created before the save: the second goes into the file the first creates.
		for (const name of ['rk_hook_a', 'rk_hook_b']) {
			await view.getByRole('button', { name: '＋ New…' }).click();
			const form = view.getByRole('form', { name: 'New on_action' });
			await form.getByRole('textbox', { name: 'Hook name' }).fill(name);
			await form.getByRole('button', { name: 'Create' }).click();
			await view.getByRole('heading', { name }).waitFor();
		}
		assert.equal(await undoLabel(page), 'Undo Create on_action rk_hook_b');
		await shootAtBothSizes(page, SHOTS, 'on-actions');
		await save();

		const hooks = await shellCall('get_on_actions', args());
		const monthly = hooks.find((hook) => hook.hook === 'on_monthly_pulse');
		assert.deepEqual([monthly.origin, monthly.events, monthly.hasEvents], ['mod', ['rk_test.1'], true]);
		assert.ok(hooks.some((hook) => hook.hook === 'on_startup'));
		assert.deepEqual(
			hooks.filter((hook) => hook.file === 'common/on_actions/zz_rktoolkit_on_actions.txt').map((hook) => [hook.hook, hook.hasEvents]),
			[
				['rk_hook_a', true],
				['rk_hook_b', true]
			]
		);

		await followHit('on_monthly_pulse', 'common/on_actions/00_on_actions.txt');
		await windowNamed(page, 'On actions').waitFor();
	});

	test('a hook defined in two files and twice in one: each listed with its place, read and edited in its own block', async () => {
		await openEditor();
		// Every block read answers: none asks for a list block its hook lacks.
		const failedReads = [];
		page.on('response', (response) => {
			if (response.url().includes('/__rk/invoke/parse_script_block_with_edits') && !response.ok()) failedReads.push(response.request().postDataJSON().path);
		});
		await pick(page, 'Tools', 'On Actions…');
		const view = windowNamed(page, 'On actions');
		const hooks = view.getByRole('list', { name: 'Hooks' });
		const row = (place) => hooks.getByRole('button', { name: new RegExp(`^on_startup\\s*${place}`) });
		await row('00_on_actions\\.txt').waitFor();
		await row('rk_more_hooks\\.txt\\s*\\d').waitFor();
		await row('rk_more_hooks\\.txt · block 2').waitFor();
		// A hook named once shows no place.
		assert.equal(await hooks.getByRole('button', { name: /^on_monthly_pulse\s*\d/ }).count(), 1);

		const lists = () => ({
			events: view.getByRole('region', { name: 'Events', exact: true }),
			random: view.getByRole('region', { name: 'Random events', exact: true })
		});
		await row('rk_more_hooks\\.txt\\s*\\d').click();
		await view.getByText(MORE_HOOKS, { exact: true }).waitFor();
		await lists().events.getByText('rk_mod.1', { exact: true }).waitFor();
		await lists().random.getByText('none').waitFor();
		await view.getByRole('region', { name: 'Effect body' }).getByRole('alert').waitFor({ state: 'detached' });

		await row('rk_more_hooks\\.txt · block 2').click();
		await lists().events.getByText('none').waitFor();
		await lists().random.getByText('rk_mod.1', { exact: true }).waitFor();
		await row('00_on_actions\\.txt').click();
		await lists().events.getByText('rk_test.1', { exact: true }).waitFor();
		await lists().random.getByText('rk_test.2', { exact: true }).waitFor();
		assert.equal(await view.getByRole('alert').count(), 0);

		// An event added to the second block of the mod file goes there, with the events block it lacks.
		await row('rk_more_hooks\\.txt · block 2').click();
		await lists().events.getByText('none').waitFor();
		await view.getByRole('combobox', { name: 'Event id', exact: true }).pressSequentially('rk_test.3');
		await view.getByRole('button', { name: '＋ add' }).first().click();
		await lists().events.getByText('rk_test.3', { exact: true }).waitFor();
		await shootAtBothSizes(page, SHOTS, 'on-actions-repeated');
		await save();

		const saved = (await shellCall('get_on_actions', args())).filter((hook) => hook.file === MORE_HOOKS);
		assert.deepEqual(
			saved.map((hook) => [hook.path, hook.events, hook.randomEvents.map((entry) => entry.id)]),
			[
				[['on_startup'], ['rk_mod.1'], []],
				[['on_startup#1'], ['rk_test.3'], ['rk_mod.1']]
			]
		);
		assert.deepEqual(failedReads, []);
	});

	test('two scripted triggers created before a save, a taken name refused, saved and read back', async () => {
		await openEditor();
		await pick(page, 'Tools', 'Scripted Triggers/Effects…');
		const view = windowNamed(page, 'Scripted definitions');
		await view.getByRole('button', { name: /rk_tree_trigger/ }).waitFor();
		const create = async (name) => {
			await view.getByRole('button', { name: '＋ New…' }).click();
			const form = view.getByRole('form', { name: 'New scripted definition' });
			await form.getByRole('radio', { name: 'Trigger' }).check();
			await form.getByRole('textbox', { name: 'Definition name' }).fill(name);
			await form.getByRole('button', { name: 'Create' }).click();
		};
		await create('rk_new_trigger_a');
		await view.getByRole('heading', { name: 'rk_new_trigger_a' }).waitFor();
		await create('rk_new_trigger_b');
		await view.getByRole('heading', { name: 'rk_new_trigger_b' }).waitFor();
		assert.equal(await undoLabel(page), 'Undo Create scripted trigger rk_new_trigger_b');
		await create('rk_tree_trigger');
		await view.getByRole('alert').filter({ hasText: 'A scripted definition with that name already exists.' }).waitFor();
		assert.equal(await undoLabel(page), 'Undo Create scripted trigger rk_new_trigger_b');
		await shootAtBothSizes(page, SHOTS, 'scripted-new');
		await save();

		const definitions = await shellCall('get_scripted_definitions', args());
		const made = definitions.filter((definition) => definition.file === 'common/scripted_triggers/zz_rktoolkit_scripted_triggers.txt');
		assert.deepEqual(
			made.map((definition) => [definition.name, definition.kind, definition.origin]),
			[
				['rk_new_trigger_a', 'trigger', 'mod'],
				['rk_new_trigger_b', 'trigger', 'mod']
			]
		);

		await followHit('rk_give_gold', 'common/scripted_effects/00_rk_effects.txt');
		await windowNamed(page, 'Scripted definitions').waitFor();
	});

	test('a dynasty deleted from the dynasty manager, saved and read back', async () => {
		await openEditor();
		await pick(page, 'Tools', 'Dynasties…');
		const dialog = page.getByRole('dialog', { name: 'Manage Dynasties' });
		await dialog.getByRole('searchbox', { name: 'Search dynasties' }).fill('bayern');
		await dialog.getByRole('checkbox', { name: /av Bayern/ }).check();
		await dialog.getByRole('button', { name: 'Delete (1)' }).click();
		const confirm = dialog.getByRole('alertdialog', { name: 'Confirm deletion' });
		await confirm.getByText('Delete 1 dynasty?').waitFor();
		await confirm.getByText('Countries affected: DAN').waitFor();
		await shootAtBothSizes(page, SHOTS, 'dynasty-delete');
		await confirm.getByRole('button', { name: 'Delete' }).click();
		await dialog.locator('footer').getByRole('button', { name: 'Close' }).click();
		assert.equal(await undoLabel(page), 'Undo Delete dynasty "av Bayern"');
		await save();

		const dynasties = await shellCall('scan_dynasties', args());
		const names = dynasties.map((dynasty) => dynasty.name);
		assert.ok(!names.includes('av Bayern'));
		assert.ok(names.includes('av Oldenburg'));
	});

	test('the dynasty bench: one removal for a dynasty used twice in one block, a new name picked', async () => {
		({ page } = await session.newPage({ width: 1280, height: 800 }));
		await signIn(page, session.launchUrl);
		await page.goto(new URL('/kit/dynasty', session.launchUrl).href);
		await page.getByRole('button', { name: 'Open dynasty window' }).click();
		const dialog = page.getByRole('dialog', { name: 'Manage Dynasties' });
		await dialog.getByRole('checkbox', { name: /Vasa/ }).check();
		await dialog.getByRole('button', { name: 'Delete (1)' }).click();
		await dialog.getByText('Countries affected: SWE').waitFor();
		await dialog.getByRole('alertdialog').getByRole('button', { name: 'Delete' }).click();
		await dialog.locator('footer').getByRole('button', { name: 'Close' }).click();
		const edits = page.getByRole('region', { name: 'Edits' });
		assert.deepEqual(await edits.locator('.pending .label').allTextContents(), ['Delete dynasty "Vasa"']);

		await page.getByRole('radio', { name: 'Pick' }).check();
		await page.getByRole('button', { name: 'Open dynasty window' }).click();
		const picker = page.getByRole('dialog', { name: 'Choose Dynasty' });
		await picker.getByRole('textbox', { name: 'New dynasty' }).fill('  Bernadotte ');
		await picker.getByRole('button', { name: '+ New' }).click();
		await page.getByTestId('picked').filter({ hasText: 'Bernadotte' }).waitFor();
		assert.equal(await page.getByTestId('picked').innerText(), 'Bernadotte');
	});
});
