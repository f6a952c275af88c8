// The records the core answers to the Events view: the listed events with their options, the places that fire
// an event, and the verdicts of a trigger across the countries.
import type { BlockPath } from '$lib/edits/typedEdit';

export type EventKind = 'country' | 'province';

export interface EventOption {
	nameKey: string | null;
	nameLoc: string | null;
	path: BlockPath;
}

export interface GameEvent {
	id: string;
	namespace: string;
	number: number | null;
	file: string;
	origin: 'base' | 'mod';
	kind: EventKind;
	isTriggeredOnly: boolean;
	fireOnlyOnce: boolean;
	hidden: boolean;
	major: boolean;
	titleKey: string | null;
	descKey: string | null;
	title: string;
	titleLoc: string | null;
	descLoc: string | null;
	picture: string | null;
	mtthBaseUnit: 'months' | 'years' | 'days' | null;
	mtthBaseValue: string | null;
	mtthModifierCount: number;
	options: EventOption[];
	path: BlockPath;
	triggerPath: BlockPath;
	mtthPath: BlockPath;
	hasTrigger: boolean;
	hasMtth: boolean;
	/** Created in this session and not saved yet. */
	pending?: boolean;
}

export interface EventReference {
	file: string;
	kind: EventKind | '';
	origin: 'base' | 'mod';
	location: 'events' | 'decisions' | 'missions' | 'on_actions';
	hook?: string;
	via?: 'events' | 'random_events';
}

