import { describe, expect, it } from 'vitest';
import type { TypedEdit } from '$lib/edits/typedEdit';
import type { MechanicObject } from '$lib/mechanics/types';
import type { ScriptNode } from '$lib/script/scriptBlock';
import { createReformStep, electorStep, emperorTimelineEdits, incidentOptionNumbers } from './empireEdits';
import type { EmperorEntry, EmperorTimeline } from './types';

const leaf = (key: string, text: string): ScriptNode => ({
	nodeType: 'leaf',
	key,
	path: [key],
	groupKind: '',
	value: { kind: 'bool', text },
	children: [],
	raw: `${key} = ${text}`
});
const group = (key: string, children: ScriptNode[]): ScriptNode => ({
	nodeType: 'group',
	key,
	path: [key],
	groupKind: 'scope',
	value: null,
	children,
	raw: `${key} = { … }`
});

const FILE = 'history/countries/SAX - Saxony.txt';

describe('electorStep', () => {
	it.each<{ name: string; action: 'set' | 'clear'; file: string | null; nodes: ScriptNode[]; edits: TypedEdit[] | string }>([
		{ name: 'no history file', action: 'clear', file: null, nodes: [], edits: 'SAX has no history file.' },
		{
			name: 'set without an elector statement',
			action: 'set',
			file: FILE,
			nodes: [leaf('capital', '1')],
			edits: [{ kind: 'insertStatement', file: FILE, blockPath: [], statement: 'elector = yes' }]
		},
		{
			name: 'set over an undated elector = no',
			action: 'set',
			file: FILE,
			nodes: [leaf('elector', 'no'), leaf('elector', 'yes')],
			edits: [{ kind: 'setScalar', file: FILE, path: ['elector'], value: 'yes', quoted: false }]
		},
		{
			name: 'set over an elector block',
			action: 'set',
			file: FILE,
			nodes: [group('elector', [])],
			edits: [
				{ kind: 'removeStatement', file: FILE, blockPath: [], key: 'elector' },
				{ kind: 'insertStatement', file: FILE, blockPath: [], statement: 'elector = yes' }
			]
		},
		{
			name: 'clear the undated statement',
			action: 'clear',
			file: FILE,
			nodes: [leaf('elector', 'yes')],
			edits: [{ kind: 'removeStatement', file: FILE, blockPath: [], key: 'elector' }]
		},
		{
			name: 'a dated flag on the date decides',
			action: 'set',
			file: FILE,
			nodes: [leaf('elector', 'yes'), group('1500.1.1', [leaf('elector', 'no')])],
			edits: "SAX's elector status comes from its history at 1500.1.1."
		},
		{
			name: 'a dated flag after the date, an elector block in a dated block and a dated block without one do not',
			action: 'clear',
			file: FILE,
			nodes: [group('1500.1.2', [leaf('elector', 'no')]), group('1400.1.1', [group('elector', [])]), group('1410.1.1', [leaf('capital', '2')]), leaf('elector', 'yes')],
			edits: [{ kind: 'removeStatement', file: FILE, blockPath: [], key: 'elector' }]
		},
		{ name: 'clear with nothing to remove', action: 'clear', file: FILE, nodes: [], edits: "SAX's elector status comes from its history at 1500.1.1." }
	])('$name', ({ action, file, nodes, edits }) => {
		const step = electorStep(action, 'SAX', file, nodes, '1500.1.1');
		if (typeof edits === 'string') expect(step).toEqual({ notice: edits });
		else expect(step).toEqual({ composite: { label: `${action === 'set' ? 'Set' : 'Clear'} SAX as elector`, edits } });
	});
});

const HRE_FILE = 'history/diplomacy/hre.txt';
const timeline = (writeFileExists: boolean): EmperorTimeline => ({
	kind: 'hre',
	emperorKey: 'emperor',
	writeFile: HRE_FILE,
	writeFileExists,
	entries: [],
	date: '1444.11.11',
	current: null,
	currentName: null
});
const entry = (more: Partial<EmperorEntry>): EmperorEntry => ({
	date: '1500.1.1',
	tag: 'BOH',
	name: 'Bohemia',
	file: HRE_FILE,
	occurrenceIndex: 0,
	postSelected: false,
	validTag: true,
	isSubject: false,
	undated: false,
	...more
});

describe('emperorTimelineEdits', () => {
	it('creates the missing file once, then inserts into it', () => {
		const first = emperorTimelineEdits.add(timeline(false), 'HRE', 'HAB', '1450.1.1', []);
		expect(first).toEqual({
			label: 'Add HRE emperor HAB @ 1450.1.1',
			edits: [{ kind: 'createFile', file: HRE_FILE, text: '1450.1.1 = { emperor = HAB }\n' }],
			date: '1450.1.1'
		});
		const second = emperorTimelineEdits.add(timeline(false), 'HRE', 'BOH', '1460.1.1', first.edits);
		expect(second.edits).toEqual([{ kind: 'insertDatedBlock', file: HRE_FILE, date: '1460.1.1', statement: '1460.1.1 = { emperor = BOH }' }]);
		expect(emperorTimelineEdits.add(timeline(true), 'HRE', 'BOH', '1460.1.1', []).edits).toEqual(second.edits);
	});

	it.each<{ name: string; entry: EmperorEntry; change: TypedEdit; remove: TypedEdit }>([
		{
			name: 'a first block of its date',
			entry: entry({}),
			change: { kind: 'setScalar', file: HRE_FILE, path: ['1500.1.1', 'emperor'], value: 'SAX', quoted: false },
			remove: { kind: 'removeStatement', file: HRE_FILE, blockPath: ['1500.1.1'], key: 'emperor', value: 'BOH' }
		},
		{
			name: 'a second block of its date',
			entry: entry({ occurrenceIndex: 1 }),
			change: { kind: 'setScalar', file: HRE_FILE, path: ['1500.1.1#1', 'emperor'], value: 'SAX', quoted: false },
			remove: { kind: 'removeStatement', file: HRE_FILE, blockPath: ['1500.1.1#1'], key: 'emperor', value: 'BOH' }
		},
		{
			name: 'the undated statement, where it stands',
			entry: entry({ date: '1444.11.11', undated: true, file: 'history/diplomacy/old.txt' }),
			change: { kind: 'setScalar', file: 'history/diplomacy/old.txt', path: ['emperor'], value: 'SAX', quoted: false },
			remove: { kind: 'removeStatement', file: 'history/diplomacy/old.txt', blockPath: [], key: 'emperor', value: 'BOH' }
		}
	])('changes and removes $name', ({ entry, change, remove }) => {
		expect(emperorTimelineEdits.change(timeline(true), 'HRE', entry, 'SAX')).toEqual({ label: `Set HRE emperor SAX @ ${entry.date}`, edits: [change], date: entry.date });
		expect(emperorTimelineEdits.remove(timeline(true), 'HRE', entry)).toEqual({ label: `Remove HRE emperor @ ${entry.date}`, edits: [remove], date: entry.date });
	});
});

describe('createReformStep', () => {
	const scaffold = {
		key: 'my_reform',
		file: 'common/imperial_reforms/zz_rktoolkit_imperial_reforms.txt',
		text: 'my_reform = {\n}',
		locEntries: [
			{ key: 'my_reform', value: 'My Reform' },
			{ key: 'my_reform_desc', value: '' }
		]
	};
	const texts: TypedEdit[] = [
		{ kind: 'locOverride', key: 'my_reform', value: 'My Reform' },
		{ kind: 'locOverride', key: 'my_reform_desc', value: '' }
	];
	it.each<{ name: string; loaded: Pick<MechanicObject, 'file'>[]; pending: TypedEdit[]; first: TypedEdit }>([
		{ name: 'a file nothing knows', loaded: [{ file: 'common/imperial_reforms/00.txt' }], pending: [], first: { kind: 'createFile', file: scaffold.file, text: 'my_reform = {\n}\n' } },
		{ name: 'the file of a loaded reform', loaded: [{ file: scaffold.file }], pending: [], first: { kind: 'appendText', file: scaffold.file, text: '\nmy_reform = {\n}\n' } },
		{
			name: 'a file a pending edit creates',
			loaded: [],
			pending: [{ kind: 'createFile', file: scaffold.file, text: 'a = {}\n' }],
			first: { kind: 'appendText', file: scaffold.file, text: '\nmy_reform = {\n}\n' }
		}
	])('$name', ({ loaded, pending, first }) => {
		expect(createReformStep(scaffold, loaded as MechanicObject[], pending)).toEqual({ label: 'Create reform my_reform', edits: [first, ...texts] });
	});
});

describe('incidentOptionNumbers', () => {
	it('takes each numbered block once, ascending, and only at the start of a line', () => {
		expect(incidentOptionNumbers('{\n\t2 = {\n\t\tfactor = 1\n\t}\n\t0={ factor = 2 }\n\tevent = 1.1\n\tx = { 1 = { } }\n  2 = {}\n}')).toEqual([0, 2]);
		expect(incidentOptionNumbers('{\n\tevent = x.1\n}')).toEqual([]);
	});
});
