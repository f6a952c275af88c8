import { describe, expect, it } from 'vitest';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { EditQueue } from '$lib/edits/EditQueue';
import {
	addConditionComposite,
	createSchemeComposite,
	deleteSchemeComposite,
	isValidSchemeKey,
	moveNeighbour,
	normalizeSchemeKey,
	overlaySchemeEdits,
	parseSchemeBody,
	removeConditionComposite,
	reorderComposite,
	schemeDisplayName,
	schemeFromText,
	titleComposite
} from './governmentNameEdits';
import { GOVERNMENT_NAMES_PROJECT_FILE, type GovernmentNameList, type GovernmentNameScheme } from './governmentNameRecords';

const FILE = 'common/government_names/00_names.txt';

function scheme(key: string, fields: Partial<GovernmentNameScheme> = {}): GovernmentNameScheme {
	return { key, file: FILE, origin: 'base', has_trigger: true, cells: [], raw_extra: [], raw: `{ rank = { 2 = ${key.toUpperCase()} } }`, ...fields };
}

function list(...schemes: GovernmentNameScheme[]): GovernmentNameList {
	return { dir: 'common/government_names', project_file: GOVERNMENT_NAMES_PROJECT_FILE, schemes };
}

const keys = (shown: GovernmentNameList) => shown.schemes.map((s) => `${s.key}${s.has_trigger ? '?' : ''}`);

describe('normalizeSchemeKey', () => {
	it.each([
		['Ëast Realm 2', 'e_ast_realm_2'],
		['', 'scheme'],
		['  __ ', 'scheme'],
		['Grand Duchy', 'grand_duchy'],
		['2nd realm', '2nd_realm']
	])('%j becomes %j', (typed, key) => expect(normalizeSchemeKey(typed)).toBe(key));

	it('refuses what does not start with a letter', () => {
		expect(isValidSchemeKey(normalizeSchemeKey('2nd realm'))).toBe(false);
		expect(isValidSchemeKey(normalizeSchemeKey(''))).toBe(true);
	});
});

describe('parseSchemeBody', () => {
	it.each([
		{ name: 'quoted and bare values, ranks 1 to 3 as written', text: 'rank = { 1 = "A_1" 2=B.2 01 = C 4 = D }', cells: ['rank 1 A_1', 'rank 2 B.2'] },
		{ name: 'a column name inside a longer key', text: 'my_rank = { 1 = X } ruler_male_x = { 1 = Y }', cells: [] },
		{ name: 'columns in table order', text: 'ruler_female = { 2 = Q } rank = { 3 = E }', cells: ['rank 3 E', 'ruler_female 2 Q'] }
	])('$name', ({ text, cells }) => {
		expect(parseSchemeBody(text).cells.map((c) => `${c.role} ${c.rank} ${c.loc_key}`)).toEqual(cells);
	});

	it.each([
		['trigger = { tag = FRA }', true],
		['trigger=yes', true],
		['my_trigger = { }', false],
		['rank = { 1 = trigger }', false]
	])('trigger in %j: %s', (text, has) => expect(parseSchemeBody(text).hasTrigger).toBe(has));
});

describe('schemeFromText', () => {
	it('takes the first key of the text and only its titles', () => {
		const found = schemeFromText('\nfoo = {\n\trank = {\n\t\t1 = FOO_1\n\t}\n}\n', GOVERNMENT_NAMES_PROJECT_FILE);
		expect(found).toMatchObject({ key: 'foo', origin: 'mod', has_trigger: false, cells: [{ role: 'rank', rank: 1, loc_key: 'FOO_1', resolved: 'FOO_1' }] });
		expect(schemeFromText('# comment\nfoo = {}', GOVERNMENT_NAMES_PROJECT_FILE)).toBeNull();
		// A brace in a quote or a comment does not close the block.
		const quoted = schemeFromText('foo = { rank = { 1 = "}" } # }\n trigger = { } }\nbar = { }', GOVERNMENT_NAMES_PROJECT_FILE);
		expect(quoted?.has_trigger).toBe(true);
		expect(quoted?.raw.endsWith('trigger = { } }')).toBe(true);
	});
});

describe('overlaySchemeEdits', () => {
	it('adds only the first block of a two-block createFile', () => {
		const text = 'first = {\n\trank = { 2 = FIRST_2 }\n}\nsecond = {\n\ttrigger = { tag = SWE }\n}\n';
		const shown = overlaySchemeEdits(list(scheme('old')), [{ kind: 'createFile', file: GOVERNMENT_NAMES_PROJECT_FILE, text }]);
		expect(keys(shown)).toEqual(['old?', 'first']);
		expect(shown.schemes[1].cells.map((c) => c.loc_key)).toEqual(['FIRST_2']);
		expect(shown.schemes[1].raw).toBe('first = {\n\trank = { 2 = FIRST_2 }\n}');
	});

	it('leaves the loaded list untouched', () => {
		const loaded = list(scheme('a'));
		overlaySchemeEdits(loaded, [{ kind: 'removeStatement', file: FILE, blockPath: ['a'], key: 'trigger' }]);
		expect(loaded.schemes[0].has_trigger).toBe(true);
	});

	// Two schemes keyed "dup": changes reach the later one, a deletion the earlier one.
	const twin = list(scheme('dup', { file: 'common/government_names/a.txt' }), scheme('mid'), scheme('dup', { file: 'common/government_names/b.txt', has_trigger: false }));
	it.each<{ name: string; edits: TypedEdit[]; shown: string[] }>([
		{ name: 'a trigger added to a repeated key', edits: [{ kind: 'insertStatement', file: FILE, blockPath: ['dup'], statement: 'trigger = {\n}' }], shown: ['dup?', 'mid?', 'dup?'] },
		{ name: 'a trigger removed from a repeated key', edits: [{ kind: 'removeStatement', file: FILE, blockPath: ['dup'], key: 'trigger' }], shown: ['dup?', 'mid?', 'dup'] },
		{ name: 'a repeated key deleted', edits: [{ kind: 'removeStatement', file: FILE, blockPath: [], key: 'dup' }], shown: ['mid?', 'dup'] },
		{ name: 'an appended key already listed', edits: [{ kind: 'appendText', file: GOVERNMENT_NAMES_PROJECT_FILE, text: 'mid = { }' }], shown: ['dup?', 'mid?', 'dup'] },
		{ name: 'an edit of another folder', edits: [{ kind: 'removeStatement', file: 'common/ideas/x.txt', blockPath: [], key: 'mid' }], shown: ['dup?', 'mid?', 'dup'] },
		{ name: 'a nested statement', edits: [{ kind: 'insertStatement', file: FILE, blockPath: ['mid', 'trigger'], statement: 'trigger = { }' }], shown: ['dup?', 'mid?', 'dup'] }
	])('$name', ({ edits, shown }) => {
		expect(keys(overlaySchemeEdits(twin, edits))).toEqual(shown);
	});

	it('shows a reorder as the two bodies exchanged, the keys in place', () => {
		const loaded = list(scheme('a', { raw: '{\n\trank = { 2 = A_2 }\n\ttrigger = { tag = A }\n}' }), scheme('b', { raw: '{ rank = { 2 = B_2 } }', has_trigger: false }));
		const neighbour = moveNeighbour(loaded.schemes, 'a', 1);
		expect(neighbour?.key).toBe('b');
		const step = reorderComposite(loaded.schemes[0], neighbour!);
		expect(step.label).toBe('Reorder naming schemes in 00_names.txt');
		const shown = overlaySchemeEdits(loaded, step.edits);
		expect(shown.schemes.map((s) => [s.key, s.cells[0].loc_key, s.has_trigger])).toEqual([
			['a', 'B_2', false],
			['b', 'A_2', true]
		]);
		expect(shown.schemes[0].raw).toBe('a = {  rank = { 2 = B_2 }  }');
	});
});

describe('moveNeighbour', () => {
	const other = 'common/government_names/zz.txt';
	const schemes = [scheme('a'), scheme('b'), scheme('c', { file: other }), scheme('lost', { file: other, raw: '' }), scheme('d', { file: other })];
	it.each<[string, -1 | 1, string | null]>([
		['a', -1, null],
		['a', 1, 'b'],
		['b', 1, null],
		['c', -1, null],
		['c', 1, null],
		['lost', 1, null],
		['d', -1, null],
		['d', 1, null]
	])('%s by %i: %s', (key, step, found) => expect(moveNeighbour(schemes, key, step)?.key ?? null).toBe(found));
});

describe('createSchemeComposite', () => {
	const scaffold = { key: 'k', file: GOVERNMENT_NAMES_PROJECT_FILE, text: 'k = {\n}', cells: [{ role: 'rank' as const, rank: 1, loc_key: 'K_RANK_1', resolved: 'Duchy' }] };
	it.each([
		[false, { kind: 'createFile', file: GOVERNMENT_NAMES_PROJECT_FILE, text: 'k = {\n}\n' }],
		[true, { kind: 'appendText', file: GOVERNMENT_NAMES_PROJECT_FILE, text: 'k = {\n}' }]
	])('into a file that exists: %s', (exists, first) => {
		expect(createSchemeComposite(scaffold, exists)).toEqual({
			label: 'Create naming scheme k',
			edits: [first, { kind: 'locOverride', key: 'K_RANK_1', value: 'Duchy' }]
		});
	});
});

describe('the steps of one scheme', () => {
	const target = scheme('grand', { cells: [{ role: 'ruler_female', rank: 2, loc_key: 'GRAND_QUEEN', resolved: 'Queen' }] });

	it.each([
		[deleteSchemeComposite(target), 'Delete naming scheme grand', { kind: 'removeStatement', file: FILE, blockPath: [], key: 'grand' }],
		[addConditionComposite(target), 'Add condition to grand', { kind: 'insertStatement', file: FILE, blockPath: ['grand'], statement: 'trigger = {\n}' }],
		[removeConditionComposite(target), 'Remove condition from grand', { kind: 'removeStatement', file: FILE, blockPath: ['grand'], key: 'trigger' }]
	])('%#: %s', (step, label, edit) => {
		expect(step).toEqual({ label, edits: [edit] });
	});

	it('keeps a run of typing in one title as one undo step, and another title apart', () => {
		const queue = new EditQueue();
		for (const text of ['Q', 'Qu', 'Que']) queue.push(titleComposite(target, target.cells[0], text));
		expect(queue.composites.map((step) => step.label)).toEqual(['Edit ruler_female name of grand']);
		expect(queue.pendingLocOverride('GRAND_QUEEN')).toBe('Que');
		queue.push(titleComposite(target, { ...target.cells[0], loc_key: 'OTHER' }, 'X'));
		queue.push(titleComposite(target, target.cells[0], 'Queen'));
		expect(queue.composites).toHaveLength(3);
	});

	it.each([
		[[{ role: 'rank' as const, rank: 1, loc_key: 'D', resolved: 'Duchy' }, { role: 'rank' as const, rank: 2, loc_key: 'K', resolved: 'Kingdom' }], 'Typed'],
		[[{ role: 'rank' as const, rank: 1, loc_key: 'D', resolved: 'Duchy' }], 'Duchy'],
		[[{ role: 'ruler_male' as const, rank: 2, loc_key: 'K', resolved: 'King' }], 'grand']
	])('display name %#', (cells, name) => {
		expect(schemeDisplayName(scheme('grand', { cells }), (key) => (key === 'K' ? 'Typed' : undefined))).toBe(name);
	});
});
