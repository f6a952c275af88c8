// The On Actions view's records and edits: the hooks as listed, hooks created and not saved yet, the event lists
// of a hook as its block reads with the pending edits, and the changes to them.
import type { EditComposite } from '$lib/edits/EditQueue';
import type { BlockPath, TypedEdit } from '$lib/edits/typedEdit';
import { keyOf } from '$lib/kit/scriptWord';
import { numberTextOf, NUMBER_MESSAGE, WORD_MESSAGE } from '$lib/kit/typedScript';
import type { ScriptNode } from '$lib/script/scriptBlock';
import { isBlockEntry } from '../events/eventEdits';
import { fileName } from '$lib/kit/fileName';
import { fileExists, pendingTopLevelKeys, scaffoldEdit, type Scaffold } from '../newStatements';

export interface RandomEventEntry {
	weight: string;
	id: string;
}

export interface OnActionHook {
	hook: string;
	file: string;
	origin: 'base' | 'mod';
	path: BlockPath;
	eventsPath: BlockPath;
	randomEventsPath: BlockPath;
	events: string[];
	randomEvents: RandomEventEntry[];
	hasEvents: boolean;
	hasRandomEvents: boolean;
	effectCount: number;
	/** Created in this session and not saved yet. */
	pending?: boolean;
}

export const HOOKS_FILE = 'common/on_actions/zz_rktoolkit_on_actions.txt';

/** Hooks whose name holds the search text, ignoring case. */
export function filterHooks(hooks: readonly OnActionHook[], search: string): OnActionHook[] {
	const needle = search.trim().toLowerCase();
	return needle === '' ? [...hooks] : hooks.filter((hook) => hook.hook.toLowerCase().includes(needle));
}

function hookRecord(hook: string, file: string, element: string, pending: boolean): OnActionHook {
	return {
		hook,
		file,
		origin: 'mod',
		path: [element],
		eventsPath: [element, 'events'],
		randomEventsPath: [element, 'random_events'],
		events: [],
		randomEvents: [],
		hasEvents: true,
		hasRandomEvents: false,
		effectCount: 0,
		pending
	};
}

/** A hook's identity in the list: its file and its block's path element there. */
export const hookKey = (hook: OnActionHook) => `${hook.file}\u0000${hook.path[0]}`;

/**
 * Where each hook of the list stands, for the hooks whose name is listed more than once (in several files, or
 * twice in one): the file's name, and the block's place among the blocks of that key in its file when it is not
 * the first. Keyed by `hookKey`.
 */
export function repeatedHookPlaces(hooks: readonly OnActionHook[]): Map<string, string> {
	const named = new Map<string, number>();
	for (const hook of hooks) named.set(hook.hook, (named.get(hook.hook) ?? 0) + 1);
	const places = new Map<string, string>();
	for (const hook of hooks) {
		if ((named.get(hook.hook) ?? 0) < 2) continue;
		const name = fileName(hook.file);
		const element = hook.path[0] ?? '';
		const hash = element.lastIndexOf('#');
		const n = hash < 0 ? 0 : Number(element.slice(hash + 1));
		places.set(hookKey(hook), n > 0 ? `${name} · block ${n + 1}` : name);
	}
	return places;
}

/**
 * The listed hooks followed by the hooks that pending edits add to the toolkit file, each with the path it will
 * have there: the same key counted among the file's listed blocks and the pending ones before it.
 */
export function withPendingHooks(listed: readonly OnActionHook[], edits: readonly TypedEdit[]): OnActionHook[] {
	const counts = new Map<string, number>();
	for (const hook of listed) if (hook.file === HOOKS_FILE) counts.set(hook.hook, (counts.get(hook.hook) ?? 0) + 1);
	const pending = pendingTopLevelKeys(edits, HOOKS_FILE).map((name) => {
		const seen = counts.get(name) ?? 0;
		counts.set(name, seen + 1);
		return hookRecord(name, HOOKS_FILE, seen === 0 ? name : `${name}#${seen}`, true);
	});
	return [...listed, ...pending];
}

/** The hook's two lists as its blocks read with the pending edits. */
export interface HookLists {
	events: string[];
	randomEvents: RandomEventEntry[];
	hasEvents: boolean;
	hasRandomEvents: boolean;
}

const isScalarNode = (node: ScriptNode) => node.value !== null && node.value.kind !== 'block' && node.children.length === 0;

/** Whether the first entry of `key` in the hook block is a block: only then is the list there to read. */
export function hasListBlock(hookNodes: readonly ScriptNode[], key: 'events' | 'random_events'): boolean {
	return isBlockEntry(hookNodes.find((node) => node.key === key));
}

/** The listed record's lists, shown until the hook block is read. */
export function listedLists(hook: OnActionHook): HookLists {
	return { events: hook.events, randomEvents: hook.randomEvents, hasEvents: hook.hasEvents, hasRandomEvents: hook.hasRandomEvents };
}

/** From the entries of the hook block and of its two list blocks (null for a list block the hook lacks). */
export function hookLists(hookNodes: readonly ScriptNode[], eventsNodes: readonly ScriptNode[] | null, randomNodes: readonly ScriptNode[] | null): HookLists {
	const hasEvents = hasListBlock(hookNodes, 'events');
	const hasRandomEvents = hasListBlock(hookNodes, 'random_events');
	return {
		hasEvents,
		hasRandomEvents,
		events: hasEvents ? (eventsNodes ?? []).filter((node) => node.key === null && isScalarNode(node)).map((node) => node.value!.text) : [],
		randomEvents: hasRandomEvents
			? (randomNodes ?? []).filter((node) => node.key !== null && isScalarNode(node)).map((node) => ({ weight: node.key!, id: node.value!.text }))
			: []
	};
}

/** Adds an event id, with an events block first when the hook has none; the word message for a bad id. */
export function addEventComposite(hook: OnActionHook, hasEvents: boolean, idText: string): EditComposite | string | null {
	if (idText.trim() === '') return null;
	const id = keyOf(idText);
	if (id === null) return WORD_MESSAGE;
	const edits: TypedEdit[] = [];
	if (!hasEvents) edits.push({ kind: 'insertStatement', file: hook.file, blockPath: [...hook.path], statement: 'events = {\n}' });
	edits.push({ kind: 'addId', file: hook.file, listPath: [...hook.eventsPath], id });
	return { label: `Add event ${id} to ${hook.hook}`, edits };
}

export function removeEventComposite(hook: OnActionHook, id: string): EditComposite {
	return { label: `Remove event ${id} from ${hook.hook}`, edits: [{ kind: 'removeId', file: hook.file, listPath: [...hook.eventsPath], id }] };
}

/** Adds a weighted event, with a random_events block first when the hook has none. */
export function addRandomEventComposite(hook: OnActionHook, hasRandomEvents: boolean, weightText: string, idText: string): EditComposite | string | null {
	if (idText.trim() === '' || weightText.trim() === '') return null;
	const weight = numberTextOf(weightText);
	if (weight === null) return NUMBER_MESSAGE;
	const id = keyOf(idText);
	if (id === null) return WORD_MESSAGE;
	const edits: TypedEdit[] = [];
	if (!hasRandomEvents) edits.push({ kind: 'insertStatement', file: hook.file, blockPath: [...hook.path], statement: 'random_events = {\n}' });
	edits.push({ kind: 'insertStatement', file: hook.file, blockPath: [...hook.randomEventsPath], statement: `${weight} = ${id}` });
	return { label: `Add weighted event ${id} to ${hook.hook}`, edits };
}

export function removeRandomEventComposite(hook: OnActionHook, entry: RandomEventEntry): EditComposite {
	return {
		label: `Remove weighted event ${entry.id} from ${hook.hook}`,
		edits: [{ kind: 'removeStatement', file: hook.file, blockPath: [...hook.randomEventsPath], key: entry.weight, value: entry.id }]
	};
}

/** The change that creates a hook from the core's scaffold of it. */
export function createHookComposite(listed: readonly OnActionHook[], edits: readonly TypedEdit[], name: string, scaffold: Scaffold): EditComposite {
	const modFiles = listed.filter((hook) => hook.origin === 'mod').map((hook) => hook.file);
	return { label: `Create on_action ${name}`, edits: [scaffoldEdit(scaffold, fileExists(modFiles, edits, scaffold.file))] };
}
