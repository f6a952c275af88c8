// Browser tests that a value typed key by key is the value saved, in every kind of field of every editor, against
// rk-diverar-serve on a copy of testdata (with the mechanics editor's fixture objects): each case types a
// multi-character text into one field as a user does, checks the field kept its focus and shows the whole text,
// finds the text in the pending edits the save sends, and reads it back from the saved file.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { chip, openEntityWindow, openTool, saveAndWait } from './editorPage.mjs';
import { mapPointOnPage, showMapEditor, showMapMode } from './mapPage.mjs';
import { cannedAnswer, shootAtBothSizes, showEditor, testdataSessionForTests } from './harness.mjs';
import { writeEditorFixture } from './mechanicEditorFixture.mjs';

const SHOTS = '/tmp/rk-typed-values-shots';

const session = testdataSessionForTests({ shots: SHOTS, prepareProject: ({ mod }) => writeEditorFixture(mod) });

const KALMAR = 3;

/** The Kalmar view on one of its tabs. */
async function kalmarTab(page, tabName) {
	const view = await openEntityWindow(page, { kind: 'Province', query: 'Kalmar', item: 'Kalmar', caption: `Province #${KALMAR}` });
	await view.getByRole('heading', { name: /^Kalmar/ }).waitFor();
	await view.getByRole('tab', { name: tabName, exact: true }).click();
	return view;
}

/** An expanded row of a province object list, by its data attribute and key. */
async function provinceObject(page, tabName, region, attribute, key) {
	const section = (await kalmarTab(page, tabName)).getByRole('region', { name: region });
	await section.locator(`li[data-${attribute}="${key}"] > button`).click();
	return section.locator(`li[data-${attribute}="${key}"] [data-${attribute}="${key}"]`);
}

/** The mechanics editor on the object `key` of `family`. */
async function mechanicObject(page, family, key) {
	const view = await openTool(page, 'Mechanics…', 'Mechanics');
	await view.getByRole('combobox', { name: 'Mechanics family' }).selectOption(family);
	await view.getByRole('searchbox', { name: 'Search mechanics' }).fill(key);
	await view.locator('[aria-expanded]').and(page.getByRole('button', { name: new RegExp(`\\b${key}\\b`) })).click();
	const editor = view.locator(`[data-mechanic="${key}"] .mechanic-object-editor`);
	await editor.waitFor();
	return editor;
}

const mercenary = (page) => provinceObject(page, 'Military & Unrest', 'Mercenaries', 'company', 'merc_kalmar_guard');
const castle = (page) => provinceObject(page, 'Monuments', 'Great Projects', 'project', 'kalmar_castle');
const disaster = (page) => mechanicObject(page, 'disasters', 'rk_peasant_unrest');
const milTech = (page) => technology(page, 'MIL');
const defines = (page) => openTool(page, 'Defines…', 'Defines');

async function estateNobles(page) {
	const view = await openTool(page, 'Estates…', 'Estates');
	await view.locator('#est-row-estate_nobles').click();
	await view.locator('#est-name-estate_nobles').waitFor();
	return view;
}

async function modRebels(page) {
	const view = await openTool(page, 'Rebels…', 'Rebels');
	await view.locator('[aria-expanded]').and(page.getByRole('button', { name: /\bmod_rebels\b/ })).click();
	return view.locator('[data-faction="mod_rebels"]');
}

/** The Technology view on one of its tabs; on a tech table, its level 1 open. */
async function technology(page, tabName) {
	const view = await openTool(page, 'Technology…', 'Technology');
	await view.getByRole('tab', { name: tabName, exact: true }).click();
	if (tabName === 'MIL') await view.getByRole('button', { name: /^Tech 1\b/ }).click();
	if (tabName === 'Units') await view.locator('#unit-row-western_medieval_infantry').click();
	return view;
}

async function defaultNames(page) {
	const view = await openTool(page, 'Government names…', 'Government names');
	await view.locator('#gov-scheme-default_names').getByRole('button', { expanded: false }).click();
	return view;
}

async function countryView(page, tabName) {
	const view = await openEntityWindow(page, { kind: 'Country', query: 'SWE', item: 'Sweden', caption: 'SWE' });
	await view.getByRole('heading', { name: /SWE/ }).waitFor();
	if (tabName) await view.getByRole('tab', { name: tabName }).click();
	return view;
}

async function swedenGuaranteeDates(page) {
	const diplomacy = (await countryView(page, 'Diplomacy')).getByRole('region', { name: 'Diplomacy' });
	const guarantee = diplomacy.locator('details').filter({ hasText: 'Guarantees given' }).getByRole('listitem', { name: 'Relation with NOR' });
	await guarantee.getByRole('button', { name: 'Edit dates' }).click();
	return guarantee;
}

/** The Empires view's HRE reforms, with a reform made there open. */
async function newReform(page) {
	const view = await openTool(page, 'Empires…', 'Empires');
	await view.getByRole('tab', { name: 'Reforms', exact: true }).click();
	const reforms = view.getByRole('region', { name: 'Imperial reforms' });
	const name = reforms.getByRole('textbox', { name: 'New reform name' });
	await name.fill('Typed Reform');
	await name.press('Enter');
	return reforms.locator('[data-reform="typed_reform"]');
}

async function newIncidentOption(page) {
	const view = await openTool(page, 'Empires…', 'Empires');
	await view.getByRole('tab', { name: 'Incidents', exact: true }).click();
	const incidents = view.getByRole('region', { name: 'Imperial incidents' });
	await incidents.getByPlaceholder('New name…').fill('Typed Dispute');
	await incidents.getByRole('button', { name: '＋ New incident' }).click();
	const option = incidents.getByRole('region', { name: 'AI option weights' }).getByRole('region', { name: '1 trigger' });
	await option.getByRole('button', { name: /option 1/ }).click();
	return option;
}

/** Clicks the centre of map pixel [x, y]. */
async function clickPixel(page, [x, y]) {
	const point = await mapPointOnPage(page, x, y);
	await page.mouse.click(point.x, point.y);
}

async function wineEditor(page) {
	await showMapMode(page, 'Trade Goods', 'trade_goods');
	const panel = page.locator('.mode-panel[data-mode="trade_goods"]');
	await panel.locator('.good[data-key="wine"]').getByRole('button', { name: 'Edit' }).click();
	return panel.locator('.editor[data-good="wine"]');
}

// Non-border pixels of Uppsala (1), in baltic_sea, and of Stockholm (2), in colonial_baltic.
const UPPSALA = [3, 3];
const STOCKHOLM = [6, 4];

async function balticNode(page) {
	await showMapMode(page, 'Trade Nodes', 'trade_nodes');
	await clickPixel(page, UPPSALA);
	return page.locator('[data-trade-node="baltic_sea"]');
}

async function balticColony(page) {
	await showMapMode(page, 'Colonial Regions', 'colonial_regions');
	await clickPixel(page, STOCKHOLM);
	return page.locator('[data-colonial="colonial_baltic"]');
}

async function buildFleetDecision(page) {
	const view = await openTool(page, 'Decisions…', 'Decisions');
	await view.getByRole('button', { name: /rk_build_fleet/ }).click();
	return view.locator('[data-decision="rk_build_fleet"]');
}

async function firstTestEvent(page) {
	const view = await openTool(page, 'Events…', 'Events');
	await view.locator('[data-event-id="rk_test.1"]').click();
	return view.getByRole('article', { name: 'Event rk_test.1' });
}

async function calendarEditor(page) {
	await chip(page).click();
	await page.getByRole('button', { name: '⚙ Edit calendar…' }).click();
	return page;
}

async function scandinaviaRegion(page) {
	await showMapMode(page, 'Regions', 'regions');
	await clickPixel(page, UPPSALA);
	return page.locator('[data-region="scandinavia_region"]');
}

const POOL_FILE = 'common/custom_country_colors/00_custom_country_colors.txt';

async function colorPool(page) {
	const view = await openTool(page, 'Color Pools…', 'Color pools');
	return view.getByRole('region', { name: POOL_FILE });
}

const textbox = (name) => (scope) => scope.getByRole('textbox', { name, exact: true });
const spinbutton = (name) => (scope) => scope.getByRole('spinbutton', { name, exact: true });
const combobox = (name) => (scope) => scope.getByRole('combobox', { name, exact: true });

/**
 * The cases, in runs of one view: `scope(page)` opens the view and answers the part of it holding the field, `field(scope)` the field,
 * `typed` what the user types into it over its old text (a select is given the option by type-ahead),
 * `commit` the key that ends the edit of a field that takes its value on change or on Enter, `saved` what the
 * saved files under `file` then hold. `map` cases need the provinces map ready first; `shot` names the
 * screenshots taken with the text typed.
 */
const CASES = [
	{ name: 'province panel: a mercenary company’s name', shot: 'mercenary-name', scope: mercenary, field: textbox('Name'), typed: ' Elite Guard', file: 'localisation', saved: /merc_kalmar_guard:\d* " Elite Guard"/ },
	{ name: 'province panel: a mercenary company’s number', scope: mercenary, field: spinbutton('cost_modifier'), typed: '0.9', file: 'common/mercenary_companies', saved: /cost_modifier = 0\.9\n/ },
	{ name: 'province panel: a mercenary company’s sprites', scope: mercenary, field: textbox('Sprites'), typed: 'westerngfx_sprite_pack', file: 'common/mercenary_companies', saved: /sprites = \{ westerngfx_sprite_pack \}/ },
	{
		name: 'province panel: a mercenary company’s modifier value',
		scope: mercenary,
		field: (scope) => scope.getByRole('region', { name: 'Modifier', exact: true }).getByRole('textbox', { name: 'Land morale value' }),
		typed: '7.5',
		pending: '0.075',
		file: 'common/mercenary_companies',
		saved: /land_morale = 0\.075\b/
	},
	{ name: 'province panel: a great project’s number', shot: 'great-project', scope: castle, field: spinbutton('build_cost'), typed: '2600', file: 'common/great_projects', saved: /build_cost = 2600\n/ },
	{
		name: 'province panel: an owner typed into the history row',
		scope: async (page) => {
			const view = await kalmarTab(page, 'Overview');
			await view.getByRole('button', { name: 'Edit Owner' }).click();
			return view;
		},
		field: textbox('Owner tag'),
		typed: 'NOR',
		commit: 'Enter',
		file: 'history/provinces',
		saved: /owner = NOR\n/
	},
	{
		name: 'country panel: a capital typed into the history row',
		scope: async (page) => {
			const view = await countryView(page, 'Country');
			await view.getByRole('button', { name: 'Edit Capital' }).click();
			return view;
		},
		field: textbox('Capital'),
		typed: '12',
		commit: 'Enter',
		file: 'history/countries',
		saved: /capital = 12\n/
	},
	{ name: 'diplomacy: a relation’s end year', scope: swedenGuaranteeDates, field: (scope) => scope.getByRole('spinbutton', { name: 'Year' }).nth(1), typed: '1600', then: async (scope) => scope.getByRole('button', { name: 'Apply' }).click(), file: 'history/diplomacy', saved: /end_date = 1600\./ },
	{ name: 'mechanics: an object’s name', scope: disaster, field: textbox('Name'), typed: 'Peasant Uprising', file: 'localisation', saved: /rk_peasant_unrest:\d* "Peasant Uprising"/ },
	{ name: 'mechanics: an object’s text', scope: disaster, field: textbox('on_start'), typed: 'my_event.55', file: 'common/disasters', saved: /on_start = "?my_event\.55"?\n/ },
	{
		name: 'mechanics: an object’s modifier value',
		scope: disaster,
		field: (scope) => scope.getByRole('region', { name: 'modifier', exact: true }).getByRole('spinbutton', { name: 'Global unrest value' }),
		typed: '3.5',
		file: 'common/disasters',
		saved: /global_unrest = 3\.5\b/
	},
	{ name: 'mechanics: an object’s colour channel', scope: (page) => mechanicObject(page, 'holy_orders', 'test_order'), field: spinbutton('Red'), typed: '120', file: 'common/holy_orders', saved: /color = \{ 120 / },
	{
		name: 'mechanics: a new own modifier row’s key',
		scope: (page) => mechanicObject(page, 'static_modifiers', 'test_static'),
		field: (scope) => scope.getByRole('region', { name: 'Modifiers', exact: true }).getByRole('textbox', { name: 'New modifier key' }),
		typed: 'global_tax_modifier',
		then: (scope) => scope.getByRole('form', { name: 'New modifier' }).getByRole('button', { name: '＋ add' }).click(),
		file: 'common/static_modifiers',
		saved: /global_tax_modifier = 0\b/
	},
	{
		name: 'mechanics: a new sub-entry’s key',
		scope: (page) => mechanicObject(page, 'ages', 'age_of_tests'),
		field: (scope) => scope.getByRole('textbox', { name: 'New abilities key' }),
		typed: 'ab_typed_key',
		then: (scope) => scope.getByRole('form', { name: 'New abilities entry' }).getByRole('button', { name: '＋ add' }).click(),
		file: 'common/ages',
		saved: /ab_typed_key = \{/
	},
	{ name: 'estates: an estate’s name', scope: estateNobles, field: textbox('Name'), typed: 'Estate Nobility', file: 'localisation', saved: /estate_nobles:\d* "Estate Nobility"/ },
	{ name: 'estates: an estate’s number', shot: 'estate', scope: estateNobles, field: spinbutton('base_influence'), typed: '12.5', file: 'common/estates', saved: /base_influence = 12\.5\n/ },
	{ name: 'estates: an estate’s colour channel', scope: estateNobles, field: spinbutton('Green'), typed: '45', file: 'common/estates', saved: /color = \{ 150 45 40 \}/ },
	{ name: 'estates: an estate’s modifier value', scope: estateNobles, field: textbox('Global manpower modifier value'), typed: '2.5', pending: '0.025', file: 'common/estates', saved: /global_manpower_modifier = 0\.025\b/ },
	{ name: 'rebels: a faction’s name', scope: modRebels, field: textbox('Name'), typed: 'Mod Rebels', file: 'localisation', saved: /mod_rebels_name:\d* "Mod Rebels"/ },
	{ name: 'rebels: a faction’s number', scope: modRebels, field: spinbutton('morale'), typed: '1.25', file: 'common/rebel_types', saved: /morale = 1\.25\b/ },
	{ name: 'rebels: a faction’s text', scope: modRebels, field: textbox('demands_description'), typed: 'mod_rebels_demands', file: 'common/rebel_types', saved: /demands_description = "?mod_rebels_demands"?[\s}]/ },
	{ name: 'rebels: a faction’s choice', scope: modRebels, field: combobox('area'), typed: 'nation', file: 'common/rebel_types', saved: /area = nation\b/ },
	{ name: 'technology: a level’s name', scope: milTech, field: textbox('Name'), typed: 'Crossbow Men', file: 'localisation', saved: /mil_tech_cs_1_name:\d* "Crossbow Men"/ },
	{ name: 'technology: a level’s flavour', scope: milTech, field: (scope) => scope.getByRole('textbox', { name: 'Flavor' }), typed: 'Bolts and bows', file: 'localisation', saved: /mil_tech_cs_1_desc:\d* "Bolts and bows"/ },
	{ name: 'technology: a level’s year', shot: 'technology', scope: milTech, field: spinbutton('Year'), typed: '1410', file: 'common/technologies', saved: /year = 1410\n/ },
	{ name: 'technology: a level’s modifier', scope: milTech, field: spinbutton('infantry_fire'), typed: '0.45', file: 'common/technologies', saved: /infantry_fire = 0\.45\n/ },
	{ name: 'technology: a tech group’s number', scope: (page) => technology(page, 'Tech Groups'), field: spinbutton('start_level of eastern'), typed: '12', file: 'common/technology.txt', saved: /start_level = 12\b/ },
	{ name: 'units: a unit’s pips', scope: (page) => technology(page, 'Units'), field: spinbutton('offensive_shock'), typed: '12', file: 'common/units', saved: /offensive_shock = 12\n/ },
	{ name: 'government names: a title', shot: 'government-names', scope: defaultNames, field: textbox('Country name at rank 1'), typed: 'Default Grand Duchy', file: 'localisation', saved: /"Default Grand Duchy"/ },
	{ name: 'empires: a reform’s name', scope: newReform, field: textbox('Name'), typed: 'The Typed Reform', file: 'localisation', saved: /typed_reform:\d* "The Typed Reform"/ },
	{ name: 'empires: an incident option’s weight', scope: newIncidentOption, field: textbox('factor value'), typed: '3.75', file: 'common/imperial_incidents', saved: /factor = 3\.75\n/ },
	{ name: 'defines: a text', scope: defines, field: textbox('Value of NDefines.NGame.END_DATE'), typed: '1830.1.1', file: 'common/defines', saved: /END_DATE = "1830\.1\.1"/ },
	{ name: 'defines: a number', scope: defines, field: spinbutton('Value of NDefines.NGame.MAX_ROWS'), typed: '125', file: 'common/defines', saved: /MAX_ROWS = 125\n/ },
	{ name: 'localisation: a text', scope: (page) => openTool(page, 'Localisation…', 'Localisation'), field: textbox('Text of mod_only'), typed: 'Only here now', file: 'localisation', saved: /mod_only:\d* "Only here now"/ },
	{ name: 'decisions: a decision’s title', scope: buildFleetDecision, field: textbox('Title'), typed: 'Build a Great Fleet', file: 'localisation', saved: /rk_build_fleet_title:\d* "Build a Great Fleet"/ },
	{ name: 'events: an event’s title', scope: firstTestEvent, field: textbox('Title'), typed: 'A Test of Steel', file: 'localisation', saved: /rk_test\.1\.t:\d* "A Test of Steel"/ },
	{ name: 'calendar: a month’s name', scope: calendarEditor, field: (scope) => scope.getByLabel('March', { exact: true }), typed: 'Martius', file: 'localisation', saved: /"Martius"/ },
	{ name: 'regions: a region’s name', map: true, scope: scandinaviaRegion, field: textbox('Name'), typed: 'Svealand', file: 'localisation', saved: /scandinavia_region:\d* "Svealand"/ },
	{ name: 'colour pools: a number', scope: colorPool, field: spinbutton('flag_symbols'), typed: '115', file: POOL_FILE, saved: /flag_symbols = 115\n/ },
	{
		name: 'colour pools: a colour’s hex',
		scope: colorPool,
		field: async (scope) => {
			await scope.getByRole('group', { name: `${POOL_FILE} color`, exact: true }).getByRole('button', { name: 'Edit color' }).nth(1).click();
			return scope.page().getByRole('textbox', { name: 'Hex' });
		},
		typed: '#0a141e',
		commit: 'Enter',
		pending: '10 20 30',
		file: POOL_FILE,
		saved: /color = \{ 10 20 30 \}/
	},
	{ name: 'trade goods: a base price', map: true, scope: wineEditor, field: textbox('Base price'), typed: '3.25', file: 'common/prices', saved: /base_price = 3\.25\n/ },
	{ name: 'trade nodes: a node’s name', map: true, scope: balticNode, field: textbox('Name'), typed: 'Baltic Trade', file: 'localisation', saved: /"Baltic Trade"/ },
	{ name: 'colonial regions: a region’s name', map: true, scope: balticColony, field: textbox('Name'), typed: 'Baltic Shore', file: 'localisation', saved: /"Baltic Shore"/ },
	{ name: 'colonial regions: a region’s number', map: true, scope: balticColony, field: spinbutton('Native size'), typed: '12', file: 'common/colonial_regions', saved: /native_size = 12\n/ }
];

/** The saved text of a file of the mod, or of every file of a folder of it, joined. */
async function savedText(written, file) {
	const files = written.filter((rel) => rel === file || rel.startsWith(`${file}/`));
	assert.ok(files.length > 0, `the save wrote nothing under ${file}: ${written.join(', ')}`);
	return (await Promise.all(files.map((rel) => readFile(path.join(session.mod, rel), 'utf8')))).join('\n');
}

/** Types `text` into the field key by key over its old text; the field keeps its focus and shows all of it. */
async function typeKeyByKey(page, field, text) {
	const element = await field.elementHandle();
	if ((await element.evaluate((input) => input.tagName)) === 'SELECT') {
		await field.focus();
	} else {
		await field.click();
		await field.press('Control+a');
	}
	await page.keyboard.type(text);
	const [connected, focused, value] = await element.evaluate((input) => [input.isConnected, input === document.activeElement, input.value]);
	assert.deepEqual({ connected, focused, value }, { connected: true, focused: true, value: text }, 'the field stays, focused, with the whole text');
}

/** The cases in runs of one view: consecutive cases of one `scope` are typed one after the other and saved once. */
function byView(cases) {
	const runs = [];
	for (const c of cases) {
		if (runs.at(-1)?.[0].scope === c.scope) runs.at(-1).push(c);
		else runs.push([c]);
	}
	return runs;
}

describe('a typed value is the value saved', { timeout: 300000 }, () => {
	for (const run of byView(CASES)) {
		test(run.map((c) => c.name).join('; '), async () => {
			const { page } = await session.newPage({ width: 1280, height: 800 });
			await cannedAnswer(page, 'get_bookmarks', []);
			if (run[0].map) await showMapEditor(page, session.launchUrl, session);
			else await showEditor(page, session.launchUrl, session.project);
			const scope = await run[0].scope(page);
			for (const c of run) {
				await typeKeyByKey(page, await c.field(scope), c.typed);
				if (c.shot) await shootAtBothSizes(page, SHOTS, c.shot);
				if (c.commit) await page.keyboard.press(c.commit);
				await c.then?.(scope);
			}

			const answered = page.waitForResponse((response) => response.url().endsWith('/__rk/invoke/save_project'));
			await saveAndWait(page).catch(async (error) => {
				// What the page said about the save, for a save that did not finish.
				const alerts = await page.getByRole('alert').allInnerTexts();
				throw new Error(`${error.message}\nalerts on the page: ${JSON.stringify(alerts)}`);
			});
			const response = await answered;
			const pending = JSON.stringify(response.request().postDataJSON().edits);
			const files = await response.json();
			for (const c of run) {
				const value = c.pending ?? c.typed;
				assert.ok(pending.includes(JSON.stringify(value).slice(1, -1)), `${c.name}: the pending edits hold ${value}: ${pending}`);
				assert.match(await savedText(files, c.file), c.saved, c.name);
			}
		});
	}
});
