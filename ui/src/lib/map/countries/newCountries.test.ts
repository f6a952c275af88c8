// Tests of the pending new countries: the suggested adjective, the tags read from the queued tag lines, and the
// discarding of a pending country's steps.
import { describe, expect, it } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { NEW_COUNTRY_TAGS_FILE, pendingNewTags, suggestAdjective, writesTagLine } from './newCountries';
import { PendingCountries } from './pendingCountries.svelte';

const tagLine = (text: string, file = NEW_COUNTRY_TAGS_FILE): TypedEdit => ({ kind: 'appendText', file, text });

describe('suggestAdjective', () => {
	it.each([
		{ name: 'Saxony', adjective: 'Saxonyian' },
		{ name: 'Bavaria', adjective: 'Bavarian' },
		{ name: 'Kongo', adjective: 'Kongon' },
		{ name: '  Osaka  ', adjective: 'Osakan' },
		{ name: 'ItalIA', adjective: 'ItalIAn' },
		{ name: 'New Country', adjective: 'New Countryian' },
		{ name: '', adjective: 'New' },
		{ name: ' \t ', adjective: 'New' }
	])('$name gives $adjective', ({ name, adjective }) => {
		expect(suggestAdjective(name)).toBe(adjective);
	});
});

describe('pendingNewTags', () => {
	it.each([
		{ what: 'a tag line', edits: [tagLine('SAX = "countries/Saxony.txt"\n')], tags: ['SAX'] },
		{ what: 'blanks before the "="', edits: [tagLine('A1B   = "countries/x.txt"\n')], tags: ['A1B'] },
		{ what: 'the first match of a text only', edits: [tagLine('SAX = "a"\nBAV = "b"\n')], tags: ['SAX'] },
		{ what: 'a lower-case tag', edits: [tagLine('sax = "a"\n')], tags: [] },
		{ what: 'another tags file', edits: [tagLine('SAX = "a"\n', 'common/country_tags/00_countries.txt')], tags: [] },
		{ what: 'a file created with a tag line', edits: [{ kind: 'createFile', file: NEW_COUNTRY_TAGS_FILE, text: 'SAX = "a"\n' } as TypedEdit], tags: [] },
		{ what: 'two creations', edits: [tagLine('SAX = "a"\n'), tagLine('SXN = "b"\n')], tags: ['SAX', 'SXN'] }
	])('reads $what', ({ edits, tags }) => {
		expect([...pendingNewTags(edits)]).toEqual(tags);
	});

	it('loses an undone creation and gets it back on redo', () => {
		const queue = new EditQueue();
		queue.push({ label: 'Create country Saxony', edits: [tagLine('SAX = "countries/Saxony.txt"\n')] });
		queue.push({ label: 'Create country Saxony', edits: [tagLine('SXN = "countries/Saxony SXN.txt"\n')] });
		queue.undo();
		expect([...pendingNewTags(queue.serialize())]).toEqual(['SAX']);
		queue.redo();
		expect([...pendingNewTags(queue.serialize())]).toEqual(['SAX', 'SXN']);
	});
});

describe('writesTagLine', () => {
	it.each([
		{ text: 'SAX = "a"\n', tag: 'SAX', writes: true },
		{ text: '  SAX= "a"\n', tag: 'SAX', writes: true },
		{ text: '\tSAX \t= "a"\n', tag: 'SAX', writes: true },
		{ text: 'SAXO = "a"\n', tag: 'SAX', writes: false },
		{ text: 'XSAX = "a"\n', tag: 'SAX', writes: false },
		{ text: 'SXN = "SAX"\n', tag: 'SAX', writes: false }
	])('"$text" writes the line of $tag: $writes', ({ text, tag, writes }) => {
		expect(writesTagLine({ label: 'x', edits: [tagLine(text)] }, tag)).toBe(writes);
	});
});

describe('removePendingCountry', () => {
	it("removes the steps holding the tag line and the record, and keeps the country's later edits", () => {
		const queue = new EditQueue();
		const countries = new PendingCountries();
		const rename: TypedEdit = { kind: 'locOverride', key: 'SAX', value: 'Saxe' };
		queue.push({ label: 'Create country Saxony', edits: [tagLine('SAX = "countries/Saxony.txt"\n')] });
		queue.push({ label: 'Create country Bavaria', edits: [tagLine('BAV = "countries/Bavaria.txt"\n')] });
		queue.push({ label: 'Rename SAX', edits: [rename] });
		countries.add({ tag: 'SAX', name: 'Saxony', adjective: 'Saxonyian', color: [1, 2, 3], capitalId: 1 });
		countries.add({ tag: 'BAV', name: 'Bavaria', adjective: 'Bavarian', color: [4, 5, 6], capitalId: 2 });
		countries.removePendingCountry(queue, 'SAX');
		expect(queue.composites.map((composite) => composite.label)).toEqual(['Create country Bavaria', 'Rename SAX']);
		expect(countries.has('SAX')).toBe(false);
		expect(countries.has('BAV')).toBe(true);
	});
});
