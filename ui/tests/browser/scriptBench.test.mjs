// Browser tests of the script editor bench ("/kit/script") on a copy of testdata, against rk-diverar-serve:
// the tree of the scripted trigger fixture, edits that the tree redraws from the core's answer, undo from the
// bench's Edits panel, raw mode, which an unbalanced text does not leave, and the block field.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { after, afterEach, before, beforeEach, describe, test } from 'node:test';
import { copyTestdataProject, recordCommandCalls, sessionPage, shootAtBothSizes, signIn, startSession, stopSession } from './harness.mjs';

const SHOTS = '/tmp/script-shots';
const FILE = 'common/scripted_triggers/00_tree_triggers.txt';
const KEY = 'rk_tree_trigger';

let launchUrl;
let install;
let mod;
let page;
let pageErrors;
let commandCalls;

before(async () => {
	({ launchUrl } = await startSession({
		prepareHome: async (folder) => {
			({ install, mod } = await copyTestdataProject(folder));
		}
	}));
	await mkdir(SHOTS, { recursive: true });
});

after(stopSession);

beforeEach(async () => {
	page = await sessionPage({ width: 1280, height: 800 });
	page.setDefaultTimeout(10000);
	pageErrors = [];
	page.on('pageerror', (error) => pageErrors.push(error));
	commandCalls = recordCommandCalls(page);
	await signIn(page, launchUrl);
	const query = new URLSearchParams({ install, mod, file: FILE, key: KEY, block: 'AND' });
	await page.goto(new URL(`/kit/script?${query}`, launchUrl).href);
	await page.getByRole('heading', { name: 'Script editor', exact: true, level: 1 }).waitFor();
	await tree().waitFor();
	// Known keywords show by their display names once the table has arrived.
	await tree().locator('.name').first().waitFor();
});

afterEach(async () => {
	const errors = pageErrors;
	await page.close();
	assert.deepEqual(errors, []);
});

const tree = () => page.getByRole('list', { name: 'Script tree' }).first();
const badges = () => tree().locator('.badge').allTextContents();
const reloads = () => commandCalls.filter((call) => call.name === 'parse_script_block_with_edits');

/** Waits until the tree's badges read `expected`: the tree shows the core's answer to the latest reload. */
async function badgesAre(expected) {
	await page.waitForFunction(
		(want) => {
			const list = document.querySelector('[aria-label="Script tree"]');
			return JSON.stringify([...list.querySelectorAll('.badge')].map((b) => b.textContent)) === JSON.stringify(want);
		},
		expected
	);
}

const shoot = (name) => shootAtBothSizes(page, SHOTS, name);

describe('script editor bench: the tree', { timeout: 300000 }, () => {
	test('shows the fixture as a tree: groups with badges, typed inputs and raw rows', async () => {
		// The core's span parser gives the anonymous block { tag = SWE } no entry, so it has no row.
		assert.deepEqual(await badges(), ['OR', 'OR', 'NOT', 'AND', 'any_owned_province']);
		assert.deepEqual(await tree().locator('.badge').evaluateAll((all) => all.map((b) => getComputedStyle(b).backgroundColor)), [
			'rgb(184, 134, 59)',
			'rgb(184, 134, 59)',
			'rgb(161, 54, 54)',
			'rgb(74, 109, 167)',
			'rgb(109, 90, 161)'
		]);
		// Known keywords show their display names; the block of total_development and the unknown key are raw text.
		assert.equal(await tree().getByTitle('num_of_cities', { exact: true }).textContent(), 'Number of provinces');
		assert.equal(await tree().locator('.raw-tag').count(), 2);
		assert.equal(await tree().getByRole('textbox', { name: 'some_unknown_check value' }).inputValue(), 'hello');
		assert.equal(await tree().getByRole('button', { name: 'is_at_war value' }).textContent(), 'yes');
		// The first reload sent the empty queue for the object's block.
		assert.deepEqual(reloads()[0].args, { installPath: install, modPath: mod, file: FILE, path: [KEY], edits: [] });
		await shoot('tree');
	});

	test('an edit redraws from the core, a string leaf is removed by its value, and the Edits panel undoes', async () => {
		await tree().getByRole('button', { name: 'Delete OR' }).nth(1).click();
		await badgesAre(['OR', 'NOT', 'AND', 'any_owned_province']);
		assert.deepEqual(reloads().at(-1).args.edits, [
			{ kind: 'removeStatement', file: FILE, blockPath: [KEY], key: 'OR#1', value: null }
		]);

		const flags = tree().getByRole('textbox', { name: 'has_country_flag value' });
		assert.deepEqual(await flags.evaluateAll((inputs) => inputs.map((i) => i.value)), ['first_flag', 'second flag']);
		await tree().getByRole('button', { name: 'Delete has_country_flag' }).nth(1).click();
		await page.waitForFunction(() => document.querySelectorAll('[aria-label="has_country_flag value"]').length === 1);
		assert.deepEqual(reloads().at(-1).args.edits.at(-1), {
			kind: 'removeStatement',
			file: FILE,
			blockPath: [KEY],
			key: 'has_country_flag#1',
			value: 'second flag'
		});
		assert.equal(await flags.inputValue(), 'first_flag');

		const edits = page.getByRole('region', { name: 'Edits' });
		assert.deepEqual(await edits.locator('.pending .label').allTextContents(), ['Delete OR', 'Delete has_country_flag']);
		await shoot('edited');
		await edits.locator('.record').first().getByRole('button', { name: 'Undo to here' }).click();
		await badgesAre(['OR', 'OR', 'NOT', 'AND', 'any_owned_province']);
		await page.waitForFunction(() => document.querySelectorAll('[aria-label="has_country_flag value"]').length === 3);
		assert.deepEqual(reloads().at(-1).args.edits, []);
	});

	test('a number set in the tree comes back from the core', async () => {
		const cities = tree().getByRole('spinbutton', { name: 'num_of_cities value' });
		const answered = page.waitForResponse((response) => response.url().endsWith('parse_script_block_with_edits'));
		await cities.fill('5');
		await cities.press('Enter');
		await answered;
		assert.deepEqual(reloads().at(-1).args.edits, [
			{ kind: 'setScalar', file: FILE, path: [KEY, 'OR#1', 'num_of_cities'], value: '5', quoted: false }
		]);
		assert.equal(await cities.inputValue(), '5');
		assert.deepEqual(await page.getByRole('region', { name: 'Edits' }).locator('.pending .label').allTextContents(), ['Set num_of_cities']);
	});

});

describe('script editor bench: additions and raw mode', { timeout: 300000 }, () => {
	test('the adder under the block inserts a known keyword with its default, and a group', async () => {
		const adders = page.locator('.script-tree-editor > .condition-adder');
		await adders.getByRole('button', { name: '＋ Condition' }).click();
		await page.getByRole('searchbox', { name: 'Search condition' }).fill('at war');
		await page.getByRole('button', { name: 'At war with — war_with' }).click();
		await tree().getByTitle('war_with', { exact: true }).waitFor();
		await adders.getByRole('button', { name: '＋ Group' }).click();
		await page.getByRole('group', { name: 'Add group' }).getByRole('button', { name: 'NOR', exact: true }).click();
		await badgesAre(['OR', 'OR', 'NOT', 'AND', 'any_owned_province', 'NOR']);
		assert.deepEqual(reloads().at(-1).args.edits, [
			{ kind: 'insertStatement', file: FILE, blockPath: [KEY], statement: 'war_with = ROOT' },
			{ kind: 'insertStatement', file: FILE, blockPath: [KEY], statement: 'NOR = { }' }
		]);
		assert.deepEqual(await page.getByRole('region', { name: 'Edits' }).locator('.pending .label').allTextContents(), [
			'Add war_with',
			'Add NOR group'
		]);
	});

	test('raw mode keeps an unbalanced text with its line, and commits a valid one as one step', async () => {
		await page.getByRole('button', { name: 'Raw ▶' }).click();
		const raw = page.getByRole('textbox', { name: 'Raw script' });
		const original = await raw.inputValue();
		assert.ok(original.startsWith('{') && original.trimEnd().endsWith('}'));
		assert.ok(await page.getByText('Edit the raw script; leaving raw mode re-validates and commits the whole block.').isVisible());

		// Leaving it unchanged emits nothing.
		await page.getByRole('button', { name: '◀ Tree' }).click();
		await page.getByRole('button', { name: 'Raw ▶' }).click();
		assert.equal(await page.getByRole('region', { name: 'Edits' }).locator('.pending .record').count(), 0);

		const unbalanced = `${original}\n}`;
		await raw.fill(unbalanced);
		await page.getByRole('button', { name: '◀ Tree' }).click();
		await page.getByRole('alert').filter({ hasText: 'Unmatched' }).waitFor();
		assert.equal(
			await page.getByRole('alert').filter({ hasText: 'Unmatched' }).textContent(),
			`Unmatched '}' on line ${unbalanced.split('\n').length}`
		);
		assert.ok(await raw.isVisible(), 'still in raw mode');
		await shoot('raw-error');

		await raw.fill(original.replace('some_unknown_check = hello', 'some_unknown_check = world'));
		await page.getByRole('button', { name: '◀ Tree' }).click();
		await tree().getByRole('textbox', { name: 'some_unknown_check value' }).waitFor();
		await page.waitForFunction(() => document.querySelector('[aria-label="some_unknown_check value"]')?.value === 'world');
		const edit = reloads().at(-1).args.edits;
		assert.equal(edit.length, 1);
		assert.equal(edit[0].kind, 'setBlock');
		assert.deepEqual(edit[0].path, [KEY]);
		assert.ok(!edit[0].value.startsWith('{'));
		assert.deepEqual(await page.getByRole('region', { name: 'Edits' }).locator('.pending .label').allTextContents(), ['Edit block (raw)']);
	});

});

describe('script editor bench: the block field', { timeout: 300000 }, () => {
	test('the block field opens its block, re-read with the queue', async () => {
		const field = page.getByRole('region', { name: 'AND trigger' });
		await field.getByRole('button', { name: /AND/ }).click();
		const fieldTree = field.getByRole('list', { name: 'Script tree' });
		await fieldTree.waitFor();
		assert.deepEqual(await fieldTree.locator('.badge').allTextContents(), ['any_owned_province']);
		assert.deepEqual(reloads().at(-1).args.path, [KEY, 'AND']);
		await field.getByRole('button', { name: 'Delete religion' }).click();
		await page.waitForFunction(() => !document.querySelector('[aria-label="AND trigger"] [aria-label="religion value"]'));
		// The object's own tree shows the same pending state.
		assert.equal(await tree().getByRole('textbox', { name: 'religion value' }).count(), 0);
	});

	test('the block field removes its block after the prompt, and adds it back', async () => {
		const field = page.getByRole('region', { name: 'AND trigger' });
		const prompts = [];
		page.on('dialog', (dialog) => {
			prompts.push(dialog.message());
			void (prompts.length === 1 ? dialog.dismiss() : dialog.accept());
		});
		await field.getByRole('button', { name: 'remove' }).click();
		assert.equal(await page.getByRole('region', { name: 'Edits' }).locator('.pending .record').count(), 0, 'a declined prompt removes nothing');
		await field.getByRole('button', { name: 'remove' }).click();
		assert.deepEqual(prompts, [`Remove AND block from "${KEY}"?`, `Remove AND block from "${KEY}"?`]);
		await field.getByRole('button', { name: '＋ add' }).click();
		await badgesAre(['OR', 'OR', 'NOT', 'AND']);
		assert.deepEqual(reloads().at(-1).args.edits, [
			{ kind: 'removeStatement', file: FILE, blockPath: [KEY], key: 'AND', value: null },
			{ kind: 'insertStatement', file: FILE, blockPath: [KEY], statement: 'AND = {\n}' }
		]);
		assert.deepEqual(await page.getByRole('region', { name: 'Edits' }).locator('.pending .label').allTextContents(), [
			`Remove AND from ${KEY}`,
			`Add AND to ${KEY}`
		]);
		// The added block is open and empty.
		await field.getByText('Empty block.').waitFor();
	});
});
