// How long one keystroke of the Events view's search takes over 6,000 events in 300 namespaces: the filter,
// the namespace groups sorted by number, the lines and the window of them that is drawn.
import { bench, describe } from 'vitest';
import { eventLines, filterEvents, groupEvents, searchableEvents } from '../src/lib/content/events/eventList';
import { gameEvent } from '../src/lib/content/events/gameEvent.fixture';
import { linesInView } from '../src/lib/kit/linesInView';

const WORDS = ['harvest', 'plague', 'court', 'heir', 'rebels', 'trade', 'fleet', 'council', 'omen', 'feast'];

const events = Array.from({ length: 6000 }, (_, i) => {
	const namespace = `ns${i % 300}`;
	const number = Math.floor(i / 300) + 1;
	return gameEvent(`${namespace}.${number}`, {
		title: `The ${WORDS[i % WORDS.length]} of ${WORDS[(i * 7) % WORDS.length]}`,
		file: `events/${namespace}_events.txt`,
		path: [`country_event#${number}`],
		origin: i % 5 === 0 ? 'mod' : 'base'
	});
});
const searchable = searchableEvents(events);
const KEYSTROKES = ['h', 'ha', 'har', 'harv', 'ns1', 'ns12', 'ns12.', 'ns12.3', 'events/ns2', 'zzz', ''];
const collapsed = new Set<string>();

function keystroke(search: string) {
	const lines = eventLines(groupEvents(filterEvents(searchable, { modOnly: false, search })), collapsed);
	const drawn = linesInView(0, 800, lines.length, 42, 6);
	return lines.slice(drawn.start, drawn.end);
}

describe('Events view search, 6,000 events', () => {
	let next = 0;
	bench('one keystroke', () => {
		keystroke(KEYSTROKES[next++ % KEYSTROKES.length]);
	});
	bench('an empty search (every event listed)', () => {
		keystroke('');
	});
	bench('preparing the search texts once on arrival', () => {
		searchableEvents(events);
	});
});
