// The records the core answers to the Events view: the rows of the list, one event with its options, the places that fire
// an event, and the verdicts of a trigger across the countries.
import type { BlockPath } from '$lib/edits/typedEdit';

export type EventKind = 'country' | 'province';

export interface EventOption {
	nameKey: string | null;
	nameLoc: string | null;
	path: BlockPath;
}

/** One row of `get_events`: what the list shows and searches. The whole record comes from `get_event` when the
 *  event is opened; an event created in this session is listed with its whole record. */
export interface EventRow {
	id: string;
	namespace: string;
	number: number | null;
	title: string;
	file: string;
	origin: 'base' | 'mod';
	kind: EventKind;
	isTriggeredOnly: boolean;
	path: BlockPath;
	/** Created in this session and not saved yet. */
	pending?: boolean;
}

export interface GameEvent extends EventRow {
	fireOnlyOnce: boolean;
	hidden: boolean;
	major: boolean;
	titleKey: string | null;
	descKey: string | null;
	titleLoc: string | null;
	descLoc: string | null;
	picture: string | null;
	mtthBaseUnit: 'months' | 'years' | 'days' | null;
	mtthBaseValue: string | null;
	mtthModifierCount: number;
	options: EventOption[];
	triggerPath: BlockPath;
	mtthPath: BlockPath;
	hasTrigger: boolean;
	hasMtth: boolean;
}

export interface EventReference {
	file: string;
	kind: EventKind | '';
	origin: 'base' | 'mod';
	location: 'events' | 'decisions' | 'missions' | 'on_actions';
	hook?: string;
	via?: 'events' | 'random_events';
}

