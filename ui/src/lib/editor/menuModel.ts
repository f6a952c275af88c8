// The menu bar's menus as data: every entry with its label, shortcut, tooltip, enablement, badge and check
// mark, worked out from the editor's state, and the command it stands for.
import { plainView, type ViewRef } from '$lib/workspace/viewRef';
import type { ToolsLine } from '$lib/workspace/viewRow';
import type { IssueCounts } from './validationRuns.svelte';
import { VIEW_ROWS } from './viewRows';
import type { ViewToggleKey } from './viewToggles.svelte';

export type MenuId = 'file' | 'edit' | 'view' | 'tools';

export type ProjectActionName = 'export' | 'launch' | 'base-game' | 'blank' | 'open' | 'fork' | 'home';

export type MenuCommand =
	| { kind: 'save' }
	| { kind: 'project'; action: ProjectActionName }
	| { kind: 'undo' }
	| { kind: 'redo' }
	| { kind: 'fit' }
	| { kind: 'zoom-100' }
	| { kind: 'open'; view: ViewRef }
	/** Opens the Problems view and starts the first run. */
	| { kind: 'problems' }
	| { kind: 'toggle'; key: ViewToggleKey }
	| { kind: 'dynasties' };

export interface MenuBadge {
	text: string;
	tone: 'accent' | 'error';
}

export interface MenuEntry {
	type: 'entry';
	label: string;
	command: MenuCommand;
	enabled: boolean;
	title?: string;
	shortcut?: string;
	badge?: MenuBadge;
	/** A toggle's state, shown as a check mark; absent for an entry that is no toggle. */
	checked?: boolean;
	/** Drawn like a toggle entry without being one. */
	toggleLook?: boolean;
}

export interface MenuFlyout {
	type: 'flyout';
	label: string;
	items: { label: string; command: MenuCommand }[];
}

export type MenuItem = MenuEntry | MenuFlyout | { type: 'separator' };

export interface Menu {
	id: MenuId;
	label: string;
	items: MenuItem[];
}

/** What the menus show depends on. */
export interface MenuState {
	hasMod: boolean;
	dirty: boolean;
	saving: boolean;
	steamBacked: boolean;
	canUndo: boolean;
	canRedo: boolean;
	undoLabel: string | null;
	redoLabel: string | null;
	/** The number of composites in the queue. */
	pendingCount: number;
	validationHasRun: boolean;
	issueCounts: IssueCounts;
	tradeDetails: boolean;
	straits: boolean;
}

const separator: MenuItem = { type: 'separator' };

function entry(label: string, command: MenuCommand, enabled: boolean, extra: Partial<MenuEntry> = {}): MenuEntry {
	return { type: 'entry', label, command, enabled, ...extra };
}

const project = (action: ProjectActionName): MenuCommand => ({ kind: 'project', action });
const openView = (view: ViewRef): MenuCommand => ({ kind: 'open', view });

const withLabel = (word: string, label: string | null) => (label ? `${word} ${label}` : word);

/** Shown once a run has finished and found errors or warnings; red when any is an error. */
export function problemsBadge(hasRun: boolean, counts: IssueCounts): MenuBadge | undefined {
	const total = counts.errors + counts.warnings;
	if (!hasRun || total === 0) return undefined;
	return { text: String(total), tone: counts.errors > 0 ? 'error' : 'accent' };
}

function fileMenu(state: MenuState): Menu {
	return {
		id: 'file',
		label: 'File',
		items: [
			entry('Save Project', { kind: 'save' }, state.dirty && !state.saving, { shortcut: 'Ctrl+S' }),
			entry('Export to Game', project('export'), state.hasMod),
			entry('Export & Launch Game', project('launch'), state.hasMod, {
				title: 'Register the mod in dlc_load.json and launch RK4 with it active'
			}),
			separator,
			{
				type: 'flyout',
				label: 'New Project',
				items: [
					{ label: 'Start from base game', command: project('base-game') },
					{ label: 'Start from blank', command: project('blank') }
				]
			},
			entry('Open Project…', project('open'), true),
			entry('Open Base Game', project('base-game'), state.hasMod),
			entry('Fork from Steam…', project('fork'), state.steamBacked, {
				title: state.steamBacked
					? 'Copy a subscribed Steam Workshop mod into an editable project'
					: "This installation isn't a Steam install with a Workshop folder"
			}),
			separator,
			entry('Back to Launch Screen', project('home'), true)
		]
	};
}

function editMenu(state: MenuState): Menu {
	return {
		id: 'edit',
		label: 'Edit',
		items: [
			entry(withLabel('Undo', state.undoLabel), { kind: 'undo' }, state.canUndo, { shortcut: 'Ctrl+Z' }),
			entry(withLabel('Redo', state.redoLabel), { kind: 'redo' }, state.canRedo, { shortcut: 'Ctrl+Y' })
		]
	};
}

function viewMenu(state: MenuState): Menu {
	return {
		id: 'view',
		label: 'View',
		items: [
			entry('Fit Map', { kind: 'fit' }, true),
			entry('Zoom 100%', { kind: 'zoom-100' }, true),
			separator,
			entry('Edits', openView(plainView('edits')), true, {
				title: 'Show the pending edit queue (undo units) with jump / revert actions',
				toggleLook: true,
				badge: state.dirty ? { text: String(state.pendingCount), tone: 'accent' } : undefined
			}),
			entry('Problems…', { kind: 'problems' }, true, {
				title: 'Validate the whole project across every domain',
				badge: problemsBadge(state.validationHasRun, state.issueCounts)
			}),
			entry('Find in Project…', openView(plainView('search')), true, {
				title: 'Search every script and localisation file in the project',
				shortcut: 'Ctrl+Shift+F'
			}),
			entry('Project Changes…', openView(plainView('project-changes')), state.hasMod, {
				title: 'Browse the whole mod vs the base game (added / shadowed / hidden files)'
			}),
			separator,
			entry('Trade details', { kind: 'toggle', key: 'trade_details' }, true, {
				title: 'Show center-of-trade icons and trade-modifier badges in Trade Nodes mode',
				checked: state.tradeDetails
			}),
			entry('Straits/Canals', { kind: 'toggle', key: 'straits' }, true, {
				title: 'Draw strait, canal, and land adjacency links in Provinces mode',
				checked: state.straits
			})
		]
	};
}

/** The rows' lines of a section of the Tools menu, in their places. */
function toolsLines(section: ToolsLine['section']): MenuItem[] {
	return VIEW_ROWS.flatMap((row) => row.menu ?? [])
		.filter((line) => line.section === section)
		.sort((a, b) => a.place - b.place)
		.map((line) => entry(line.label, openView(line.view), true, line.title ? { title: line.title } : {}));
}

function toolsMenu(): Menu {
	return {
		id: 'tools',
		label: 'Tools',
		items: [...toolsLines('systems'), entry('Dynasties…', { kind: 'dynasties' }, true), separator, ...toolsLines('scripting')]
	};
}

/** The four menus, left to right. */
export function buildMenus(state: MenuState): Menu[] {
	return [fileMenu(state), editMenu(state), viewMenu(state), toolsMenu()];
}

/** Every entry except the two view toggles closes the menu before it acts. */
export function keepsMenuOpen(command: MenuCommand): boolean {
	return command.kind === 'toggle';
}
