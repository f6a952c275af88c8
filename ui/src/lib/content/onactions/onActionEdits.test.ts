// Tests of the On Actions view's edits: event lists added to hooks that lack them, typed ids and weights, and
// hooks created twice before a save.
import { describe, expect, it } from 'vitest';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { NUMBER_MESSAGE, WORD_MESSAGE } from '$lib/kit/typedScript';
import type { ScriptNode } from '$lib/script/scriptBlock';
import {
	addEventComposite,
	addRandomEventComposite,
	createHookComposite,
	hookKey,
	hookLists,
	HOOKS_FILE,
	removeRandomEventComposite,
	repeatedHookPlaces,
	withPendingHooks,
	type OnActionHook
} from './onActionEdits';

function hook(name: string, file: string, element = name, origin: 'base' | 'mod' = 'base'): OnActionHook {
	return {
		hook: name,
		file,
		origin,
		path: [element],
		eventsPath: [element, 'events'],
		randomEventsPath: [element, 'random_events'],
		events: [],
		randomEvents: [],
		hasEvents: false,
		hasRandomEvents: false,
		effectCount: 1
	};
}

const FILE = 'common/on_actions/00_on_actions.txt';
const monthly = hook('on_monthly_pulse', FILE);

describe('adding events', () => {
	it.each([
		{
			name: 'a hook without an events block gets the block first, as one change',
			has: false,
			edits: [
				{ kind: 'insertStatement', file: FILE, blockPath: ['on_monthly_pulse'], statement: 'events = {\n}' },
				{ kind: 'addId', file: FILE, listPath: ['on_monthly_pulse', 'events'], id: 'rk_test.1' }
			]
		},
		{ name: 'a hook with one gets the id alone', has: true, edits: [{ kind: 'addId', file: FILE, listPath: ['on_monthly_pulse', 'events'], id: 'rk_test.1' }] }
	])('$name', ({ has, edits }) => {
		expect(addEventComposite(monthly, has, ' rk_test.1 ')).toEqual({ label: 'Add event rk_test.1 to on_monthly_pulse', edits });
	});

	it.each([
		{ name: 'two words', id: 'rk_test.1 rk_test.2', result: WORD_MESSAGE },
		{ name: 'a brace', id: 'rk_test.1}', result: WORD_MESSAGE },
		{ name: 'an equals sign', id: 'a=b', result: WORD_MESSAGE },
		{ name: 'nothing', id: '   ', result: null }
	])('refuses $name', ({ id, result }) => {
		expect(addEventComposite(monthly, true, id)).toBe(result);
	});

	it('adds a weighted event with its block first, and refuses a weight that is no number', () => {
		expect(addRandomEventComposite(monthly, false, '50', 'rk_test.2')?.valueOf()).toEqual({
			label: 'Add weighted event rk_test.2 to on_monthly_pulse',
			edits: [
				{ kind: 'insertStatement', file: FILE, blockPath: ['on_monthly_pulse'], statement: 'random_events = {\n}' },
				{ kind: 'insertStatement', file: FILE, blockPath: ['on_monthly_pulse', 'random_events'], statement: '50 = rk_test.2' }
			]
		});
		expect(addRandomEventComposite(monthly, true, 'lots', 'rk_test.2')).toBe(NUMBER_MESSAGE);
		expect(addRandomEventComposite(monthly, true, '10', 'rk test')).toBe(WORD_MESSAGE);
	});

	it('removes a weighted event by its weight and id', () => {
		expect(removeRandomEventComposite(monthly, { weight: '100', id: 'rk_test.2' }).edits).toEqual([
			{ kind: 'removeStatement', file: FILE, blockPath: ['on_monthly_pulse', 'random_events'], key: '100', value: 'rk_test.2' }
		]);
	});
});

describe('hookLists', () => {
	const node = (key: string | null, text: string, kind: 'string' | 'block' = 'string'): ScriptNode => ({
		nodeType: 'leaf',
		key,
		path: [],
		groupKind: '',
		value: { kind, text },
		children: [],
		raw: ''
	});
	it('reads the lists from the blocks with the pending edits, not from the record', () => {
		const lists = hookLists(
			[node('events', '{ }', 'block'), node('random_events', '{ }', 'block')],
			[node(null, 'rk_test.1'), node('keyed', 'x'), node(null, '{ }', 'block')],
			[node('100', 'rk_test.2'), node(null, 'bare')]
		);
		expect(lists).toEqual({ hasEvents: true, hasRandomEvents: true, events: ['rk_test.1'], randomEvents: [{ weight: '100', id: 'rk_test.2' }] });
	});

	it('takes a scalar events statement for no block', () => {
		expect(hookLists([node('events', 'rk_test.1')], null, null)).toEqual({ hasEvents: false, hasRandomEvents: false, events: [], randomEvents: [] });
	});
});

describe('creating hooks', () => {
	const scaffold = (name: string) => ({ file: HOOKS_FILE, statement: `${name} = {\n\tevents = {\n\t}\n}` });

	it('creates the file once and inserts the second hook, and lists both as pending', () => {
		const listed = [monthly];
		const first = createHookComposite(listed, [], 'on_a', scaffold('on_a'));
		const queued: TypedEdit[] = [...first.edits];
		const second = createHookComposite(listed, queued, 'on_b', scaffold('on_b'));
		queued.push(...second.edits);
		expect([first.edits[0].kind, second.edits[0].kind]).toEqual(['createFile', 'insertStatement']);
		expect(second.label).toBe('Create on_action on_b');
		const pending = withPendingHooks(listed, queued).filter((one) => one.pending);
		expect(pending.map((one) => [one.hook, one.path])).toEqual([
			['on_a', ['on_a']],
			['on_b', ['on_b']]
		]);
	});

	it('inserts into the toolkit file a mod hook already has, numbering a repeated name', () => {
		const saved = hook('on_a', HOOKS_FILE, 'on_a', 'mod');
		const made = createHookComposite([saved], [], 'on_a', scaffold('on_a'));
		expect(made.edits[0].kind).toBe('insertStatement');
		expect(withPendingHooks([saved], made.edits).at(-1)?.path).toEqual(['on_a#1']);
	});
});

describe('repeatedHookPlaces', () => {
	it('names the file of a hook listed more than once, and the block when its file repeats it', () => {
		const hooks = [
			hook('on_startup', 'common/on_actions/00_on_actions.txt'),
			hook('on_startup', 'common/on_actions/00_on_actions.txt', 'on_startup#1'),
			hook('on_startup', 'common/on_actions/mod_hooks.txt'),
			hook('on_monthly_pulse', 'common/on_actions/00_on_actions.txt')
		];
		const places = repeatedHookPlaces(hooks);
		expect(hooks.map((h) => places.get(hookKey(h)) ?? null)).toEqual(['00_on_actions.txt', '00_on_actions.txt · block 2', 'mod_hooks.txt', null]);
	});
});
