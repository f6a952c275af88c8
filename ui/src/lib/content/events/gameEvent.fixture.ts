// A listed event for the tests: the namespace and number split from the id as the core splits them.
import type { GameEvent } from './eventRecords';

export function gameEvent(id: string, extra: Partial<GameEvent> = {}): GameEvent {
	const dot = id.lastIndexOf('.');
	const tail = id.slice(dot + 1);
	const path = extra.path ?? ['country_event'];
	return {
		id,
		namespace: dot < 0 ? id : id.slice(0, dot),
		number: /^\d+$/.test(tail) ? Number(tail) : null,
		file: 'events/base.txt',
		origin: 'base',
		kind: 'country',
		isTriggeredOnly: false,
		fireOnlyOnce: false,
		hidden: false,
		major: false,
		titleKey: null,
		descKey: null,
		title: id,
		titleLoc: null,
		descLoc: null,
		picture: null,
		mtthBaseUnit: null,
		mtthBaseValue: null,
		mtthModifierCount: 0,
		options: [],
		path,
		triggerPath: [...path, 'trigger'],
		mtthPath: [...path, 'mean_time_to_happen'],
		hasTrigger: false,
		hasMtth: false,
		...extra
	};
}
