// The Events view's list: the filters, the namespace groups in order of first appearance with their events by
// number, and the lines of one height that the list draws (a header per group, a row per event).
import { foldCase, rowTest, type ListFilterValue } from '$lib/kit/listFilter.svelte';
import type { EventRow } from './eventRecords';

/** An event with the text its search looks in, lower-cased once when the list arrives rather than per keystroke. */
export interface SearchableEvent {
	event: EventRow;
	text: string;
}

export function searchableEvents(events: readonly EventRow[]): SearchableEvent[] {
	// A typed search is trimmed, so it never holds the line feed that keeps the three texts apart.
	return events.map((event) => ({ event, text: foldCase(`${event.id}\n${event.title}\n${event.file}`) }));
}

/** The events the filters keep, in list order: the search matches id, title or file, ignoring case. */
export function filterEvents(events: readonly SearchableEvent[], filter: ListFilterValue): EventRow[] {
	const test = rowTest(filter);
	const kept: EventRow[] = [];
	for (const { event, text } of events) if (test.keepsFolded(event.origin, text)) kept.push(event);
	return kept;
}

export interface EventGroup {
	namespace: string;
	events: EventRow[];
}

/** Groups by namespace in order of first appearance, each sorted by number (none counts as 0), ties kept in order. */
export function groupEvents(events: readonly EventRow[]): EventGroup[] {
	const groups = new Map<string, EventRow[]>();
	for (const event of events) {
		const group = groups.get(event.namespace);
		if (group) group.push(event);
		else groups.set(event.namespace, [event]);
	}
	return [...groups].map(([namespace, list]) => ({
		namespace,
		events: list.length > 1 ? list.sort((a, b) => (a.number ?? 0) - (b.number ?? 0)) : list
	}));
}

export type EventLine =
	| { kind: 'group'; id: string; namespace: string; count: number; collapsed: boolean }
	| { kind: 'event'; id: string; event: EventRow };

// Built once per record: the list asks for every shown row's key on each keystroke.
const rowKeys = new WeakMap<EventRow, string>();

/** A stable identity for an event row: two records may share an id, never a file and block path. */
export function eventRowKey(event: EventRow): string {
	let key = rowKeys.get(event);
	if (key === undefined) {
		key = `${event.file}\u0000${event.path.join('\u0000')}`;
		rowKeys.set(event, key);
	}
	return key;
}

export function eventLines(groups: readonly EventGroup[], collapsed: ReadonlySet<string>): EventLine[] {
	const lines: EventLine[] = [];
	for (const group of groups) {
		const isCollapsed = collapsed.has(group.namespace);
		lines.push({ kind: 'group', id: `group:${group.namespace}`, namespace: group.namespace, count: group.events.length, collapsed: isCollapsed });
		if (isCollapsed) continue;
		for (const event of group.events) lines.push({ kind: 'event', id: eventRowKey(event), event });
	}
	return lines;
}
