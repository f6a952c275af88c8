// Tests of how a map stroke is routed: unchanged at the top level, into a dated block of the selected date,
// removals left out, and the shadowed keys read from the core's answer.
import { describe, expect, it } from 'vitest';
import type { EditComposite } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import type { Invoke } from '$lib/host';
import { loadShadowedKeys, routeStroke, type RoutingContext, type ShadowedKeys } from './paintRouting';

const START = '1444.11.11';
const LATER = '1500.1.1';
const FILE = 'history/provinces/1 - Uppsala.txt';
const OTHER = 'history/provinces/2 - Stockholm.txt';

const scalar = (file: string, key: string, value: string): TypedEdit => ({ kind: 'setScalar', file, path: [key], value });
const removal = (file: string, key: string, value?: string): TypedEdit => ({ kind: 'removeStatement', file, blockPath: [], key, value });
const block = (file: string, date: string, statement: string): TypedEdit => ({ kind: 'insertDatedBlock', file, date, statement });
const CREATE: TypedEdit = { kind: 'createFile', file: 'common/countries/X.txt', text: 'color = { 1 2 3 }' };
const addCore: TypedEdit = { kind: 'insertStatement', file: FILE, blockPath: [], statement: 'add_core = SWE' };

const context = (selectedDate: string | null, shadowed: [number, string[]][] = []): RoutingContext => ({
	selectedDate,
	startDate: START,
	shadowed: new Map(shadowed.map(([id, keys]) => [id, new Set(keys)]))
});

const stroke = (...edits: TypedEdit[]): EditComposite => ({ label: 'Paint', edits, coalesceKey: 'paint' });

describe('routeStroke', () => {
	it.each<{
		name: string;
		edits: TypedEdit[];
		selectedDate: string | null;
		shadowed?: [number, string[]][];
		routed: TypedEdit[] | null;
		leftOut?: number;
	}>([
		{
			name: 'development after the start date goes into a new block of the selected date',
			edits: [scalar(FILE, 'base_tax', '5'), scalar(FILE, 'base_production', '3')],
			selectedDate: LATER,
			routed: [block(FILE, LATER, '1500.1.1 = { base_tax = 5 base_production = 3 }')]
		},
		{
			name: 'one block per province file',
			edits: [scalar(FILE, 'owner', 'SWE'), scalar(OTHER, 'owner', 'DAN')],
			selectedDate: LATER,
			routed: [block(FILE, LATER, '1500.1.1 = { owner = SWE }'), block(OTHER, LATER, '1500.1.1 = { owner = DAN }')]
		},
		{
			name: 'at the start date an owner its province shadows',
			edits: [scalar(FILE, 'owner', 'SWE')],
			selectedDate: START,
			shadowed: [[1, ['owner']]],
			routed: [block(FILE, START, '1444.11.11 = { owner = SWE }')]
		},
		{
			name: 'a core whose removal is shadowed',
			edits: [addCore],
			selectedDate: START,
			shadowed: [[1, ['remove_core']]],
			routed: [block(FILE, START, '1444.11.11 = { add_core = SWE }')]
		},
		{
			name: 'an owner removal after the start date is left out',
			edits: [scalar(FILE, 'controller', 'SWE'), removal(FILE, 'owner')],
			selectedDate: LATER,
			routed: [block(FILE, LATER, '1500.1.1 = { controller = SWE }')],
			leftOut: 1
		},
		{
			name: 'a removed core becomes its dated removal',
			edits: [removal(FILE, 'add_core', 'DAN')],
			selectedDate: LATER,
			routed: [block(FILE, LATER, '1500.1.1 = { remove_core = DAN }')]
		},
		{
			name: 'a stroke of nothing but removals leaves nothing',
			edits: [removal(FILE, 'owner'), removal(OTHER, 'controller')],
			selectedDate: LATER,
			routed: null,
			leftOut: 2
		},
		{
			name: 'edits of other files stay in front',
			edits: [scalar(FILE, 'owner', 'SWE'), CREATE],
			selectedDate: LATER,
			routed: [CREATE, block(FILE, LATER, '1500.1.1 = { owner = SWE }')]
		},
		{
			name: 'a province file the start date does not route keeps its edits, removals included',
			edits: [scalar(FILE, 'owner', 'SWE'), scalar(OTHER, 'owner', 'SWE'), removal(OTHER, 'controller')],
			selectedDate: START,
			shadowed: [[1, ['owner']]],
			routed: [scalar(OTHER, 'owner', 'SWE'), removal(OTHER, 'controller'), block(FILE, START, '1444.11.11 = { owner = SWE }')]
		}
	])('$name', ({ edits, selectedDate, shadowed, routed, leftOut = 0 }) => {
		expect(routeStroke(stroke(...edits), context(selectedDate, shadowed))).toEqual({
			composite: routed === null ? null : { label: 'Paint', edits: routed, coalesceKey: 'paint', date: selectedDate },
			leftOut
		});
	});

	it.each<{ name: string; edits: TypedEdit[]; selectedDate: string | null; shadowed?: [number, string[]][] }>([
		{ name: 'no selected date', edits: [scalar(FILE, 'owner', 'SWE'), removal(FILE, 'owner')], selectedDate: null, shadowed: [[1, ['owner']]] },
		{ name: 'a religion at the start date that no dated block sets', edits: [scalar(FILE, 'religion', 'catholic')], selectedDate: START, shadowed: [[1, ['owner']]] },
		{ name: 'a key shadowed for another province', edits: [scalar(FILE, 'owner', 'SWE')], selectedDate: START, shadowed: [[2, ['owner']]] },
		{ name: 'a date before the start with nothing shadowed', edits: [scalar(FILE, 'owner', 'SWE')], selectedDate: '1400.1.1' },
		{ name: 'a later date for edits of other files only', edits: [CREATE], selectedDate: LATER }
	])('leaves the stroke unchanged: $name', ({ edits, selectedDate, shadowed }) => {
		const composite = stroke(...edits);
		expect(routeStroke(composite, context(selectedDate, shadowed))).toEqual({ composite, leftOut: 0 });
	});

	it('pushes nothing for an empty stroke', () => {
		expect(routeStroke(stroke(), context(null))).toEqual({ composite: null, leftOut: 0 });
	});
});

describe('loadShadowedKeys', () => {
	const answering =
		(answer: () => unknown, calls: unknown[][] = []): Invoke =>
		async <T>(command: string, args?: Record<string, unknown>) => {
			calls.push([command, args]);
			return answer() as T;
		};

	it('asks for the selected date and reads the ids as numbers', async () => {
		const calls: unknown[][] = [];
		const keys = await loadShadowedKeys(answering(() => ({ '1': ['owner', 'controller'], '12': [] }), calls), '/game', '/mod', LATER);
		expect(calls).toEqual([['get_province_shadowed_keys', { installPath: '/game', modPath: '/mod', date: LATER }]]);
		expect(keys).toEqual<ShadowedKeys>(new Map([[1, new Set(['owner', 'controller'])], [12, new Set()]]));
	});

	it.each<{ name: string; answer: () => unknown }>([
		{ name: 'a failing command', answer: () => { throw 'No installation'; } },
		{ name: 'an answer that is not an object', answer: () => ['owner'] },
		{ name: 'null', answer: () => null }
	])('gives an empty map for $name', async ({ answer }) => {
		await expect(loadShadowedKeys(answering(answer), '/game', null, null)).resolves.toEqual(new Map());
	});

	it('skips entries that are not an id with a list of keys', async () => {
		const keys = await loadShadowedKeys(answering(() => ({ x: ['owner'], '3': 'owner', '4': ['religion', 5] })), '/game', null, LATER);
		expect(keys).toEqual(new Map([[4, new Set(['religion'])]]));
	});
});
