// Throwaway: look at the views with canned answers before the core commands exist.
import { cp } from 'node:fs/promises';
import path from 'node:path';
import { startSession, stopSession, copyTestdataProject, newRecordedPage, cannedAnswer, showEditor } from './harness.mjs';
import { pick, windowNamed } from './editorPage.mjs';

const s = await startSession({
	prepareHome: async (home) => {
		const p = await copyTestdataProject(home);
		await cp('/tmp/u2-g/testdata/install', p.install, { recursive: true, force: true });
		await cp('/tmp/u2-g/testdata/mods/main_mod', p.mod, { recursive: true, force: true });
		Object.assign(globalThis, { P: p });
	}
});
const { install, mod } = globalThis.P;
const FILE = 'decisions/00_rk_decisions.txt';
const dec = (key, fields = {}) => {
	const p = ['country_decisions', key];
	return { key, file: FILE, origin: 'base', major: false, title: key, titleKey: key + '_title', descKey: key + '_desc', titleLoc: null, descLoc: null, aiWillDo: '{\n\t\tfactor = 1\n\t}', path: p, potentialPath: [...p, 'potential'], allowPath: [...p, 'allow'], effectPath: [...p, 'effect'], hasPotential: true, hasAllow: true, hasEffect: true, ...fields };
};
const MF = 'missions/00_rk_missions.txt';
const mis = (s, key, ordinal, f = {}) => {
	const p = [s, key];
	const position = f.position ?? null;
	return { key, icon: null, position, ordinal, effectivePosition: position ?? ordinal, requiredMissions: [], completedBy: null, title: key, titleKey: key + '_title', descKey: key + '_desc', titleLoc: null, descLoc: null, path: p, triggerPath: [...p, 'trigger'], effectPath: [...p, 'effect'], provincesPath: [...p, 'provinces_to_highlight'], requiredPath: [...p, 'required_missions'], hasTrigger: true, hasEffect: true, hasProvinces: false, hasRequiredBlock: true, ...f };
};
const series = [
	{ key: 'rk_swe_missions', file: MF, origin: 'base', slot: 1, generic: false, ai: true, hasCountryShield: true, hasPotential: true, path: ['rk_swe_missions'], potentialPath: ['rk_swe_missions', 'potential'], missions: [
		mis('rk_swe_missions', 'rk_swe_baltic', 1, { icon: 'mission_build_fleet', position: 1, title: 'Baltic Dominance' }),
		mis('rk_swe_missions', 'rk_swe_navy', 2, { position: 2, requiredMissions: ['rk_swe_baltic'], title: 'Build a Navy' }),
		mis('rk_swe_missions', 'rk_swe_trade', 3, { icon: 'mission_conquer_north', position: 3, requiredMissions: ['rk_swe_navy'], title: 'Trade Power' })
	] },
	{ key: 'rk_dan_missions', file: MF, origin: 'base', slot: 2, generic: false, ai: false, hasCountryShield: false, hasPotential: true, path: ['rk_dan_missions'], potentialPath: ['rk_dan_missions', 'potential'], missions: [mis('rk_dan_missions', 'rk_dan_sound', 1, { position: 1, requiredMissions: ['rk_swe_trade'] })] }
];
const { page } = await newRecordedPage({ width: 1280, height: 800 });
page.on('console', (m) => m.type() === 'error' && console.log('console', m.text()));
page.on('pageerror', (e) => console.log('pageerror', e.message));
await cannedAnswer(page, 'get_bookmarks', []);
await cannedAnswer(page, 'get_decisions', [dec('rk_found_kalmar_union', { major: true, title: 'Found the Kalmar Union' }), dec('rk_build_fleet', { title: 'Build a Fleet' })]);
await cannedAnswer(page, 'evaluate_decision', { verdicts: [{ tag: 'DAN', verdict: 'yes' }, { tag: 'SWE', verdict: 'unknown' }], unevaluated: ['rk_tree_trigger'] });
await cannedAnswer(page, 'get_mission_series', series);
await cannedAnswer(page, 'evaluate_series_potential', [{ key: 'rk_swe_missions', file: MF, yes: ['SWE'], unknown: [], unevaluated: [] }, { key: 'rk_dan_missions', file: MF, yes: [], unknown: ['SWE'], unevaluated: ['x'] }]);
await showEditor(page, s.launchUrl, { installPath: install, modPath: mod, projectName: 'Main Mod' });
await pick(page, 'Tools', 'Decisions…');
const d = windowNamed(page, 'Decisions');
await d.getByText('rk_build_fleet').waitFor();
await d.getByRole('textbox', { name: 'New decision key' }).fill('rk_first_decision');
await d.getByRole('textbox', { name: 'New decision key' }).press('Enter');
await page.waitForTimeout(800);
await page.screenshot({ path: '/tmp/u2-explore/dec1.png' });
await d.getByRole('button', { name: /rk_build_fleet/ }).click();
await page.waitForTimeout(500);
await d.locator('[data-decision="rk_build_fleet"]').getByRole('button', { name: 'Who can take this?' }).click();
await page.waitForTimeout(800);
await page.screenshot({ path: '/tmp/u2-explore/dec2.png' });
await pick(page, 'Tools', 'Missions…');
const m = windowNamed(page, 'Missions');
await m.getByRole('searchbox', { name: 'Search countries' }).fill('swe');
await m.getByRole('button', { name: /Sweden/ }).click();
await page.waitForTimeout(1200);
await page.screenshot({ path: '/tmp/u2-explore/mis1.png' });
await m.locator('[data-mission="rk_swe_navy"]').click();
await page.waitForTimeout(800);
await page.screenshot({ path: '/tmp/u2-explore/mis2.png' });
await m.getByRole('region', { name: 'Mission rk_swe_navy' }).getByRole('button', { name: 'Change…' }).click();
await page.waitForTimeout(1500);
await page.screenshot({ path: '/tmp/u2-explore/mis4.png' });
await m.getByRole('button', { name: '＋ New series' }).click();
await m.getByRole('button', { name: 'Create series' }).click();
await page.waitForTimeout(1500);
await page.screenshot({ path: '/tmp/u2-explore/mis5.png' });
await m.getByRole('button', { name: /Add a mission to rk_swe_missions on row 5/ }).click();
await m.getByRole('textbox', { name: 'Mission key' }).fill('rk_swe_more');
await m.getByRole('textbox', { name: 'Mission key' }).press('Enter');
await page.waitForTimeout(1500);
await page.screenshot({ path: '/tmp/u2-explore/mis6.png' });
await m.getByRole('button', { name: 'All series' }).click();
await page.waitForTimeout(500);
await page.screenshot({ path: '/tmp/u2-explore/mis7.png' });
await page.setViewportSize({ width: 1920, height: 1080 });
await page.waitForTimeout(500);
await page.screenshot({ path: '/tmp/u2-explore/mis3.png' });
await stopSession();
