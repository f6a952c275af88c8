// The catalogue of view kinds: label, tab caption, sizes, the window a new view gets, whether one tab of the
// kind may exist at a time, and the launcher's groups.
import type { ViewKind, ViewRef } from './viewRef';
import { mechanicsView } from './viewRef';

export interface Size {
	w: number;
	h: number;
}

export type WindowKind = 'floating' | 'docked-right' | 'docked-left';

export interface CatalogEntry {
	label: string;
	title: (view: ViewRef) => string;
	defaultSize: Size;
	minSize: Size;
	dock: WindowKind;
	singleton: boolean;
}

const ENTITY_MIN: Size = { w: 320, h: 240 };
const TOOL_MIN: Size = { w: 420, h: 300 };
const TOOL_DEFAULT: Size = { w: 900, h: 650 };

function entity(label: string, title: (view: ViewRef) => string): CatalogEntry {
	return { label, title, defaultSize: { w: 360, h: 680 }, minSize: ENTITY_MIN, dock: 'docked-right', singleton: false };
}

function tool(label: string, defaultSize: Size = TOOL_DEFAULT, overrides: Partial<CatalogEntry> = {}): CatalogEntry {
	return { label, title: () => label, defaultSize, minSize: TOOL_MIN, dock: 'floating', singleton: true, ...overrides };
}

const keyOf = (view: ViewRef) => ('key' in view ? String(view.key) : '');

export const VIEW_CATALOG: Record<ViewKind, CatalogEntry> = {
	country: entity('Country', (v) => ('tag' in v && v.tag !== undefined ? v.tag : '')),
	province: entity('Province', (v) => `Province #${'id' in v ? v.id : ''}`),
	religion: entity('Religion', keyOf),
	culture: entity('Culture', keyOf),
	'trade-node': entity('Trade node', keyOf),
	area: entity('Area', keyOf),
	region: entity('Region', keyOf),
	colonial: entity('Colonial region', keyOf),
	adjacency: entity('Adjacency', (v) => `Adjacency ${'index' in v ? v.index + 1 : ''}`),
	climate: entity('Climate', () => 'Climate'),
	decisions: tool('Decisions'),
	events: tool('Events'),
	missions: tool('Missions'),
	'government-names': tool('Government names'),
	estates: tool('Estates', { w: 920, h: 680 }),
	rebels: tool('Rebels'),
	mechanics: tool('Mechanics'),
	'color-pools': tool('Color pools'),
	empires: tool('Empires'),
	technology: tool('Technology'),
	scripted: tool('Scripted definitions'),
	'on-actions': tool('On actions'),
	localisation: tool('Localisation'),
	defines: tool('Defines'),
	problems: tool('Problems', { w: 800, h: 600 }),
	search: tool('Search', { w: 760, h: 560 }),
	'project-changes': tool('Project changes'),
	edits: tool('Edits', { w: 380, h: 680 }, { dock: 'docked-left' }),
	'new-tab': tool('New tab', { w: 680, h: 520 }, { singleton: false }),
	shortcuts: tool('Keyboard shortcuts', { w: 620, h: 520 })
};

export function isCatalogKind(kind: unknown): kind is ViewKind {
	return typeof kind === 'string' && Object.hasOwn(VIEW_CATALOG, kind);
}

export function tabCaption(view: ViewRef): string {
	return VIEW_CATALOG[view.kind].title(view);
}

/** An entry of a launcher group that is not a kind of its own. */
export interface ExtraEntry {
	label: string;
	view: ViewRef;
}

export interface CatalogGroup {
	label: string;
	kinds: ViewKind[];
	extras: ExtraEntry[];
}

export const CATALOG_GROUPS: CatalogGroup[] = [
	{
		label: 'Map entities',
		kinds: ['country', 'province', 'religion', 'culture', 'trade-node', 'area', 'region', 'colonial', 'adjacency', 'climate'],
		extras: []
	},
	{
		label: 'Game systems',
		kinds: [
			'decisions',
			'events',
			'missions',
			'government-names',
			'estates',
			'rebels',
			'mechanics',
			'color-pools',
			'empires',
			'technology'
		],
		extras: [{ label: 'Ideas', view: mechanicsView('idea_groups') }]
	},
	{ label: 'Scripting', kinds: ['scripted', 'on-actions', 'localisation', 'defines'], extras: [] },
	{ label: 'Workspace', kinds: ['edits', 'problems', 'search', 'project-changes', 'shortcuts'], extras: [] }
];
