// The edits of the Events view: a new event (its number, text, file and localisation) and each change the event
// editor makes to a flag, the picture, the blocks and the options. Positions (option#k) come from the event block
// as read with the pending edits, so that a second change in one block before a save hits the entry chosen.
import type { EditComposite } from '$lib/edits/EditQueue';
import type { BlockPath, TypedEdit } from '$lib/edits/typedEdit';
import { firstNode } from '$lib/script/blockEntries';
import { isValidObjectKey } from '$lib/script/objectKeys';
import type { ScriptNode } from '$lib/script/scriptBlock';
import { fileExists } from '../newStatements';
import type { EventKind, EventRow, GameEvent } from './eventRecords';

export const EVENTS_FILE = 'events/zz_rktoolkit_events.txt';
export const DEFAULT_NAMESPACE = 'rktoolkit';
export const NEW_EVENT_PICTURE = 'ECONOMY_eventPicture';
export const NAMESPACE_MESSAGE = 'Namespace: lowercase letters, digits and underscores (start with a letter).';

/** The message for a namespace that a new event cannot take, or null. */
export function namespaceError(namespace: string): string | null {
	return isValidObjectKey(namespace.trim()) ? null : NAMESPACE_MESSAGE;
}

/** One more than the highest number of the namespace among the listed events (saved and unsaved); 1 when none. */
export function nextEventNumber(events: readonly EventRow[], namespace: string): number {
	let highest = 0;
	for (const event of events) if (event.namespace === namespace && event.number !== null && event.number > highest) highest = event.number;
	return highest + 1;
}

const blockKey = (kind: EventKind) => (kind === 'country' ? 'country_event' : 'province_event');

/** The text of a new event block. */
export function newEventText(kind: EventKind, id: string): string {
	return [
		`${blockKey(kind)} = {`,
		`\tid = ${id}`,
		`\ttitle = "${id}.t"`,
		`\tdesc = "${id}.d"`,
		`\tpicture = ${NEW_EVENT_PICTURE}`,
		`\tis_triggered_only = yes`,
		'',
		'\toption = {',
		`\t\tname = "${id}.a"`,
		'\t}',
		'}'
	].join('\n');
}

/** The path element of a block keyed `key` appended after the listed blocks of one file. */
function nextElement(taken: readonly BlockPath[], key: string): string {
	let next = 0;
	for (const path of taken) {
		const element = path[0] ?? '';
		if (element === key) next = Math.max(next, 1);
		else if (element.startsWith(`${key}#`)) next = Math.max(next, Number(element.slice(key.length + 1)) + 1);
	}
	return next === 0 ? key : `${key}#${next}`;
}

export interface NewEvent {
	composite: EditComposite;
	event: GameEvent;
}

/** A new event of the namespace, or the namespace message; `listed` holds saved and unsaved events. */
export function createEvent(listed: readonly EventRow[], edits: readonly TypedEdit[], namespaceText: string, kind: EventKind): NewEvent | string {
	const namespace = namespaceText.trim();
	const refused = namespaceError(namespace);
	if (refused !== null) return refused;
	const number = nextEventNumber(listed, namespace);
	const id = `${namespace}.${number}`;
	const text = newEventText(kind, id);
	const inFile = listed.filter((event) => event.file === EVENTS_FILE);
	const fileEdits: TypedEdit[] = [];
	if (fileExists(inFile.map((event) => event.file), edits, EVENTS_FILE)) {
		if (!inFile.some((event) => event.namespace === namespace)) {
			fileEdits.push({ kind: 'insertStatement', file: EVENTS_FILE, blockPath: [], statement: `namespace = ${namespace}` });
		}
		fileEdits.push({ kind: 'insertStatement', file: EVENTS_FILE, blockPath: [], statement: text });
	} else {
		fileEdits.push({ kind: 'createFile', file: EVENTS_FILE, text: `namespace = ${namespace}\n\n${text}\n` });
	}
	const titleKey = `${id}.t`;
	const descKey = `${id}.d`;
	const optionKey = `${id}.a`;
	const composite: EditComposite = {
		label: `Create event ${id}`,
		edits: [
			...fileEdits,
			{ kind: 'locOverride', key: titleKey, value: 'New Event' },
			{ kind: 'locOverride', key: descKey, value: '' },
			{ kind: 'locOverride', key: optionKey, value: 'Option A' }
		]
	};
	const element = nextElement(
		inFile.map((event) => event.path),
		blockKey(kind)
	);
	const path = [element];
	const event: GameEvent = {
		id,
		namespace,
		number,
		file: EVENTS_FILE,
		origin: 'mod',
		kind,
		isTriggeredOnly: true,
		fireOnlyOnce: false,
		hidden: false,
		major: false,
		titleKey,
		descKey,
		title: 'New Event',
		titleLoc: 'New Event',
		descLoc: '',
		picture: NEW_EVENT_PICTURE,
		mtthBaseUnit: null,
		mtthBaseValue: null,
		mtthModifierCount: 0,
		options: [{ nameKey: optionKey, nameLoc: 'Option A', path: [element, 'option'] }],
		path,
		triggerPath: [element, 'trigger'],
		mtthPath: [element, 'mean_time_to_happen'],
		hasTrigger: false,
		hasMtth: false,
		pending: true
	};
	return { composite, event };
}

/** Whether an entry's value is a block, the only form of an option, a modifier or an event list. */
export function isBlockEntry(node: ScriptNode | undefined): boolean {
	return node !== undefined && (node.nodeType === 'group' || node.value?.kind === 'block');
}

export const EVENT_FLAGS = ['is_triggered_only', 'fire_only_once', 'hidden', 'major'] as const;
export type EventFlag = (typeof EVENT_FLAGS)[number];

/** Sets or inserts one scalar statement of the event block. */
function setOrInsert(file: string, eventPath: BlockPath, nodes: readonly ScriptNode[], key: string, value: string): TypedEdit {
	return firstNode(nodes, key)
		? { kind: 'setScalar', file, path: [...eventPath, key], value, quoted: false }
		: { kind: 'insertStatement', file, blockPath: [...eventPath], statement: `${key} = ${value}` };
}

/** Turns a flag to `on`. */
export function flagComposite(file: string, eventPath: BlockPath, nodes: readonly ScriptNode[], flag: string, on: boolean): EditComposite {
	return { label: `${on ? 'Set' : 'Unset'} ${flag}`, edits: [setOrInsert(file, eventPath, nodes, flag, on ? 'yes' : 'no')] };
}

export function pictureComposite(file: string, eventPath: BlockPath, nodes: readonly ScriptNode[], name: string): EditComposite {
	return { label: 'Set event picture', edits: [setOrInsert(file, eventPath, nodes, 'picture', name)] };
}

export function addTriggerComposite(file: string, eventPath: BlockPath): EditComposite {
	return { label: 'Add trigger block', edits: [{ kind: 'insertStatement', file, blockPath: [...eventPath], statement: 'trigger = {\n}' }] };
}

export function addMtthComposite(file: string, eventPath: BlockPath): EditComposite {
	return {
		label: 'Add MTTH block',
		edits: [{ kind: 'insertStatement', file, blockPath: [...eventPath], statement: 'mean_time_to_happen = {\n\t\tdays = 1\n\t}' }]
	};
}

export function addOptionComposite(file: string, eventPath: BlockPath, id: string): EditComposite {
	return {
		label: 'Add option',
		edits: [{ kind: 'insertStatement', file, blockPath: [...eventPath], statement: `option = {\n\t\tname = "${id}.opt"\n\t}` }]
	};
}

/** The event's option blocks as read, in order. */
export function optionNodes(nodes: readonly ScriptNode[]): ScriptNode[] {
	return nodes.filter((node) => node.key === 'option' && isBlockEntry(node));
}

const lastElement = (node: ScriptNode) => node.path.at(-1) ?? 'option';

export function removeOptionComposite(file: string, eventPath: BlockPath, option: ScriptNode): EditComposite {
	return { label: 'Remove option', edits: [{ kind: 'removeStatement', file, blockPath: [...eventPath], key: lastElement(option), value: null }] };
}

export function moveOptionToEndComposite(file: string, eventPath: BlockPath, option: ScriptNode): EditComposite {
	return {
		label: 'Move option to end',
		edits: [
			{ kind: 'removeStatement', file, blockPath: [...eventPath], key: lastElement(option), value: null },
			{ kind: 'insertStatement', file, blockPath: [...eventPath], statement: option.raw }
		]
	};
}

/** A change of a title, description or option text; none when the text is what it was. */
export function locComposite(key: string, text: string, before: string, label: string): EditComposite | null {
	return text === before ? null : { label, edits: [{ kind: 'locOverride', key, value: text }] };
}
