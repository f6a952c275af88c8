// Tests of the Events list: the filters, the namespace groups and their order, and the drawn lines.
import { describe, expect, it } from 'vitest';
import { eventLines, filterEvents, groupEvents, searchableEvents } from './eventList';
import type { GameEvent } from './eventRecords';
import { gameEvent } from './gameEvent.fixture';

// The paths differ, so that no two rows share a key.
const event = (id: string, number: number | null, extra: Partial<GameEvent> = {}) => gameEvent(id, { number, path: [`country_event#${id}`], ...extra });

describe('filterEvents', () => {
	const events = searchableEvents([
		event('rk.1', 1, { title: 'The Kalmar Union' }),
		event('rk.2', 2, { origin: 'mod', file: 'events/MOD_Events.txt' }),
		event('other.1', 1, { title: 'Union' })
	]);
	it.each([
		{ name: 'nothing typed keeps all', filter: { modOnly: false, search: '  ' }, ids: ['rk.1', 'rk.2', 'other.1'] },
		{ name: 'the title, any case', filter: { modOnly: false, search: 'KALMAR' }, ids: ['rk.1'] },
		{ name: 'the file, any case', filter: { modOnly: false, search: 'mod_events' }, ids: ['rk.2'] },
		{ name: 'the id', filter: { modOnly: false, search: 'other.' }, ids: ['other.1'] },
		{ name: 'mod only', filter: { modOnly: true, search: '' }, ids: ['rk.2'] },
		{ name: 'never across the id and the title', filter: { modOnly: false, search: '1 the' }, ids: [] },
		{ name: 'never across the title and the file', filter: { modOnly: false, search: 'union events' }, ids: [] }
	])('$name', ({ filter, ids }) => {
		expect(filterEvents(events, filter).map((e) => e.id)).toEqual(ids);
	});
});

describe('groupEvents', () => {
	it('groups in order of first appearance and sorts each by number, none counting as 0', () => {
		const groups = groupEvents([event('b.10', 10), event('a.2', 2), event('b.2', 2), event('b.x', null), event('a.1', 1)]);
		expect(groups.map((group) => [group.namespace, group.events.map((e) => e.id)])).toEqual([
			['b', ['b.x', 'b.2', 'b.10']],
			['a', ['a.1', 'a.2']]
		]);
	});
});

describe('eventLines', () => {
	it('leaves out the rows of a collapsed group and keeps its header with the count', () => {
		const lines = eventLines(groupEvents([event('a.1', 1), event('b.1', 1), event('b.2', 2)]), new Set(['b']));
		expect(lines.map((line) => (line.kind === 'group' ? `${line.namespace} ${line.count}${line.collapsed ? ' ▸' : ''}` : line.event.id))).toEqual([
			'a 1',
			'a.1',
			'b 2 ▸'
		]);
	});
});
