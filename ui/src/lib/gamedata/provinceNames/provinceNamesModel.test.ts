// Tests of the province-names editor's model: loading through a fake core, the edits and undo-step keys each
// change queues in a real edit queue (for a file that exists and one that does not), the row and add forms,
// and the map pick.
import { describe, expect, it } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import { ProvinceNamesModel, type ProvinceNamesAnswer } from './provinceNamesModel.svelte';
import { QUOTE_MESSAGE } from './provinceNameText';

const FILE = 'common/province_names/SWE.txt';

const SWE: ProvinceNamesAnswer = {
	key: 'SWE',
	source_file: FILE,
	exists: true,
	entries: [
		{ id: 3, name: 'Calmar', capital: 'Calmar slott' },
		{ id: 1, name: 'Upsala', capital: null },
		{ id: 2, name: 'Stock Holm', capital: null }
	]
};

const MISSING: ProvinceNamesAnswer = { key: 'NEW', source_file: 'common/province_names/NEW.txt', exists: false, entries: [] };

interface Call {
	args: Record<string, unknown>;
	resolve: (value: unknown) => void;
	reject: (error: unknown) => void;
}

/** A core whose answers the test gives by hand, in any order. */
function fakeCore() {
	const calls: Call[] = [];
	const invoke = <T>(_command: string, args: Record<string, unknown> = {}) =>
		new Promise<T>((resolve, reject) => calls.push({ args, resolve: resolve as (value: unknown) => void, reject }));
	return { calls, invoke };
}

/** A model loaded with `answer` for its key, on an empty queue. */
async function loaded(answer: ProvinceNamesAnswer) {
	const core = fakeCore();
	const queue = new EditQueue();
	const model = new ProvinceNamesModel(core.invoke, () => queue);
	const loading = model.load('/game', '/mods/m', answer.key);
	core.calls[0].resolve(structuredClone(answer));
	await loading;
	return { model, queue };
}

const steps = (queue: EditQueue) => queue.composites.map(({ label, edits, coalesceKey }) => ({ label, edits, coalesceKey }));

describe('loading', () => {
	it('asks for the key and fills the working list from the answer', async () => {
		const core = fakeCore();
		const model = new ProvinceNamesModel(core.invoke, () => new EditQueue());
		const loading = model.load('/game', null, 'SWE');
		expect(core.calls[0].args).toEqual({ installPath: '/game', modPath: null, key: 'SWE' });
		expect(model.loading).toBe(true);
		expect(model.path).toBe(FILE);
		core.calls[0].resolve(structuredClone(SWE));
		await loading;
		expect(model.loading).toBe(false);
		expect(model.exists).toBe(true);
		expect(model.fileName).toBe('SWE.txt');
		expect(model.rows('').map((entry) => entry.id)).toEqual([1, 2, 3]);
	});

	it('drops the answer for a key asked before the current one', async () => {
		const core = fakeCore();
		const model = new ProvinceNamesModel(core.invoke, () => new EditQueue());
		const first = model.load('/game', null, 'SWE');
		const second = model.load('/game', null, 'NEW');
		core.calls[1].resolve(structuredClone(MISSING));
		core.calls[0].resolve(structuredClone(SWE));
		await Promise.all([first, second]);
		expect(model.answer?.key).toBe('NEW');
		expect(model.entries).toEqual([]);
		expect(model.path).toBe('common/province_names/NEW.txt');
	});

	it('shows a failure and queues nothing', async () => {
		const core = fakeCore();
		const queue = new EditQueue();
		const model = new ProvinceNamesModel(core.invoke, () => queue);
		const loading = model.load('/nowhere', null, 'SWE');
		core.calls[0].reject('Base game not found: /nowhere');
		await loading;
		expect(model.error).toBe('Base game not found: /nowhere');
		expect(model.loading).toBe(false);
		expect(queue.composites).toEqual([]);
	});
});

describe('the rows', () => {
	it.each([
		['', [1, 2, 3]],
		['  HOLM ', [2]],
		['slott', [3]],
		['3', [3]],
		['zzz', []]
	])('search %j shows %j', async (search, ids) => {
		const { model } = await loaded(SWE);
		expect(model.rows(search).map((entry) => entry.id)).toEqual(ids);
	});
});

describe('changes to a file that exists', () => {
	const insert = (statement: string) => ({ kind: 'insertStatement', file: FILE, blockPath: [], statement });
	const remove = (key: string) => ({ kind: 'removeStatement', file: FILE, blockPath: [], key });

	it.each([
		[
			'a new name without capital',
			9,
			'Visby',
			'',
			{ label: 'Name province #9 in SWE', edits: [insert('9 = "Visby"')], coalesceKey: 'pnames-add:SWE:9' }
		],
		[
			'a new name with capital',
			9,
			' Visby ',
			' Borg ',
			{ label: 'Name province #9 in SWE', edits: [insert('9 = { "Visby" "Borg" }')], coalesceKey: 'pnames-add:SWE:9' }
		],
		[
			'a name without capital renamed',
			1,
			'Uppsala',
			'',
			{
				label: 'Rename province #1 in SWE',
				edits: [{ kind: 'setScalar', file: FILE, path: ['1'], value: 'Uppsala', quoted: true }],
				coalesceKey: 'pnames-edit:SWE:1'
			}
		],
		[
			'a name with capital renamed, keeping one',
			3,
			'Kalmar',
			'Kalmar slott',
			{
				label: 'Rename province #3 in SWE',
				edits: [{ kind: 'setBlock', file: FILE, path: ['3'], value: '"Kalmar" "Kalmar slott"' }],
				coalesceKey: 'pnames-edit:SWE:3'
			}
		],
		[
			'a capital cleared',
			3,
			'Kalmar',
			'  ',
			{ label: 'Rename province #3 in SWE', edits: [remove('3'), insert('3 = "Kalmar"')], coalesceKey: 'pnames-edit:SWE:3' }
		],
		[
			'a capital added',
			1,
			'Upsala',
			'Slottet',
			{ label: 'Rename province #1 in SWE', edits: [remove('1'), insert('1 = { "Upsala" "Slottet" }')], coalesceKey: 'pnames-edit:SWE:1' }
		]
	])('%s', async (_case, id, name, capital, step) => {
		const { model, queue } = await loaded(SWE);
		model.commit(id, name, capital);
		expect(steps(queue)).toEqual([step]);
		expect(model.entries.find((entry) => entry.id === id)).toEqual({ id, name: name.trim(), capital: capital.trim() || null });
	});

	it('queues nothing for an empty name', async () => {
		const { model, queue } = await loaded(SWE);
		model.commit(1, '  ', 'Slottet');
		expect(queue.composites).toEqual([]);
		expect(model.entries.find((entry) => entry.id === 1)?.name).toBe('Upsala');
	});

	it('removes a name on file, and a new name again after inserting it', async () => {
		const { model, queue } = await loaded(SWE);
		model.remove(2);
		model.commit(9, 'Visby', '');
		model.remove(9);
		expect(steps(queue)).toEqual([
			{ label: 'Remove province #2 name in SWE', edits: [remove('2')], coalesceKey: 'pnames-rm:SWE:2' },
			{ label: 'Name province #9 in SWE', edits: [insert('9 = "Visby"')], coalesceKey: 'pnames-add:SWE:9' },
			{ label: 'Remove province #9 name in SWE', edits: [remove('9')], coalesceKey: 'pnames-rm:SWE:9' }
		]);
		expect(model.rows('').map((entry) => entry.id)).toEqual([1, 3]);
	});

	it('names a removed province anew with an insertion', async () => {
		const { model, queue } = await loaded(SWE);
		model.remove(3);
		model.commit(3, 'Kalmar', '');
		expect(steps(queue).at(-1)).toEqual({ label: 'Name province #3 in SWE', edits: [insert('3 = "Kalmar"')], coalesceKey: 'pnames-add:SWE:3' });
	});

	it('judges a later rename by the capital the last one left', async () => {
		const { model, queue } = await loaded(SWE);
		model.commit(3, 'Kalmar', '');
		model.remove(2);
		model.commit(3, 'Calmar', '');
		expect(steps(queue).at(-1)?.edits).toEqual([{ kind: 'setScalar', file: FILE, path: ['3'], value: 'Calmar', quoted: true }]);
	});

	it('keeps the whole change when a rename replaces the one before it in the queue', async () => {
		const { model, queue } = await loaded(SWE);
		model.commit(1, 'Upsala', 'Slottet');
		model.commit(1, 'Uppsala', 'Slottet');
		expect(steps(queue)).toEqual([
			{ label: 'Rename province #1 in SWE', edits: [remove('1'), insert('1 = { "Uppsala" "Slottet" }')], coalesceKey: 'pnames-edit:SWE:1' }
		]);
		model.commit(1, 'Uppsala', '');
		expect(steps(queue)[0].edits).toEqual([{ kind: 'setScalar', file: FILE, path: ['1'], value: 'Uppsala', quoted: true }]);
	});
});

describe('changes to a file that does not exist yet', () => {
	const createFile = (text: string) => ({
		label: 'Edit province names for NEW',
		edits: [{ kind: 'createFile', file: 'common/province_names/NEW.txt', text }],
		coalesceKey: 'pnames-file:NEW'
	});

	it('queues the whole file for every add, change and remove, each replacing the one before', async () => {
		const { model, queue } = await loaded(MISSING);
		model.commit(12, 'Visby', '');
		expect(steps(queue)).toEqual([createFile('12 = "Visby"\n')]);
		model.commit(4, 'Borg', 'Slott');
		expect(steps(queue)).toEqual([createFile('4 = { "Borg" "Slott" }\n12 = "Visby"\n')]);
		model.commit(12, 'Wisby', '');
		expect(steps(queue)).toEqual([createFile('4 = { "Borg" "Slott" }\n12 = "Wisby"\n')]);
		model.remove(4);
		model.remove(12);
		expect(steps(queue)).toEqual([createFile('')]);
	});
});

describe('the row in edit', () => {
	it('starts with the entry, commits its texts and leaves edit', async () => {
		const { model, queue } = await loaded(SWE);
		model.startEdit(3);
		expect(model.editing).toEqual({ id: 3, name: 'Calmar', capital: 'Calmar slott', message: '' });
		model.editing!.name = 'Kalmar';
		model.commitEdit();
		expect(model.editing).toBeNull();
		expect(steps(queue)[0].edits).toEqual([{ kind: 'setBlock', file: FILE, path: ['3'], value: '"Kalmar" "Calmar slott"' }]);
	});

	it.each([
		['an empty name leaves edit and changes nothing', '  ', '', null],
		['a double quote keeps the row open with the reason', 'Up"sala', '', QUOTE_MESSAGE],
		['a double quote in the capital too', 'Upsala', 'Slott"', QUOTE_MESSAGE]
	])('%s', async (_case, name, capital, message) => {
		const { model, queue } = await loaded(SWE);
		model.startEdit(1);
		model.editing!.name = name;
		model.editing!.capital = capital;
		model.commitEdit();
		expect(queue.composites).toEqual([]);
		expect(model.editing?.message ?? null).toBe(message);
	});

	it('leaves edit when its row is removed', async () => {
		const { model } = await loaded(SWE);
		model.startEdit(1);
		model.remove(1);
		expect(model.editing).toBeNull();
	});
});

describe('the add form', () => {
	it('shows the first failing check and stays open', async () => {
		const { model, queue } = await loaded(SWE);
		model.openAdd();
		Object.assign(model.form, { id: '2', name: 'Visby' });
		model.submitAdd();
		expect(model.form).toMatchObject({ open: true, id: '2', message: 'Province #2 already has a name here.' });
		expect(queue.composites).toEqual([]);
	});

	it('adds, then closes and clears itself', async () => {
		const { model, queue } = await loaded(SWE);
		model.openAdd();
		Object.assign(model.form, { id: '12abc', name: 'Visby', capital: '' });
		model.submitAdd();
		expect(model.form).toEqual({ open: false, id: '', name: '', capital: '', message: '' });
		expect(steps(queue)[0].coalesceKey).toBe('pnames-add:SWE:12');
	});

	it('keeps the id typed last when opened again, clearing the rest', async () => {
		const { model } = await loaded(SWE);
		model.openAdd();
		Object.assign(model.form, { id: '7', name: 'Visby', capital: 'Borg', message: 'Enter a name.' });
		model.closeAdd();
		model.openAdd();
		expect(model.form).toEqual({ open: true, id: '7', name: '', capital: '', message: '' });
	});
});

describe('the map pick', () => {
	it.each([
		['armed, a picked province opens the form with its id', true, 42, true],
		['not armed, a picked province is left alone', false, 42, false],
		['armed, no picked province yet', true, null, false]
	])('%s', async (_case, armed, picked, taken) => {
		const { model } = await loaded(SWE);
		model.openAdd();
		Object.assign(model.form, { id: '7', name: 'Visby', message: 'Enter a name.' });
		model.pickArmed = armed;
		expect(model.takePick(picked)).toBe(taken);
		if (taken) {
			expect(model.form).toEqual({ open: true, id: '42', name: '', capital: '', message: '' });
			expect(model.pickArmed).toBe(false);
		} else expect(model.form.id).toBe('7');
	});
});
