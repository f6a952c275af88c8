// A small catalogue for the workspace's tests: the kinds they open, with the entries their rows give them but
// for the entities' searches (the editor's view row tests hold these to the rows' own).
import type { EntitySearchProvider } from './entitySearchProviders';
import { entityEntry, toolEntry, ViewCatalog, type CatalogEntry } from './viewCatalog';
import type { ViewKind } from './viewRef';

/** The workspace's tests search no project. */
const NO_SEARCH: EntitySearchProvider = { placeholder: '', load: async () => [] };

export const TEST_ENTRIES: readonly { kind: ViewKind; catalog: CatalogEntry }[] = [
	{ kind: 'country', catalog: entityEntry('Country', (v) => ('tag' in v && v.tag !== undefined ? v.tag : ''), NO_SEARCH) },
	{ kind: 'province', catalog: entityEntry('Province', (v) => `Province #${'id' in v ? v.id : ''}`, NO_SEARCH) },
	{ kind: 'events', catalog: toolEntry('Events', 'Game systems') },
	{ kind: 'rebels', catalog: toolEntry('Rebels', 'Game systems') },
	{ kind: 'scripted', catalog: toolEntry('Scripted definitions', 'Scripting') },
	{ kind: 'search', catalog: toolEntry('Search', 'Workspace', { w: 760, h: 560 }) },
	{ kind: 'edits', catalog: toolEntry('Edits', 'Workspace', { w: 380, h: 680 }, { dock: 'docked-left' }) },
	{ kind: 'new-tab', catalog: toolEntry('New tab', undefined, { w: 680, h: 520 }, { singleton: false }) }
];

export const TEST_CATALOG = new ViewCatalog(TEST_ENTRIES);
