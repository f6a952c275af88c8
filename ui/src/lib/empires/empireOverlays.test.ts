import { describe, expect, it } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { electorsWithPending, emperorTimelineWithPending, membersWithPending, visibleAtDate } from './empireOverlays';
import type { EmperorEntry, EmperorTimeline, HreElectors } from './types';

const ELECTORS: HreElectors = {
	electors: [{ tag: 'BOH', name: 'Bohemia' }],
	candidates: [
		{ tag: 'BOH', name: 'Bohemia', historyFile: 'history/countries/BOH - Bohemia.txt' },
		{ tag: 'SAX', name: 'Saxony', historyFile: 'history/countries/SAX - Saxony.txt' },
		{ tag: 'PAL', name: 'The Palatinate', historyFile: 'history/countries/pal.txt' }
	]
};
const label = (tag: string) => ({ BOH: 'Bohemia', SAX: 'Saxony', PAL: 'The Palatinate' })[tag] ?? tag;
const electorTags = (edits: TypedEdit[]) => electorsWithPending(ELECTORS, edits, label).electors.map((e) => e.tag);

describe('electorsWithPending', () => {
	it.each<{ name: string; edits: TypedEdit[]; tags: string[] }>([
		{ name: 'nothing pending', edits: [], tags: ['BOH'] },
		{
			name: 'an inserted elector = yes, the tag from a lower-case file name',
			edits: [{ kind: 'insertStatement', file: 'history/countries/pal.txt', blockPath: [], statement: 'elector=yes' }],
			tags: ['BOH', 'PAL']
		},
		{
			name: 'a dated block saying no',
			edits: [{ kind: 'insertDatedBlock', file: 'history/countries/BOH - Bohemia.txt', date: '1450.1.1', statement: '1450.1.1 = { elector = no }' }],
			tags: []
		},
		{
			name: 'a setScalar of elector: yes, then " no "',
			edits: [
				{ kind: 'setScalar', file: 'history/countries/SAX - Saxony.txt', path: ['elector'], value: ' yes ' },
				{ kind: 'setScalar', file: 'history/countries/BOH - Bohemia.txt', path: ['elector'], value: 'no' }
			],
			tags: ['SAX']
		},
		{ name: 'a removal of elector', edits: [{ kind: 'removeStatement', file: 'history/countries/BOH - Bohemia.txt', blockPath: [], key: 'elector' }], tags: [] },
		{
			name: 'a file outside history/countries and a removal of another key',
			edits: [
				{ kind: 'insertStatement', file: 'common/countries/SAX.txt', blockPath: [], statement: 'elector = yes' },
				{ kind: 'removeStatement', file: 'history/countries/BOH - Bohemia.txt', blockPath: [], key: 'capital' }
			],
			tags: ['BOH']
		}
	])('$name', ({ edits, tags }) => {
		expect(electorTags(edits)).toEqual(tags);
	});

	it('names the electors by their country label and offers only the others as candidates', () => {
		const shown = electorsWithPending(ELECTORS, [{ kind: 'insertStatement', file: 'history/countries/SAX - Saxony.txt', blockPath: [], statement: 'elector = yes' }], label);
		expect(shown.electors).toEqual([
			{ tag: 'BOH', name: 'Bohemia' },
			{ tag: 'SAX', name: 'Saxony' }
		]);
		expect(shown.candidates).toEqual([{ key: 'PAL', label: 'The Palatinate' }]);
	});

	it('hides a composite dated after the selected date until the date reaches it', () => {
		const queue = new EditQueue();
		queue.push({
			label: 'Set SAX as elector',
			edits: [{ kind: 'insertDatedBlock', file: 'history/countries/SAX - Saxony.txt', date: '1500.1.1', statement: '1500.1.1 = { elector = yes }' }],
			date: '1500.1.1'
		});
		queue.push({ label: 'Set PAL as elector', edits: [{ kind: 'insertStatement', file: 'history/countries/pal.txt', blockPath: [], statement: 'elector = yes' }] });
		expect(electorTags(queue.serializeVisibleAt(visibleAtDate('1499.12.31')))).toEqual(['BOH', 'PAL']);
		expect(electorTags(queue.serializeVisibleAt(visibleAtDate('1500.1.1')))).toEqual(['BOH', 'PAL', 'SAX']);
		expect(electorTags(queue.serializeVisibleAt(visibleAtDate(null)))).toEqual(['BOH', 'PAL', 'SAX']);
	});
});

describe('membersWithPending', () => {
	it.each<{ name: string; edits: TypedEdit[]; ids: number[] }>([
		{ name: 'nothing pending', edits: [], ids: [3, 12] },
		{
			name: 'hre = yes inserted into two spellings of a file name',
			edits: [
				{ kind: 'insertStatement', file: 'history/provinces/7-Prague.txt', blockPath: [], statement: 'hre = yes' },
				{ kind: 'insertDatedBlock', file: 'history/provinces/1 - Uppsala.txt', date: '1444.11.11', statement: '1444.11.11 = { hre = yes }' }
			],
			ids: [1, 3, 7, 12]
		},
		{
			name: 'hre = no, a setScalar other than yes and a removal',
			edits: [
				{ kind: 'insertStatement', file: 'history/provinces/3 - Kalmar.txt', blockPath: [], statement: 'hre = no' },
				{ kind: 'setScalar', file: 'history/provinces/12 - Wien.txt', path: ['1500.1.1', 'hre'], value: 'Yes' }
			],
			ids: []
		},
		{ name: 'a removal of hre', edits: [{ kind: 'removeStatement', file: 'history/provinces/12 - Wien.txt', blockPath: [], key: 'hre' }], ids: [3] },
		{
			name: 'a file name with no separator after the digits',
			edits: [{ kind: 'insertStatement', file: 'history/provinces/99.bak/x.txt', blockPath: [], statement: 'hre = yes' }],
			ids: [3, 12, 99]
		},
		{ name: 'letters after the digits', edits: [{ kind: 'insertStatement', file: 'history/provinces/99x.txt', blockPath: [], statement: 'hre = yes' }], ids: [3, 12] }
	])('$name', ({ edits, ids }) => {
		const shown = membersWithPending({ provinceCount: 2, provinceIds: [3, 12], date: '1444.11.11' }, edits);
		expect(shown.provinceIds).toEqual(ids);
		expect(shown.provinceCount).toBe(ids.length);
	});
});

const HRE_FILE = 'history/diplomacy/hre.txt';
const entry = (date: string, tag: string, more: Partial<EmperorEntry> = {}): EmperorEntry => ({
	date,
	tag,
	name: tag === 'HAB' ? 'Austria' : tag,
	file: HRE_FILE,
	occurrenceIndex: 0,
	postSelected: false,
	validTag: true,
	isSubject: false,
	undated: false,
	...more
});
const timeline = (entries: EmperorEntry[], writeFileExists = true): EmperorTimeline => ({
	kind: 'hre',
	emperorKey: 'emperor',
	writeFile: HRE_FILE,
	writeFileExists,
	entries,
	date: '1444.11.11',
	current: null,
	currentName: null
});
const rows = (shown: EmperorTimeline) => shown.entries.map((e) => `${e.date}#${e.occurrenceIndex} ${e.tag}${e.postSelected ? ' future' : ''}`);

describe('emperorTimelineWithPending', () => {
	const answered = timeline([
		entry('1444.11.11', 'HAB', { undated: true }),
		entry('1500.1.1', 'BOH'),
		entry('1500.1.1', 'SAX', { occurrenceIndex: 1 }),
		entry('1600.1.1', '---')
	]);

	it.each<{ name: string; edits: TypedEdit[]; at: string; rows: string[]; current: string | null }>([
		{ name: 'nothing pending', edits: [], at: '1550.1.1', rows: ['1444.11.11#0 HAB', '1500.1.1#0 BOH', '1500.1.1#1 SAX', '1600.1.1#0 --- future'], current: 'SAX' },
		{
			name: 'a setScalar on 1500.1.1#1 changes that block only',
			edits: [{ kind: 'setScalar', file: HRE_FILE, path: ['1500.1.1#1', 'emperor'], value: 'PAL' }],
			at: '1550.1.1',
			rows: ['1444.11.11#0 HAB', '1500.1.1#0 BOH', '1500.1.1#1 PAL', '1600.1.1#0 --- future'],
			current: 'PAL'
		},
		{
			name: 'the undated statement changed and a dated block removed',
			edits: [
				{ kind: 'setScalar', file: HRE_FILE, path: ['emperor'], value: 'BRA' },
				{ kind: 'removeStatement', file: HRE_FILE, blockPath: ['1500.1.1'], key: 'emperor', value: 'BOH' }
			],
			at: '1499.1.1',
			rows: ['1444.11.11#0 BRA', '1500.1.1#1 SAX future', '1600.1.1#0 --- future'],
			current: 'BRA'
		},
		{
			name: 'the undated statement removed',
			edits: [{ kind: 'removeStatement', file: HRE_FILE, blockPath: [], key: 'emperor', value: 'HAB' }],
			at: '1444.11.11',
			rows: ['1500.1.1#0 BOH future', '1500.1.1#1 SAX future', '1600.1.1#0 --- future'],
			current: null
		},
		{
			name: 'a vacancy last on or before the date',
			edits: [],
			at: '1600.1.1',
			rows: ['1444.11.11#0 HAB', '1500.1.1#0 BOH', '1500.1.1#1 SAX', '1600.1.1#0 ---'],
			current: null
		},
		{
			name: 'the same edits in another file',
			edits: [
				{ kind: 'setScalar', file: 'history/diplomacy/other.txt', path: ['1500.1.1#1', 'emperor'], value: 'PAL' },
				{ kind: 'removeStatement', file: 'history/diplomacy/other.txt', blockPath: [], key: 'emperor' }
			],
			at: '1550.1.1',
			rows: ['1444.11.11#0 HAB', '1500.1.1#0 BOH', '1500.1.1#1 SAX', '1600.1.1#0 --- future'],
			current: 'SAX'
		}
	])('$name', ({ edits, at, rows: expected, current }) => {
		const shown = emperorTimelineWithPending(answered, edits, at);
		expect(rows(shown)).toEqual(expected);
		expect(shown.current).toBe(current);
	});

	it('adds the successions of a created file, an inserted block and an inserted statement, sorted', () => {
		const shown = emperorTimelineWithPending(
			timeline([], false),
			[
				{ kind: 'createFile', file: HRE_FILE, text: '1493.8.19 = { emperor = "HAB" }\n1450.1.1 = { other = x }\n' },
				{ kind: 'insertDatedBlock', file: HRE_FILE, date: '1460.2.2', statement: '1460.2.2 = { emperor = BOH }' },
				{ kind: 'insertStatement', file: HRE_FILE, blockPath: [], statement: '1470.1.1 = { emperor = SAX } 1480.1.1 = { emperor = PAL }' },
				{ kind: 'insertDatedBlock', file: 'history/diplomacy/other.txt', date: '1465.1.1', statement: '1465.1.1 = { emperor = BRA }' }
			],
			'1480.1.1'
		);
		expect(rows(shown)).toEqual(['1460.2.2#0 BOH', '1470.1.1#0 SAX', '1493.8.19#0 HAB future']);
		expect(shown.current).toBe('SAX');
		expect(shown.currentName).toBe('SAX');
	});

	it('gives a pending holder the badges of its tag, not those of the holder it replaces', () => {
		const answer = timeline([entry('1444.11.11', 'SWE', { undated: true, isSubject: true }), entry('1500.1.1', 'dan'), entry('1550.1.1', 'XXX', { validTag: false })]);
		const shown = emperorTimelineWithPending(
			answer,
			[
				{ kind: 'setScalar', file: HRE_FILE, path: ['emperor'], value: 'DAN' },
				{ kind: 'setScalar', file: HRE_FILE, path: ['1500.1.1', 'emperor'], value: '---' },
				{ kind: 'insertDatedBlock', file: HRE_FILE, date: '1460.1.1', statement: '1460.1.1 = { emperor = swe }' },
				{ kind: 'insertDatedBlock', file: HRE_FILE, date: '1470.1.1', statement: '1470.1.1 = { emperor = xxx }' },
				{ kind: 'insertDatedBlock', file: HRE_FILE, date: '1480.1.1', statement: '1480.1.1 = { emperor = NEW }' }
			],
			'1600.1.1'
		);
		expect(shown.entries.map((e) => `${e.date} ${e.tag}${e.validTag ? '' : ' unknown'}${e.isSubject ? ' subject' : ''}`)).toEqual([
			'1444.11.11 DAN',
			'1460.1.1 swe subject',
			'1470.1.1 xxx unknown',
			'1480.1.1 NEW',
			'1500.1.1 ---',
			'1550.1.1 XXX unknown'
		]);
	});

	it('names the current holder by its earliest entry on or before the date', () => {
		const shown = emperorTimelineWithPending(timeline([entry('1444.11.11', 'HAB'), entry('1460.1.1', 'BOH'), entry('1470.1.1', 'HAB', { name: '' })]), [], '1470.1.1');
		expect([shown.current, shown.currentName]).toEqual(['HAB', 'Austria']);
	});

	it('leaves the answer as it was', () => {
		const before = structuredClone(answered);
		emperorTimelineWithPending(answered, [{ kind: 'setScalar', file: HRE_FILE, path: ['emperor'], value: 'BRA' }], '1700.1.1');
		expect(answered).toEqual(before);
	});
});
