// Tests of creating and deleting mechanics objects: the key a name gives and the refusals, the file created
// once and then added to (also when an earlier save or the base game has it), the sprite file, the school's
// group file, and the removal by editKey.
import { describe, expect, it } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import type { Invoke } from '$lib/host';
import { createComposite, deleteComposite, LIST_KEY_RULE, newObjectKey, schoolFile, schoolGroups, WINDOW_KEY_RULE } from './mechanicCreate';
import { DISASTERS, mechanicObject, RELIGIOUS_SCHOOLS } from './mechanicRecords.fixture';
import { overlayPendingMechanics } from './pendingOverlay';
import { projectFileKeys, targetFileExists } from './projectFileTarget';
import type { MechanicScaffold } from './types';

describe('newObjectKey', () => {
	const taken = new Set(['old_disaster']);
	it.each([
		{ input: 'My New Disaster!', rule: WINDOW_KEY_RULE, result: { key: 'my_new_disaster' } },
		{ input: '  spaced out  ', rule: WINDOW_KEY_RULE, result: { key: 'spaced_out' } },
		{ input: '?!', rule: WINDOW_KEY_RULE, result: { key: 'key' } },
		{ input: '123', rule: WINDOW_KEY_RULE, result: { error: WINDOW_KEY_RULE } },
		{ input: '9 lives', rule: LIST_KEY_RULE, result: { error: LIST_KEY_RULE } },
		{ input: 'Old Disaster', rule: WINDOW_KEY_RULE, result: { error: '"old_disaster" already exists.' } }
	])('"$input"', ({ input, rule, result }) => {
		expect(newObjectKey(input, taken, rule)).toEqual(result);
	});
});

const scaffold = (key: string, fields: Partial<MechanicScaffold> = {}): MechanicScaffold => ({
	key,
	file: DISASTERS.projectFile,
	text: `${key} = {\n}`,
	locEntries: [
		{ key, value: 'Name' },
		{ key: `desc_${key}`, value: 'Name.' }
	],
	group: null,
	groupNested: false,
	gfxFile: null,
	gfxText: null,
	...fields
});

describe('createComposite', () => {
	it('creates a missing project file with the text and a line break, then the two texts', () => {
		expect(createComposite(scaffold('a'), { projectExists: false, gfxExists: null })).toEqual({
			label: 'Create a',
			edits: [
				{ kind: 'createFile', file: DISASTERS.projectFile, text: 'a = {\n}\n' },
				{ kind: 'locOverride', key: 'a', value: 'Name' },
				{ kind: 'locOverride', key: 'desc_a', value: 'Name.' }
			]
		});
	});

	it('appends to a project file that exists, on lines of its own', () => {
		expect(createComposite(scaffold('a'), { projectExists: true, gfxExists: null }).edits[0]).toEqual({
			kind: 'appendText',
			file: DISASTERS.projectFile,
			text: '\na = {\n}\n'
		});
	});

	const building = scaffold('mill', {
		file: 'common/buildings/zz_rktoolkit_buildings.txt',
		gfxFile: 'interface/zz_rktoolkit_buildings.gfx',
		gfxText: 'spriteTypes = {\n}'
	});

	it.each([
		{ name: 'a missing sprite file is created', gfxExists: false, sprite: { kind: 'createFile', file: 'interface/zz_rktoolkit_buildings.gfx', text: 'spriteTypes = {\n}\n' } },
		{ name: 'an existing sprite file is added to', gfxExists: true, sprite: { kind: 'appendText', file: 'interface/zz_rktoolkit_buildings.gfx', text: '\nspriteTypes = {\n}\n' } },
		{ name: 'no sprite when the caller does not write it', gfxExists: null, sprite: undefined }
	])('$name', ({ gfxExists, sprite }) => {
		const edits = createComposite(building, { projectExists: true, gfxExists }).edits;
		expect(edits.find((edit) => 'file' in edit && edit.file.startsWith('interface/'))).toEqual(sprite);
		expect(edits.filter((edit) => edit.kind === 'locOverride')).toHaveLength(2);
	});

	it("inserts a school into its group's religious_schools block of the group's file", () => {
		const edits = createComposite(scaffold('s', { groupNested: true, group: 'g', file: RELIGIOUS_SCHOOLS.projectFile }), {
			projectExists: true,
			gfxExists: null,
			school: { group: 'g', file: 'common/religions/10_other.txt' }
		}).edits;
		expect(edits[0]).toEqual({ kind: 'insertStatement', file: 'common/religions/10_other.txt', blockPath: ['g', 'religious_schools'], statement: 's = {\n}' });
	});
});

describe('the file a new object goes into', () => {
	const paths = { installPath: '/game', modPath: '/mod' };
	/** An invoke whose read_project_file finds only `present`; other failures answer `failure`. */
	const reader = (present: string[], failure = (file: string) => `File not found: ${file}`): { invoke: Invoke; reads: string[] } => {
		const reads: string[] = [];
		const invoke = (async (command: string, args?: Record<string, unknown>) => {
			expect(command).toBe('read_project_file');
			const file = String(args?.rel);
			reads.push(file);
			if (present.includes(file)) return { text: '', binary: false };
			throw failure(file);
		}) as Invoke;
		return { invoke, reads };
	};
	const FILE = DISASTERS.projectFile;

	it.each([
		{ name: 'a listed object lives in it', listed: [FILE], edits: [], present: [], exists: true, read: false },
		{ name: 'a pending creation targets it', listed: [], edits: [{ kind: 'createFile', file: FILE, text: '' }], present: [], exists: true, read: false },
		{ name: 'a pending addition targets it', listed: [], edits: [{ kind: 'appendText', file: FILE, text: '' }], present: [], exists: true, read: false },
		{ name: 'the mod or the base game has it', listed: [], edits: [], present: [FILE], exists: true, read: true },
		{ name: 'it is nowhere', listed: ['common/disasters/00.txt'], edits: [{ kind: 'appendText', file: 'other.txt', text: '' }], present: [], exists: false, read: true }
	])('exists when $name: $exists', async ({ listed, edits, present, exists, read }) => {
		const { invoke, reads } = reader(present);
		expect(await targetFileExists(invoke, paths, listed, edits as TypedEdit[], FILE)).toBe(exists);
		expect(reads).toEqual(read ? [FILE] : []);
	});

	it('counts a file that cannot be read as there, so it is never replaced', async () => {
		const { invoke } = reader([], (file) => `Failed to read ${file}: Permission denied`);
		expect(await targetFileExists(invoke, paths, [], [], FILE)).toBe(true);
	});

	it('creates the file for the first of two new objects and adds the second to it', async () => {
		const queue = new EditQueue();
		const list = { meta: DISASTERS, objects: [mechanicObject(DISASTERS, 'old', 'common/disasters/00.txt')] };
		const { invoke } = reader([]);
		for (const key of ['first', 'second']) {
			const shown = overlayPendingMechanics(list, queue.serialize());
			const exists = await targetFileExists(invoke, paths, shown.objects.map((object) => object.file), queue.serialize(), FILE);
			queue.push(createComposite(scaffold(key), { projectExists: exists, gfxExists: null }));
		}
		expect(queue.serialize().filter((edit) => edit.kind !== 'locOverride').map((edit) => edit.kind)).toEqual(['createFile', 'appendText']);
		expect(overlayPendingMechanics(list, queue.serialize()).objects.map((object) => object.key)).toEqual(['old', 'first', 'second']);
	});
});

describe('schools', () => {
	const objects = [
		mechanicObject(RELIGIOUS_SCHOOLS, 'b_school', 'common/religions/10_other.txt', { group: 'muslim' }),
		mechanicObject(RELIGIOUS_SCHOOLS, 'a_school', 'common/religions/00_religion.txt', { group: 'christian' }),
		mechanicObject(RELIGIOUS_SCHOOLS, 'c_school', 'common/religions/10_other.txt', { group: 'muslim' })
	];

	it('offers each group once in ascending order', () => {
		expect(schoolGroups(objects)).toEqual(['christian', 'muslim']);
		expect(schoolGroups([])).toEqual([]);
	});

	it.each([
		{ group: 'muslim', file: 'common/religions/10_other.txt' },
		{ group: 'christian', file: 'common/religions/00_religion.txt' },
		{ group: 'pagan', file: RELIGIOUS_SCHOOLS.projectFile }
	])('a school of $group goes into $file', ({ group, file }) => {
		expect(schoolFile(objects, group, RELIGIOUS_SCHOOLS.projectFile)).toBe(file);
	});
});

describe('deleteComposite', () => {
	it.each([
		{ name: 'a top-level object by its key', object: mechanicObject(DISASTERS, 'foo', 'a.txt'), inGroup: false, blockPath: [], key: 'foo' },
		{ name: 'the second block of a key by its editKey', object: mechanicObject(DISASTERS, 'foo', 'a.txt', { editKey: 'foo#1' }), inGroup: false, blockPath: [], key: 'foo#1' },
		{ name: 'a school inside its group', object: mechanicObject(RELIGIOUS_SCHOOLS, 's', 'r.txt', { group: 'g' }), inGroup: true, blockPath: ['g', 'religious_schools'], key: 's' },
		{ name: 'a grouped object at the top level for the object list', object: mechanicObject(RELIGIOUS_SCHOOLS, 's', 'r.txt', { group: 'g' }), inGroup: false, blockPath: [], key: 's' }
	])('$name', ({ object, inGroup, blockPath, key }) => {
		expect(deleteComposite(object, inGroup)).toEqual({
			label: `Delete ${object.key}`,
			edits: [{ kind: 'removeStatement', file: object.file, blockPath, key }]
		});
	});
});

describe('projectFileKeys', () => {
	const FILE = 'common/mercenary_companies/zz_rktoolkit_mercenaries.txt';
	const paths = { installPath: '/game', modPath: '/mod' };
	const node = (key: string | null, nodeType: 'leaf' | 'group') => ({ key, nodeType, path: [], groupKind: '', value: null, children: [] });

	it('gives the keys of the top-level blocks with the pending edits, letter case folded', async () => {
		const asked: unknown[] = [];
		const invoke = (async (command: string, args: unknown) => {
			asked.push([command, args]);
			return { nodes: [node('Old_Army', 'group'), node('limit', 'leaf'), node(null, 'group'), node('merc_new', 'group')], raw: '', span: [0, 0] };
		}) as Invoke;
		const edits: TypedEdit[] = [{ kind: 'appendText', file: FILE, text: '\nmerc_new = {\n}\n' }];
		expect(await projectFileKeys(invoke, paths, edits, FILE)).toEqual(new Set(['old_army', 'merc_new']));
		expect(asked).toEqual([['parse_script_block_with_edits', { ...paths, file: FILE, path: [], edits }]]);
	});

	it('rejects with the error of a file whose edits cannot be applied', async () => {
		const invoke = (async () => {
			throw 'Block not found: x';
		}) as Invoke;
		await expect(projectFileKeys(invoke, paths, [], FILE)).rejects.toBe('Block not found: x');
	});
});
