// Tests of the steps the Rebels view queues, each action driven through a real queue: the key a typed name
// gives, and for every user action what lands in the queue (edits, label, coalesceKey) and what the editor
// then shows.
import { describe, expect, it } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import { currentBlockPresent, currentColor, currentScalar, pendingEdits } from '$lib/mechanics/currentValues';
import { WINDOW_KEY_RULE } from '$lib/mechanics/mechanicCreate';
import { colorStep, pushStep, scalarStep } from '$lib/mechanics/objectEdits';
import { NUMBER_MESSAGE, WHOLE_NUMBER_MESSAGE, WORD_MESSAGE } from '$lib/kit/typedScript';
import { targetFileExists } from '$lib/mechanics/projectFileTarget';
import type { MechanicObject, ObjectScaffold } from '$lib/mechanics/types';
import { createFactionStep, deleteFactionStep, factionTextStep, newFactionKey } from './rebelEdits';
import { factionAsObject, REBEL_FAMILY, REBEL_PROJECT_FILE } from './rebelFamily';
import { BASE_FILE, rebelFaction } from './rebelFaction.fixture';
import type { RebelEntry } from './rebelList';

describe('newFactionKey', () => {
	const taken = new Set(['noble_rebels', 'pretender_rebels']);
	it.each([
		['Peasants', { key: 'peasants_rebels' }],
		['rebels', { key: 'rebels_rebels' }],
		['  Heretic Rebels  ', { key: 'heretic_rebels' }],
		['Révolte', { key: 're_volte_rebels' }],
		['', { key: 'key_rebels' }],
		['1848', { error: WINDOW_KEY_RULE }],
		['Noble Rebels', { error: 'A faction named "noble_rebels" already exists.' }],
		['Noble', { error: 'A faction named "noble_rebels" already exists.' }]
	])('%j gives %j', (input, expected) => {
		expect(newFactionKey(input, taken)).toEqual(expected);
	});

	it('noble_rebels is free when no faction has it', () => {
		expect(newFactionKey('Noble Rebels', new Set())).toEqual({ key: 'noble_rebels' });
	});
});

const entryOf = (obj: MechanicObject): RebelEntry => ({ obj, titleKey: `${obj.key}_title`, nameLoc: null, titleLoc: null });

function field(obj: MechanicObject, key: string) {
	const found = obj.scalars.find((scalar) => scalar.key === key);
	if (!found) throw new Error(`no scalar ${key}`);
	return found;
}

describe('the change table', () => {
	const noble = factionAsObject(rebelFaction('noble_rebels', {}, { area: 'nation', artillery: '0.1', demands_description: 'noble_demand', smart: 'yes' }));
	const path = ['noble_rebels'];

	it.each([
		['Name', () => factionTextStep(entryOf(noble), 'name', 'Nobles'), 'Rename noble_rebels', 'rebloc:noble_rebels_name', [{ kind: 'locOverride', key: 'noble_rebels_name', value: 'Nobles' }]],
		['Title', () => factionTextStep(entryOf(noble), 'title', 'Lords'), 'Edit title of noble_rebels', 'rebloc:noble_rebels_title', [{ kind: 'locOverride', key: 'noble_rebels_title', value: 'Lords' }]],
		['Description', () => factionTextStep(entryOf(noble), 'description', 'Angry'), 'Edit description of noble_rebels', 'rebloc:noble_rebels_desc', [{ kind: 'locOverride', key: 'noble_rebels_desc', value: 'Angry' }]],
		['a present enum', (q: EditQueue) => scalarStep(q, noble, field(noble, 'area'), 'nation_religion'), 'Edit area of noble_rebels', `rebsc:${BASE_FILE}:noble_rebels:area`, [{ kind: 'setScalar', file: BASE_FILE, path: [...path, 'area'], value: 'nation_religion', quoted: false }]],
		['a present number', (q: EditQueue) => scalarStep(q, noble, field(noble, 'artillery'), '0.25'), 'Edit artillery of noble_rebels', `rebsc:${BASE_FILE}:noble_rebels:artillery`, [{ kind: 'setScalar', file: BASE_FILE, path: [...path, 'artillery'], value: '0.25', quoted: false }]],
		['the present demands text, quoted', (q: EditQueue) => scalarStep(q, noble, field(noble, 'demands_description'), 'x_demand'), 'Edit demands_description of noble_rebels', `rebsc:${BASE_FILE}:noble_rebels:demands_description`, [{ kind: 'setScalar', file: BASE_FILE, path: [...path, 'demands_description'], value: 'x_demand', quoted: true }]],
		['an absent religion, bare', (q: EditQueue) => scalarStep(q, noble, field(noble, 'religion'), 'catholic'), 'Edit religion of noble_rebels', `rebsc:${BASE_FILE}:noble_rebels:religion`, [{ kind: 'insertStatement', file: BASE_FILE, blockPath: path, statement: 'religion = catholic' }]],
		['an absent whole number', (q: EditQueue) => scalarStep(q, noble, field(noble, 'defect_delay'), '60'), 'Edit defect_delay of noble_rebels', `rebsc:${BASE_FILE}:noble_rebels:defect_delay`, [{ kind: 'insertStatement', file: BASE_FILE, blockPath: path, statement: 'defect_delay = 60' }]],
		['a colour the faction lacks', (q: EditQueue) => colorStep(q, REBEL_FAMILY, noble, 0, '300'), 'Edit color of noble_rebels', `rebcolor:${BASE_FILE}:noble_rebels`, [{ kind: 'insertStatement', file: BASE_FILE, blockPath: path, statement: 'color = { 255 128 128 }' }]],
		['a deletion', () => deleteFactionStep(noble), 'Delete faction noble_rebels', undefined, [{ kind: 'removeStatement', file: BASE_FILE, blockPath: [], key: 'noble_rebels' }]]
	])('%s', (_, make, label, coalesceKey, edits) => {
		const queue = new EditQueue();
		expect(pushStep(queue, make(queue))).toBe('');
		expect(queue.composites).toEqual([{ label, coalesceKey, edits }]);
	});

	it('a colour read is set, the other channels kept', () => {
		const red = factionAsObject(rebelFaction('red_rebels', { color: [200, 40, 40], raw: '{\n\tcolor = { 200 40 40 }\n}' }));
		const queue = new EditQueue();
		pushStep(queue, colorStep(queue, REBEL_FAMILY, red, 2, '99.7'));
		expect(queue.serialize()).toEqual([{ kind: 'setBlock', file: BASE_FILE, path: ['red_rebels', 'color'], value: '200 40 99' }]);
	});

	it('the colour inserted is the colour shown, and a later channel sets it', () => {
		const queue = new EditQueue();
		expect(currentColor(pendingEdits(queue.serialize()), noble)).toEqual([128, 128, 128]);
		pushStep(queue, colorStep(queue, REBEL_FAMILY, noble, 0, '300'));
		queue.push(factionTextStep(entryOf(noble), 'name', 'x'));
		pushStep(queue, colorStep(queue, REBEL_FAMILY, noble, 1, '7'));
		expect(queue.serialize().at(-1)).toEqual({ kind: 'setBlock', file: BASE_FILE, path: [...path, 'color'], value: '255 7 128' });
		expect(currentColor(pendingEdits(queue.serialize()), noble)).toEqual([255, 7, 128]);
	});

	it('typing a demands text the faction lacks inserts the line once, and keystrokes replace it', () => {
		const bare = factionAsObject(rebelFaction('bare_rebels'));
		const demands = field(bare, 'demands_description');
		const queue = new EditQueue();
		for (const text of ['W', 'We', 'We want']) pushStep(queue, scalarStep(queue, bare, demands, text));
		expect(queue.serialize()).toEqual([{ kind: 'insertStatement', file: BASE_FILE, blockPath: ['bare_rebels'], statement: 'demands_description = "We want"' }]);
		expect(currentScalar(pendingEdits(queue.serialize()), bare, demands)).toBe('We want');
	});

	it('an absent flag: a click inserts yes, a second click turns the insertion into no', () => {
		const bare = factionAsObject(rebelFaction('bare_rebels'));
		const flag = field(bare, 'dynasty');
		const queue = new EditQueue();
		const shown = () => currentScalar(pendingEdits(queue.serialize()), bare, flag);
		expect(shown()).toBe('');
		pushStep(queue, scalarStep(queue, bare, flag, shown() === 'yes' ? 'no' : 'yes'));
		expect(shown()).toBe('yes');
		pushStep(queue, scalarStep(queue, bare, flag, shown() === 'yes' ? 'no' : 'yes'));
		expect(queue.composites).toHaveLength(1);
		expect(queue.serialize()).toEqual([{ kind: 'insertStatement', file: BASE_FILE, blockPath: ['bare_rebels'], statement: 'dynasty = no' }]);
	});

	it.each([
		['a number field with a word', 'artillery', 'lots', NUMBER_MESSAGE],
		['a whole number field with a fraction', 'defect_delay', '1.5', WHOLE_NUMBER_MESSAGE],
		['a religion of two words', 'religion', 'old faith', WORD_MESSAGE]
	])('%s is refused with the field message', (_, key, text, message) => {
		const queue = new EditQueue();
		expect(pushStep(queue, scalarStep(queue, noble, field(noble, key), text))).toBe(message);
		expect(queue.composites).toEqual([]);
	});

	it('an emptied number field queues nothing', () => {
		expect(scalarStep(new EditQueue(), noble, field(noble, 'artillery'), '')).toBeNull();
	});

	it('adding and removing a script block show at once', () => {
		const queue = new EditQueue();
		queue.push({ label: 'Add spawn_chance to noble_rebels', edits: [{ kind: 'insertStatement', file: BASE_FILE, blockPath: path, statement: 'spawn_chance = {\n}' }] });
		expect(currentBlockPresent(pendingEdits(queue.serialize()), BASE_FILE, path, 'spawn_chance', false)).toBe(true);
		queue.push({ label: 'Remove spawn_chance from noble_rebels', edits: [{ kind: 'removeStatement', file: BASE_FILE, blockPath: path, key: 'spawn_chance', value: null }] });
		expect(currentBlockPresent(pendingEdits(queue.serialize()), BASE_FILE, path, 'spawn_chance', false)).toBe(false);
	});
});

describe('creating a faction', () => {
	const scaffold = (key: string): ObjectScaffold => ({
		key,
		file: REBEL_PROJECT_FILE,
		text: `${key} = {\n\tcolor = { 150 150 150 }\n}`,
		locEntries: [
			{ key: `${key}_name`, value: 'N' },
			{ key: `${key}_title`, value: 'T' },
			{ key: `${key}_desc`, value: 'D' },
			{ key: `${key}_demand`, value: 'X' }
		]
	});
	// The host rejects with the error text itself.
	const missing = <T,>(): Promise<T> => Promise.reject(`File not found: ${REBEL_PROJECT_FILE}`);
	const paths = { installPath: '/game', modPath: '/mod' };

	it('the first creation makes the project file, the next one before the save adds to it', async () => {
		const queue = new EditQueue();
		for (const key of ['one_rebels', 'two_rebels']) {
			const exists = await targetFileExists(missing, paths, [BASE_FILE], queue.serialize(), REBEL_PROJECT_FILE);
			queue.push(createFactionStep(scaffold(key), exists));
		}
		const [first, second] = queue.composites;
		expect(first.label).toBe('Create faction one_rebels');
		expect(first.coalesceKey).toBeUndefined();
		expect(first.edits).toEqual([
			{ kind: 'createFile', file: REBEL_PROJECT_FILE, text: 'one_rebels = {\n\tcolor = { 150 150 150 }\n}\n' },
			{ kind: 'locOverride', key: 'one_rebels_name', value: 'N' },
			{ kind: 'locOverride', key: 'one_rebels_title', value: 'T' },
			{ kind: 'locOverride', key: 'one_rebels_desc', value: 'D' },
			{ kind: 'locOverride', key: 'one_rebels_demand', value: 'X' }
		]);
		expect(second.edits[0]).toEqual({ kind: 'appendText', file: REBEL_PROJECT_FILE, text: '\ntwo_rebels = {\n\tcolor = { 150 150 150 }\n}\n' });
	});

	it('a project file a loaded faction lives in is added to', async () => {
		const exists = await targetFileExists(missing, paths, [REBEL_PROJECT_FILE], [], REBEL_PROJECT_FILE);
		expect(createFactionStep(scaffold('one_rebels'), exists).edits[0].kind).toBe('appendText');
	});
});
