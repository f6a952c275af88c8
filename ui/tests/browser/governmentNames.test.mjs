// Browser tests of the Government names view against rk-diverar-serve on a copy of testdata (mods/main_mod on
// install, whose schemes are all the base game's): two schemes created from the Tools menu (the project file
// made, then added to), the second moved above the first, a title typed as one undo step, a condition taken
// away, put back and given an entry; saved and read back; Sweden's naming row resolving, approximately, to the
// base game's default scheme and opening the view on it; then what the view shows when it cannot read: a mod
// folder gone (its error, nothing listed), scheme files it cannot read (left out, the others listed), a scheme
// whose block cannot be found (its condition's error, no moves) and a failed read after a save (the error above
// the list read before); at 1280x800 and 1920x1080.
import assert from 'node:assert/strict';
import { mkdir, readFile, rename, rm, symlink, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { pick, saveAndWait, undoLabel, windowNamed } from './editorPage.mjs';
import { shellCall, shootAtBothSizes, testdataSessionForTests } from './harness.mjs';
import { showMapEditor } from './mapPage.mjs';

const SHOTS = '/tmp/rk-government-names-shots';
const PROJECT_FILE = 'common/government_names/zz_rktoolkit_government_names.txt';

const session = testdataSessionForTests({ shots: SHOTS });

describe('the Government names view', { timeout: 300000 }, () => {
	test('two schemes created, reordered, retitled and conditioned, saved and read back; a country naming row', async () => {
		const { page, commandCalls } = await session.newPage({ width: 1280, height: 800 });
		await showMapEditor(page, session.launchUrl, session);
		await pick(page, 'Tools', 'Government names…');
		const view = windowNamed(page, 'Government names');
		const row = (key) => view.locator(`#gov-scheme-${key}`);
		const toggle = (key) => row(key).getByRole('button', { expanded: true }).or(row(key).getByRole('button', { expanded: false }));
		await row('default_names').waitFor();
		const search = view.getByRole('searchbox', { name: 'Search schemes' });
		await search.fill('no such scheme');
		await view.getByText('No schemes match.').waitFor();
		await search.fill('');
		await row('default_names').getByText('always', { exact: true }).waitFor();
		assert.equal(await view.getByLabel('Schemes shown').innerText(), '5');

		// Names are made keys; a key that starts with a digit or is taken is refused beside the input.
		const name = view.getByRole('textbox', { name: 'New scheme name' });
		await name.fill('Ëast Realm 2');
		await name.press('Enter');
		await row('e_ast_realm_2').getByRole('button', { expanded: true }).waitFor();
		assert.equal(await undoLabel(page), 'Undo Create naming scheme e_ast_realm_2');
		assert.equal(await name.inputValue(), '');
		for (const [typed, refusal] of [
			['2nd realm', 'Use lowercase letters, digits and underscores (start with a letter).'],
			['Ëast realm 2', 'A scheme named "e_ast_realm_2" already exists.']
		]) {
			await name.fill(typed);
			await view.getByRole('button', { name: '＋ New scheme' }).click();
			await view.getByRole('alert').filter({ hasText: refusal }).waitFor();
		}
		await name.fill('Grand Duchy');
		await view.getByRole('button', { name: '＋ New scheme' }).click();
		await row('grand_duchy').getByRole('button', { expanded: true }).waitFor();
		assert.equal(await undoLabel(page), 'Undo Create naming scheme grand_duchy');

		// A run of typing in one title is one undo step.
		await toggle('e_ast_realm_2').click();
		const title = view.getByRole('textbox', { name: 'Country name at rank 2' });
		assert.equal(await title.inputValue(), 'Kingdom');
		await title.click();
		await title.press('Control+a');
		await title.pressSequentially('Eastern Realm');
		assert.equal(await undoLabel(page), 'Undo Edit rank name of e_ast_realm_2');
		await pick(page, 'Edit', 'Undo');
		assert.equal(await title.inputValue(), 'Kingdom');
		await pick(page, 'Edit', 'Redo');
		assert.equal(await title.inputValue(), 'Eastern Realm');
		await row('e_ast_realm_2').getByText('Eastern Realm').waitFor();

		// The first of a file cannot move up, nor across another file, the last not down; a move exchanges the
		// bodies, the keys stay in place.
		assert.equal(await row('e_ast_realm_2').getByRole('button', { name: 'Move e_ast_realm_2 up' }).isDisabled(), true);
		assert.equal(await row('grand_duchy').getByRole('button', { name: 'Move grand_duchy down' }).isDisabled(), true);
		await row('grand_duchy').getByRole('button', { name: 'Move grand_duchy up' }).click();
		await row('grand_duchy').getByText('Eastern Realm').waitFor();
		assert.equal((await row('e_ast_realm_2').innerText()).replace(/\s+/g, ' ').trim(), '▾ #6 Kingdom e_ast_realm_2 mod zz_rktoolkit_government_names.txt ▲ ▼');
		await view.getByRole('checkbox', { name: 'Mod only' }).check();
		assert.equal(await view.getByLabel('Schemes shown').innerText(), '2');
		await view.getByRole('checkbox', { name: 'Mod only' }).uncheck();
		assert.equal(await undoLabel(page), 'Undo Reorder naming schemes in zz_rktoolkit_government_names.txt');

		// The condition taken away, put back, and given an entry through the script tree.
		await toggle('grand_duchy').click();
		page.once('dialog', (dialog) => {
			assert.equal(dialog.message(), 'Remove the condition of "grand_duchy" (it becomes an unconditional fallback)?');
			void dialog.accept();
		});
		await view.getByRole('button', { name: 'remove condition' }).click();
		await view.getByText('Always matches (unconditional). It should sit last, as a generic fallback.').waitFor();
		await row('grand_duchy').getByText('always', { exact: true }).waitFor();
		assert.equal(await undoLabel(page), 'Undo Remove condition from grand_duchy');
		await view.getByRole('button', { name: '＋ add condition' }).click();
		assert.equal(await undoLabel(page), 'Undo Add condition to grand_duchy');
		await view.getByRole('button', { name: '＋ Condition' }).click();
		await view.getByRole('searchbox', { name: 'Search condition' }).fill('government_rank');
		await view.getByRole('searchbox', { name: 'Search condition' }).press('Enter');
		await view.getByRole('region', { name: 'Condition' }).getByText('Government rank', { exact: true }).waitFor();
		await shootAtBothSizes(page, SHOTS, 'schemes-edited');

		await saveAndWait(page);

		// The first scheme made the file, with a final line feed; the second was added to it.
		const saved = commandCalls.find((call) => call.name === 'save_project').args.edits;
		const texts = saved.filter((edit) => edit.file === PROJECT_FILE && (edit.kind === 'createFile' || edit.kind === 'appendText'));
		const [first, second] = await Promise.all(['e_ast_realm_2', 'grand_duchy'].map((key) => shellCall('scaffold_government_name', { key })));
		assert.deepEqual(texts, [
			{ kind: 'createFile', file: PROJECT_FILE, text: `${first.text}\n` },
			{ kind: 'appendText', file: PROJECT_FILE, text: second.text }
		]);

		const text = await readFile(path.join(session.mod, PROJECT_FILE), 'latin1');
		const [east, grand] = text.split(/^grand_duchy = \{/m);
		assert.match(east, /^e_ast_realm_2 = \{/);
		assert.match(east, /GRAND_DUCHY_RANK_2/);
		assert.doesNotMatch(east, /E_AST_REALM_2_RANK/);
		assert.match(grand, /E_AST_REALM_2_RANK_2/);
		assert.match(grand, /trigger = \{[^}]*government_rank = 0[^}]*\}/);
		// The move wrote clean text: the first block is the second's scaffold under its own key, laid out as
		// written, and no line of the file ends in blanks or stands outside its block's indentation.
		assert.equal(east.trimEnd(), second.text.replace(/^grand_duchy = \{/, 'e_ast_realm_2 = {').trimEnd());
		assert.doesNotMatch(text, /[ \t]$/m);
		for (const line of text.split('\n')) assert.match(line, /^(|\t.*|\}|[a-z_0-9]+ = \{)$/, `a line out of place: ${JSON.stringify(line)}`);

		const list = await shellCall('get_government_names', { installPath: session.install, modPath: session.mod });
		assert.deepEqual(
			list.schemes.filter((scheme) => scheme.origin === 'mod').map(({ key, file, origin, has_trigger }) => ({ key, file, origin, has_trigger })),
			[
				{ key: 'e_ast_realm_2', file: PROJECT_FILE, origin: 'mod', has_trigger: true },
				{ key: 'grand_duchy', file: PROJECT_FILE, origin: 'mod', has_trigger: true }
			]
		);
		const rank2 = (key) => list.schemes.find((scheme) => scheme.key === key).cells.find((cell) => cell.role === 'rank' && cell.rank === 2);
		assert.deepEqual(rank2('grand_duchy'), { role: 'rank', rank: 2, loc_key: 'E_AST_REALM_2_RANK_2', resolved: 'Eastern Realm' });
		assert.equal(rank2('e_ast_realm_2').resolved, 'Kingdom');
		// Read again after the save: the schemes are listed from the file.
		await row('grand_duchy').getByText('Eastern Realm').waitFor();

		// Sweden falls through to the base game's scheme without a condition, past one the preview cannot judge.
		const preview = await shellCall('preview_government_name', { installPath: session.install, modPath: session.mod, date: null, tag: 'SWE' });
		assert.deepEqual([preview.matchedKey, preview.skipped], ['default_names', ['unjudged_names']]);
		await view.getByRole('button', { name: 'New tab (Ctrl+T)' }).click();
		const launcher = windowNamed(page, 'New tab');
		await launcher.getByRole('button', { name: /^Country/ }).click();
		await launcher.getByRole('searchbox', { name: 'Search countries…' }).fill('SWE');
		await launcher.getByRole('button', { name: /^Sweden/ }).first().click();
		const naming = page.getByRole('region', { name: 'Country SWE' }).getByRole('region', { name: 'Naming rules' });
		const resolved = naming.getByRole('button', { name: /default_names/ });
		await resolved.waitFor();
		assert.equal(
			(await naming.innerText()).replace(/\s+/g, ' ').trim(),
			`Naming rules Naming rules… Resolves to Default Duchy · Default Duke default_names ↗ may not be exact`
		);
		await naming.scrollIntoViewIfNeeded();
		await shootAtBothSizes(page, SHOTS, 'naming-row');
		await resolved.click();
		await row('default_names').getByRole('button', { expanded: true }).waitFor();
		await shootAtBothSizes(page, SHOTS, 'focused-scheme');
	});

	test('a project, a scheme file and a condition it cannot read', async () => {
		const folder = path.join(session.mod, 'common/government_names');
		const files = ['10_outside.txt', '05_folder.txt', '06_dangling.txt', '07_broken.txt'].map((name) => path.join(folder, name));
		const [outside, directory, dangling, broken] = files;
		await mkdir(directory, { recursive: true });
		await writeFile(outside, 'outside_names = {\n\trank = {\n\t\t2 = outside_kingdom\n\t}\n\ttrigger = {\n\t\ttag = SWE\n\t}\n}\n');
		await symlink(path.join(folder, 'nowhere.txt'), dangling);
		// Never closed, and not UTF-8: the scheme is read, but its block cannot be found in the bytes.
		await writeFile(broken, Buffer.from('broken_names = {\n\trank = { 2 = broken_kingdom }\n\ttrigger = { tag = \xff\n', 'latin1'));
		const aside = `${session.mod}.aside`;
		try {
			const { page } = await session.newPage({ width: 1280, height: 800 });
			await showMapEditor(page, session.launchUrl, session);
			const view = windowNamed(page, 'Government names');
			const row = (key) => view.locator(`#gov-scheme-${key}`);

			// Without the mod folder the view says why, and has nothing to list.
			await rename(session.mod, aside);
			try {
				await pick(page, 'Tools', 'Government names…');
				await view.getByRole('alert').filter({ hasText: `Mod project not found: ${session.mod}` }).waitFor();
				await shootAtBothSizes(page, SHOTS, 'mod-missing');
				assert.equal(await row('default_names').count(), 0);
				assert.equal(await view.getByText('No schemes match.').count(), 0);
			} finally {
				await rename(aside, session.mod);
			}
			await view.getByRole('button', { name: 'Close window' }).click();

			// A folder and a link to nothing are left out; the other files are listed, with no error.
			await pick(page, 'Tools', 'Government names…');
			await row('outside_names').waitFor();
			await row('default_names').waitFor();
			assert.equal(await view.getByRole('alert').count(), 0);

			// The block that cannot be found: its condition shows why, and it is offered no move.
			await row('broken_names').getByRole('button', { expanded: false }).click();
			const condition = view.getByRole('region', { name: 'Condition' });
			await condition.getByRole('alert').filter({ hasText: 'No block found at path ["broken_names", "trigger"]' }).waitFor();
			for (const direction of ['up', 'down']) {
				assert.equal(await row('broken_names').getByRole('button', { name: `Move broken_names ${direction}` }).isDisabled(), true);
			}
			await shootAtBothSizes(page, SHOTS, 'condition-failed');

			// An empty name makes the scheme "scheme".
			await view.getByRole('button', { name: '＋ New scheme' }).click();
			await row('scheme').getByRole('button', { expanded: true }).waitFor();
			assert.equal(await undoLabel(page), 'Undo Create naming scheme scheme');
			await pick(page, 'Edit', 'Undo');
			await row('scheme').waitFor({ state: 'detached' });

			// A read that fails after a save shows its error above what was read before.
			await page.route('**/__rk/invoke/get_government_names', (route) =>
				route.fulfill({ status: 500, contentType: 'text/plain', body: 'Cannot read common/government_names' })
			);
			await row('outside_names').getByRole('button', { expanded: false }).click();
			await view.getByRole('textbox', { name: 'Country name at rank 2' }).fill('Outer Realm');
			await saveAndWait(page);
			await view.getByRole('alert').filter({ hasText: 'Cannot read common/government_names' }).waitFor();
			await row('outside_names').waitFor();
			await row('default_names').waitFor();
			await shootAtBothSizes(page, SHOTS, 'reload-failed');
		} finally {
			await Promise.all(files.map((file) => rm(file, { recursive: true, force: true })));
		}
	});
});
