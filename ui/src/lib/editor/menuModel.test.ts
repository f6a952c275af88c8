// Tests of the menu model: the entries in order, their enablement, the undo and redo labels and the badges.
import { describe, expect, it } from 'vitest';
import { TOOLS_MENU_ENTRIES } from '../../../tests/menuEntries.mjs';
import { buildMenus, keepsMenuOpen, type Menu, type MenuEntry, type MenuState } from './menuModel';

const clean: MenuState = {
	hasMod: true,
	dirty: false,
	saving: false,
	steamBacked: false,
	canUndo: false,
	canRedo: false,
	undoLabel: null,
	redoLabel: null,
	pendingCount: 0,
	validationHasRun: false,
	issueCounts: { errors: 0, warnings: 0 },
	tradeDetails: true,
	straits: true
};

function menu(state: Partial<MenuState>, id: string): Menu {
	const found = buildMenus({ ...clean, ...state }).find((m) => m.id === id);
	if (!found) throw new Error(`no menu ${id}`);
	return found;
}

/** Each item as its label, "—" for a separator. */
const labels = (m: Menu) => m.items.map((item) => (item.type === 'separator' ? '—' : item.label));

function entryOf(state: Partial<MenuState>, id: string, label: string): MenuEntry {
	const item = menu(state, id).items.find((i) => i.type === 'entry' && (i.label === label || i.label.startsWith(`${label} `)));
	if (!item || item.type !== 'entry') throw new Error(`no entry ${label}`);
	return item;
}

describe('the menus', () => {
	it('are File, Edit, View and Tools with their entries in order', () => {
		const menus = buildMenus(clean);
		expect(menus.map((m) => m.label)).toEqual(['File', 'Edit', 'View', 'Tools']);
		expect(menus.map(labels)).toEqual([
			[
				'Save Project',
				'Export to Game',
				'Export & Launch Game',
				'—',
				'New Project',
				'Open Project…',
				'Open Base Game',
				'Fork from Steam…',
				'—',
				'Back to Launch Screen'
			],
			['Undo', 'Redo'],
			['Fit Map', 'Zoom 100%', '—', 'Edits', 'Problems…', 'Find in Project…', 'Project Changes…', '—', 'Trade details', 'Straits/Canals'],
			TOOLS_MENU_ENTRIES
		]);
	});

	it('offer New Project as a flyout with the base game and a blank project', () => {
		const flyout = menu({}, 'file').items.find((i) => i.type === 'flyout');
		expect(flyout).toEqual({
			type: 'flyout',
			label: 'New Project',
			items: [
				{ label: 'Start from base game', command: { kind: 'project', action: 'base-game' } },
				{ label: 'Start from blank', command: { kind: 'project', action: 'blank' } }
			]
		});
	});

	it.each<{ name: string; state: Partial<MenuState>; menu: string; label: string; enabled: boolean }>([
		{ name: 'Save needs unsaved changes', state: {}, menu: 'file', label: 'Save Project', enabled: false },
		{ name: 'Save with unsaved changes', state: { dirty: true }, menu: 'file', label: 'Save Project', enabled: true },
		{ name: 'Save while saving', state: { dirty: true, saving: true }, menu: 'file', label: 'Save Project', enabled: false },
		{ name: 'Export needs a mod', state: { hasMod: false }, menu: 'file', label: 'Export to Game', enabled: false },
		{ name: 'Launch needs a mod', state: { hasMod: false }, menu: 'file', label: 'Export & Launch Game', enabled: false },
		{ name: 'Launch with a mod', state: {}, menu: 'file', label: 'Export & Launch Game', enabled: true },
		{ name: 'Open Project always', state: { hasMod: false }, menu: 'file', label: 'Open Project…', enabled: true },
		{ name: 'Open Base Game needs a mod', state: { hasMod: false }, menu: 'file', label: 'Open Base Game', enabled: false },
		{ name: 'Fork needs a Steam install', state: {}, menu: 'file', label: 'Fork from Steam…', enabled: false },
		{ name: 'Fork on a Steam install', state: { steamBacked: true }, menu: 'file', label: 'Fork from Steam…', enabled: true },
		{ name: 'Home always', state: { hasMod: false, dirty: true }, menu: 'file', label: 'Back to Launch Screen', enabled: true },
		{ name: 'Undo needs an undo step', state: {}, menu: 'edit', label: 'Undo', enabled: false },
		{ name: 'Undo with one', state: { canUndo: true }, menu: 'edit', label: 'Undo', enabled: true },
		{ name: 'Redo with one', state: { canRedo: true }, menu: 'edit', label: 'Redo', enabled: true },
		{ name: 'Project Changes needs a mod', state: { hasMod: false }, menu: 'view', label: 'Project Changes…', enabled: false },
		{ name: 'Problems always', state: { hasMod: false }, menu: 'view', label: 'Problems…', enabled: true }
	])('$name: enabled $enabled', ({ state, menu: id, label, enabled }) => {
		expect(entryOf(state, id, label).enabled).toBe(enabled);
	});

	it.each([
		{ state: {}, undo: 'Undo', redo: 'Redo' },
		{
			state: { canUndo: true, undoLabel: 'Set owner of 151', canRedo: true, redoLabel: 'Extend playable end to 1900.1.1' },
			undo: 'Undo Set owner of 151',
			redo: 'Redo Extend playable end to 1900.1.1'
		}
	])('label undo "$undo" and redo "$redo" with their shortcuts', ({ state, undo, redo }) => {
		const [undoEntry, redoEntry] = menu(state, 'edit').items as MenuEntry[];
		expect([undoEntry.label, undoEntry.shortcut, redoEntry.label, redoEntry.shortcut]).toEqual([undo, 'Ctrl+Z', redo, 'Ctrl+Y']);
	});

	it.each([
		{ steamBacked: true, title: 'Copy a subscribed Steam Workshop mod into an editable project' },
		{ steamBacked: false, title: "This installation isn't a Steam install with a Workshop folder" }
	])('titles Fork from Steam… by whether the install is Steam-backed ($steamBacked)', ({ steamBacked, title }) => {
		expect(entryOf({ steamBacked }, 'file', 'Fork from Steam…').title).toBe(title);
	});

	it.each([
		{ name: 'no badge while clean', state: {}, badge: undefined },
		{ name: 'the count of composites while dirty', state: { dirty: true, pendingCount: 3 }, badge: { text: '3', tone: 'accent' } }
	])('Edits: $name', ({ state, badge }) => {
		expect(entryOf(state, 'view', 'Edits').badge).toEqual(badge);
	});

	it.each([
		{ name: 'no badge before a run', state: { issueCounts: { errors: 2, warnings: 1 } }, badge: undefined },
		{ name: 'no badge after a clean run', state: { validationHasRun: true }, badge: undefined },
		{
			name: 'errors and warnings counted, red with an error',
			state: { validationHasRun: true, issueCounts: { errors: 2, warnings: 3 } },
			badge: { text: '5', tone: 'error' }
		},
		{
			name: 'warnings alone in the accent colour',
			state: { validationHasRun: true, issueCounts: { errors: 0, warnings: 4 } },
			badge: { text: '4', tone: 'accent' }
		}
	])('Problems…: $name', ({ state, badge }) => {
		expect(entryOf(state, 'view', 'Problems…').badge).toEqual(badge);
	});

	it.each([
		{ tradeDetails: true, straits: false },
		{ tradeDetails: false, straits: true }
	])('checks the view toggles as they are (trade details $tradeDetails, straits $straits)', (state) => {
		expect(entryOf(state, 'view', 'Trade details').checked).toBe(state.tradeDetails);
		expect(entryOf(state, 'view', 'Straits/Canals').checked).toBe(state.straits);
		expect(entryOf(state, 'view', 'Edits').checked).toBeUndefined();
	});

	it('opens the Ideas entry on the idea groups of the mechanics view', () => {
		expect(entryOf({}, 'tools', 'Ideas…').command).toEqual({ kind: 'open', view: { kind: 'mechanics', family: 'idea_groups' } });
	});

	it.each([
		[{ kind: 'toggle', key: 'straits' } as const, true],
		[{ kind: 'toggle', key: 'trade_details' } as const, true],
		[{ kind: 'problems' } as const, false],
		[{ kind: 'save' } as const, false]
	])('keeps the menu open for %o: %s', (command, kept) => {
		expect(keepsMenuOpen(command)).toBe(kept);
	});
});
