// Tests of the pending-edit queue: undo steps, coalescing, the redo list, and the pending-value lookups.
import { describe, expect, it } from 'vitest';
import { EditQueue, type EditComposite } from './EditQueue';
import type { TypedEdit } from './typedEdit';

const scalar = (file: string, path: string[], value: string): TypedEdit => ({ kind: 'setScalar', file, path, value, quoted: false });
const step = (label: string, coalesceKey?: string, edits: TypedEdit[] = []): EditComposite => ({ label, edits, coalesceKey });

function queueOf(...composites: EditComposite[]): EditQueue {
	const queue = new EditQueue();
	for (const composite of composites) queue.push(composite);
	return queue;
}

const labels = (queue: EditQueue) => queue.composites.map((c) => c.label);

describe('push and coalescing', () => {
	it.each([
		{ name: 'same key twice in a row leaves the second', keys: ['name:SWE', 'name:SWE'], left: ['1'] },
		{ name: 'another key in between makes the third a new record', keys: ['name:SWE', 'name:DAN', 'name:SWE'], left: ['0', '1', '2'] },
		{ name: 'records without a key never coalesce', keys: [undefined, undefined], left: ['0', '1'] },
		{ name: 'a keyed record after an unkeyed one is appended', keys: [undefined, 'k'], left: ['0', '1'] },
		{ name: 'three pushes of one key leave the last', keys: ['k', 'k', 'k'], left: ['2'] }
	])('$name', ({ keys, left }) => {
		const queue = queueOf(...keys.map((key, i) => step(String(i), key)));
		expect(labels(queue)).toEqual(left);
	});

	it('replaces the coalesced record instead of merging its edits', () => {
		const second = step('b', 'k', [scalar('f', ['x'], '2')]);
		const queue = queueOf(step('a', 'k', [scalar('f', ['y'], '1')]), second);
		expect(queue.composites).toEqual([second]);
		expect(queue.composites[0]).toBe(second);
	});

	it.each([
		{ name: 'a plain push', key: undefined },
		{ name: 'a coalescing push', key: 'k' }
	])('$name after an undo empties the redo list', ({ key }) => {
		const queue = queueOf(step('a', 'k'), step('b', 'other'));
		queue.undo();
		expect(queue.canRedo).toBe(true);
		queue.push(step('c', key));
		expect(queue.canRedo).toBe(false);
	});
});

describe('undo, redo, removal', () => {
	it('undo and redo on empty lists change nothing, version included', () => {
		const queue = new EditQueue();
		queue.undo();
		queue.redo();
		expect(queue.version).toBe(0);
		expect(queue.undoLabel).toBeNull();
		expect(queue.redoLabel).toBeNull();
	});

	it('undo moves the newest record to the redo list and redo brings it back', () => {
		const queue = queueOf(step('a'), step('b'));
		queue.undo();
		expect([labels(queue), queue.undoLabel, queue.redoLabel]).toEqual([['a'], 'a', 'b']);
		queue.redo();
		expect([labels(queue), queue.canRedo]).toEqual([['a', 'b'], false]);
	});

	it('undoToBefore the second of five leaves one pending and four to redo, which come back in order', () => {
		const records = ['1', '2', '3', '4', '5'].map((label) => step(label));
		const queue = queueOf(...records);
		queue.undoToBefore(records[1]);
		expect(labels(queue)).toEqual(['1']);
		expect(queue.redoLabel).toBe('2');
		for (let i = 0; i < 4; i++) queue.redo();
		expect(queue.composites).toEqual(records);
		expect(queue.canRedo).toBe(false);
	});

	it('undoToBefore a record that is not pending does nothing', () => {
		const queue = queueOf(step('a'));
		const version = queue.version;
		queue.undoToBefore(step('a'));
		expect([labels(queue), queue.version]).toEqual([['a'], version]);
	});

	it('removeWhere that matches nothing keeps the redo list and the version', () => {
		const queue = queueOf(step('a'), step('b'));
		queue.undo();
		const version = queue.version;
		expect(queue.removeWhere(() => false)).toBe(0);
		expect([queue.canRedo, queue.version]).toEqual([true, version]);
	});

	it('removeWhere that matches empties the redo list and says how many went', () => {
		const queue = queueOf(step('a'), step('b'), step('c'));
		queue.undo();
		expect(queue.removeWhere((c) => c.label === 'a')).toBe(1);
		expect([labels(queue), queue.canRedo]).toEqual([['b'], false]);
	});

	it('revertComposite compares records by identity, and an undone record is not pending', () => {
		const a = step('a');
		const b = step('b');
		const queue = queueOf(a, b);
		expect(queue.revertComposite(step('a'))).toBe(false);
		queue.undo();
		const version = queue.version;
		expect(queue.revertComposite(b)).toBe(false);
		expect([queue.redoLabel, queue.version]).toEqual(['b', version]);
		expect(queue.revertComposite(a)).toBe(true);
		expect([queue.dirty, queue.canRedo]).toEqual([false, false]);
	});

	it('clear empties both lists and raises the version even when empty', () => {
		const queue = queueOf(step('a'), step('b'));
		queue.undo();
		queue.clear();
		expect([queue.canUndo, queue.canRedo, queue.version]).toEqual([false, false, 4]);
		queue.clear();
		expect(queue.version).toBe(5);
	});

	it('notifies its observers once per change and never for a change that did not happen', () => {
		const queue = new EditQueue();
		let calls = 0;
		const stop = queue.subscribe(() => calls++);
		queue.push(step('a'));
		queue.undo();
		queue.undo();
		queue.redo();
		queue.removeWhere(() => false);
		expect(calls).toBe(3);
		stop();
		queue.clear();
		expect(calls).toBe(3);
	});

	it('composites is a copy', () => {
		const queue = queueOf(step('a'));
		queue.composites.pop();
		expect(labels(queue)).toEqual(['a']);
	});
});

describe('serialize', () => {
	const e1 = scalar('a.txt', ['k'], '1');
	const e2 = scalar('a.txt', ['k'], '2');
	const e3 = scalar('b.txt', ['k'], '3');

	it('lists every pending edit in record order, never the redo list', () => {
		const queue = queueOf(
			{ label: 'x', edits: [e1, e2] },
			{ label: 'y', edits: [e3] },
			{ label: 'z', edits: [e1] }
		);
		queue.undo();
		expect(queue.serialize()).toEqual([e1, e2, e3]);
	});

	it.each([
		{ selected: '1450.1.1', expected: [e1, e2] },
		{ selected: '1500.1.1', expected: [e1, e2, e3] },
		{ selected: null, expected: [e1, e2, e3] }
	])('serializeVisibleAt keeps undated records and those not after $selected', ({ selected, expected }) => {
		const queue = queueOf(
			{ label: 'undated', edits: [e1] },
			{ label: 'early', edits: [e2], date: '1444.11.11' },
			{ label: 'late', edits: [e3], date: '1500.1.1' }
		);
		const [sy, sm, sd] = (selected ?? '0.0.0').split('.').map(Number);
		const notAfter = (date: string) => {
			const [y, m, d] = date.split('.').map(Number);
			return y * 10000 + m * 100 + d <= sy * 10000 + sm * 100 + sd;
		};
		expect(queue.serializeVisibleAt((date) => date === undefined || selected === null || notAfter(date))).toEqual(expected);
	});
});

describe('pending lookups', () => {
	const F = 'history/countries/SWE - Sweden.txt';
	const insert = (file: string, blockPath: string[], statement: string): TypedEdit => ({ kind: 'insertStatement', file, blockPath, statement });
	const remove = (file: string, blockPath: string[], key: string, value?: string | null): TypedEdit =>
		value === undefined ? { kind: 'removeStatement', file, blockPath, key } : { kind: 'removeStatement', file, blockPath, key, value };
	const queueWith = (...edits: TypedEdit[]) => queueOf({ label: 'one', edits });

	it.each([
		{ name: 'the newest setScalar of the path', edits: [scalar(F, ['a', 'b'], '1'), scalar(F, ['a', 'b'], '2')], path: ['a', 'b'], value: '2' },
		{ name: 'a longer path is another scalar', edits: [scalar(F, ['a', 'b', 'c'], '1')], path: ['a', 'b'], value: undefined },
		{ name: 'a shorter path is another scalar', edits: [scalar(F, ['a'], '1')], path: ['a', 'b'], value: undefined },
		{ name: 'same texts in another order do not match', edits: [scalar(F, ['b', 'a'], '1')], path: ['a', 'b'], value: undefined },
		{ name: 'another file does not match', edits: [scalar('x.txt', ['a', 'b'], '1')], path: ['a', 'b'], value: undefined },
		{ name: 'a setBlock is no scalar', edits: [{ kind: 'setBlock', file: F, path: ['a', 'b'], value: 'x' } as TypedEdit], path: ['a', 'b'], value: undefined }
	])('pendingScalar: $name', ({ edits, path, value }) => {
		expect(queueWith(...edits).pendingScalar(F, path)).toBe(value);
	});

	it('pendingScalar reads across records from the newest', () => {
		const queue = queueOf({ label: 'a', edits: [scalar(F, ['k'], 'old')] }, { label: 'b', edits: [scalar(F, ['k'], 'new')] });
		expect(queue.pendingScalar(F, ['k'])).toBe('new');
		queue.undo();
		expect(queue.pendingScalar(F, ['k'])).toBe('old');
	});

	it('pendingBlockValue reads only setBlock edits', () => {
		const queue = queueWith({ kind: 'setBlock', file: F, path: ['color'], value: '1 2 3' }, scalar(F, ['color'], 'x'));
		expect(queue.pendingBlockValue(F, ['color'])).toBe('1 2 3');
	});

	it.each([
		{ name: 'a top-level insertion gives its value', edits: [insert(F, [], 'owner = SWE')], key: 'owner', result: { value: 'SWE' } },
		{ name: 'blanks around key and value are trimmed', edits: [insert(F, [], '  owner   =   SWE  ')], key: 'owner', result: { value: 'SWE' } },
		{ name: 'a removal without value gives null', edits: [insert(F, [], 'owner = SWE'), remove(F, [], 'owner')], key: 'owner', result: { value: null } },
		{ name: 'a removal with a null value gives null', edits: [remove(F, [], 'owner', null)], key: 'owner', result: { value: null } },
		{ name: 'a removal with a value is no field change', edits: [remove(F, [], 'owner', 'SWE')], key: 'owner', result: undefined },
		{ name: 'a setScalar of the key alone counts', edits: [scalar(F, ['owner'], 'DAN')], key: 'owner', result: { value: 'DAN' } },
		{ name: 'a nested setScalar does not', edits: [scalar(F, ['1444.1.1', 'owner'], 'DAN')], key: 'owner', result: undefined },
		{ name: 'a nested insertion does not', edits: [insert(F, ['1444.1.1#0'], 'owner = DAN')], key: 'owner', result: undefined },
		{ name: 'a statement without "=" has the empty key', edits: [insert(F, [], 'yes')], key: '', result: { value: '' } },
		{ name: 'and matches no other key', edits: [insert(F, [], 'owner')], key: 'owner', result: undefined },
		{ name: 'another file does not count', edits: [insert('other.txt', [], 'owner = SWE')], key: 'owner', result: undefined }
	])('pendingField: $name', ({ edits, key, result }) => {
		expect(queueWith(...edits).pendingField(F, key)).toEqual(result);
	});

	it.each([
		{
			name: 'an insertion appends and a removal with value drops',
			base: ['A', 'B'],
			edits: [insert(F, [], 'add_core = C'), remove(F, [], 'add_core', 'A')],
			list: ['B', 'C']
		},
		{ name: 'an insertion already present is not repeated', base: ['A'], edits: [insert(F, [], 'add_core = A')], list: ['A'] },
		{ name: 'an empty value is not appended', base: ['A'], edits: [insert(F, [], 'add_core =')], list: ['A'] },
		{ name: 'a removal without value is not a list change', base: ['A'], edits: [remove(F, [], 'add_core')], list: ['A'] },
		{ name: 'only the first occurrence goes', base: ['A', 'B', 'A'], edits: [remove(F, [], 'add_core', 'A')], list: ['B', 'A'] },
		{ name: 'edits apply in order', base: [], edits: [insert(F, [], 'add_core = A'), remove(F, [], 'add_core', 'A'), insert(F, [], 'add_core = A')], list: ['A'] },
		{ name: 'other keys, files and blocks are ignored', base: ['A'], edits: [insert(F, [], 'owner = X'), insert('o.txt', [], 'add_core = Y'), insert(F, ['b'], 'add_core = Z')], list: ['A'] }
	])('pendingList: $name', ({ base, edits, list }) => {
		const baseCopy = [...base];
		expect(queueWith(...edits).pendingList(F, 'add_core', base)).toEqual(list);
		expect(base).toEqual(baseCopy);
	});

	it('pendingLocOverride and pendingRulerName give the newest value of their key', () => {
		const queue = queueWith(
			{ kind: 'locOverride', key: 'SWE', value: 'Sweden' },
			{ kind: 'locOverride', key: 'SWE', value: 'Svea' },
			{ kind: 'locOverride', key: 'DAN', value: 'Dania' },
			{ kind: 'renameRuler', tag: 'SWE', name: 'Karl' }
		);
		expect([queue.pendingLocOverride('SWE'), queue.pendingLocOverride('NOR')]).toEqual(['Svea', undefined]);
		expect([queue.pendingRulerName('SWE'), queue.pendingRulerName('DAN')]).toEqual(['Karl', undefined]);
	});

	it('findLast scans the edits of a record from the last to the first', () => {
		const first = scalar(F, ['k'], '1');
		const second = scalar(F, ['k'], '2');
		expect(queueWith(first, second).findLast((e) => e.kind === 'setScalar')).toBe(second);
	});
});
