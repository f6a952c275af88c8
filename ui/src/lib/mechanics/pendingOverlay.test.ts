// Tests of the pending overlay of a family's objects: creations in the project file sketched and added once,
// removals in the family's folder dropping their object, religious schools by their group, and what a sketch
// finds in its text.
import { describe, expect, it } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { DISASTERS, mechanicObject, RELIGIOUS_SCHOOLS } from './mechanicRecords.fixture';
import { firstStatementKey, objectKeySet, overlayPendingMechanics, sketchMechanicObject } from './pendingOverlay';
import type { MechanicFamily, MechanicsList } from './types';

const BASE_FILE = 'common/disasters/00_disasters.txt';
const PROJECT_FILE = DISASTERS.projectFile;

const disasters: MechanicsList = {
	meta: DISASTERS,
	objects: [mechanicObject(DISASTERS, 'foo', BASE_FILE), mechanicObject(DISASTERS, 'bar', PROJECT_FILE)]
};

/** The keys and files of the list after the edits, queued one composite each. */
function overlaid(list: MechanicsList, edits: TypedEdit[]): string[] {
	const queue = new EditQueue();
	for (const edit of edits) queue.push({ label: 'step', edits: [edit] });
	return overlayPendingMechanics(list, queue.serialize()).objects.map((object) => `${object.key} ${object.file}`);
}

const append = (text: string, file = PROJECT_FILE): TypedEdit => ({ kind: 'appendText', file, text });
const remove = (key: string, file = PROJECT_FILE, blockPath: string[] = []): TypedEdit => ({ kind: 'removeStatement', file, blockPath, key });

describe('overlayPendingMechanics', () => {
	it.each([
		{ name: 'no edits', edits: [], keys: ['foo base', 'bar project'] },
		{
			name: 'an appended object comes last',
			edits: [append('\nnew_disaster = { can_start = { always = no } }\n')],
			keys: ['foo base', 'bar project', 'new_disaster project']
		},
		{
			name: 'a created file gives its object',
			edits: [{ kind: 'createFile', file: PROJECT_FILE, text: 'first = {\n}\n' } as TypedEdit],
			keys: ['foo base', 'bar project', 'first project']
		},
		{ name: 'a creation of a listed key adds nothing', edits: [append('\nfoo = { }\n')], keys: ['foo base', 'bar project'] },
		{ name: 'the second creation of one key adds nothing', edits: [append('\nnew = { }\n'), append('\nnew = { a = 1 }\n')], keys: ['foo base', 'bar project', 'new project'] },
		{ name: 'a text in another file adds nothing', edits: [append('\nnew = { }\n', BASE_FILE)], keys: ['foo base', 'bar project'] },
		{ name: 'a text without a leading key adds nothing', edits: [append('# just a note\n')], keys: ['foo base', 'bar project'] },
		{ name: 'a removal in the project file drops its object', edits: [remove('bar')], keys: ['foo base'] },
		{ name: 'a removal in another file of the folder drops its object', edits: [remove('foo', BASE_FILE)], keys: ['bar project'] },
		{ name: 'a removal outside the folder drops nothing', edits: [remove('foo', 'common/other/00_disasters.txt')], keys: ['foo base', 'bar project'] },
		{ name: "a removal in the project file leaves another file's object of that key", edits: [remove('foo')], keys: ['foo base', 'bar project'] },
		{ name: 'a removal inside a block drops nothing', edits: [remove('bar', PROJECT_FILE, ['bar'])], keys: ['foo base', 'bar project'] },
		{ name: 'a created object removed again leaves', edits: [append('\nnew = { }\n'), remove('new')], keys: ['foo base', 'bar project'] },
		{
			name: 'a removed key may be created again',
			edits: [remove('bar'), append('\nbar = { }\n')],
			keys: ['foo base', 'bar project']
		},
		{
			name: 'edits of fields change nothing',
			edits: [
				{ kind: 'setScalar', file: PROJECT_FILE, path: ['foo', 'on_start'], value: 'x.1' } as TypedEdit,
				{ kind: 'insertStatement', file: PROJECT_FILE, blockPath: [], statement: 'other = { }' } as TypedEdit
			],
			keys: ['foo base', 'bar project']
		}
	])('$name', ({ edits, keys }) => {
		const short = (line: string) => line.replace(BASE_FILE, 'base').replace(PROJECT_FILE, 'project');
		expect(overlaid(disasters, edits).map(short)).toEqual(keys);
	});

	it('addresses the later blocks of a removed key one number lower', () => {
		const repeated: MechanicsList = {
			meta: DISASTERS,
			objects: ['baz', 'baz#1', 'baz#2'].map((editKey) => mechanicObject(DISASTERS, 'baz', PROJECT_FILE, { editKey, raw: editKey }))
		};
		const after = (edits: TypedEdit[]) => overlayPendingMechanics(repeated, edits).objects.map((object) => `${object.raw} as ${object.editKey}`);
		expect(after([remove('baz#1')])).toEqual(['baz as baz', 'baz#2 as baz#1']);
		expect(after([remove('baz'), remove('baz')])).toEqual(['baz#2 as baz']);
		expect(after([remove('baz#2')])).toEqual(['baz as baz', 'baz#1 as baz#1']);
	});

	it('renumbers a key that differs from the removed one in letter case only, as block paths fold it', () => {
		const twins: MechanicsList = {
			meta: DISASTERS,
			objects: [mechanicObject(DISASTERS, 'Foo', PROJECT_FILE, { editKey: 'Foo' }), mechanicObject(DISASTERS, 'foo', PROJECT_FILE, { editKey: 'foo#1' })]
		};
		expect(overlayPendingMechanics(twins, [remove('Foo')]).objects.map((object) => object.editKey)).toEqual(['foo']);
	});

	it('sketches an appended object with origin mod, its text as raw and its blocks found', () => {
		const text = '\nnew_disaster = { can_start = { always = no } }\n';
		const [sketch] = overlayPendingMechanics(disasters, [append(text)]).objects.slice(-1);
		expect(sketch).toMatchObject({ key: 'new_disaster', editKey: 'new_disaster', origin: 'mod', raw: text, file: PROJECT_FILE, group: null });
		expect(sketch.scriptBlocks.filter((block) => block.present).map((block) => block.name)).toEqual(['can_start']);
	});

	it('leaves the list it was given as it was', () => {
		const objects = [...disasters.objects];
		overlayPendingMechanics(disasters, [remove('foo'), append('\nnew = { }\n')]);
		expect(disasters.objects).toEqual(objects);
	});

	describe('for religious schools', () => {
		const RELIGIONS = 'common/religions/10_other.txt';
		const schools: MechanicsList = {
			meta: RELIGIOUS_SCHOOLS,
			objects: [mechanicObject(RELIGIOUS_SCHOOLS, 'old_school', RELIGIONS, { group: 'far_group' })]
		};
		const insert = (file: string, blockPath: string[], statement: string): TypedEdit => ({ kind: 'insertStatement', file, blockPath, statement });
		const groups = (edits: TypedEdit[]) =>
			overlayPendingMechanics(schools, edits).objects.map((object) => [object.key, object.group, object.file]);

		it.each([
			{
				name: 'an insertion into a group of the project file adds a school of that group',
				edits: [insert(RELIGIOUS_SCHOOLS.projectFile, ['my_group', 'religious_schools'], 'my_school = { }')],
				rows: [['old_school', 'far_group', RELIGIONS], ['my_school', 'my_group', RELIGIOUS_SCHOOLS.projectFile]]
			},
			{
				name: "an insertion into the group's own file adds a school there",
				edits: [insert(RELIGIONS, ['far_group', 'religious_schools'], 'near_school = { }')],
				rows: [['old_school', 'far_group', RELIGIONS], ['near_school', 'far_group', RELIGIONS]]
			},
			{ name: 'an insertion elsewhere in the group adds nothing', edits: [insert(RELIGIONS, ['far_group'], 'x = { }')], rows: [['old_school', 'far_group', RELIGIONS]] },
			{ name: 'an insertion outside the folder adds nothing', edits: [insert('common/other/a.txt', ['g', 'religious_schools'], 'x = { }')], rows: [['old_school', 'far_group', RELIGIONS]] },
			{ name: 'a removal from the group drops the school', edits: [remove('old_school', RELIGIONS, ['far_group', 'religious_schools'])], rows: [] }
		])('$name', ({ edits, rows }) => {
			expect(groups(edits)).toEqual(rows);
		});

		it("a removal from one group leaves another group's school of the same key", () => {
			const twoGroups: MechanicsList = {
				meta: RELIGIOUS_SCHOOLS,
				objects: ['group_a', 'group_b'].map((group) => mechanicObject(RELIGIOUS_SCHOOLS, 'x_school', RELIGIONS, { group }))
			};
			const left = overlayPendingMechanics(twoGroups, [remove('x_school', RELIGIONS, ['group_b', 'religious_schools'])]).objects;
			expect(left.map((object) => object.group)).toEqual(['group_a']);
		});
	});
});

describe('firstStatementKey', () => {
	it.each([
		{ text: 'foo = { }', key: 'foo' },
		{ text: '\n\t  my_key_2={', key: 'my_key_2' },
		{ text: 'foo\n=\n{', key: 'foo' },
		{ text: '# foo = { }', key: null },
		{ text: 'foo { }', key: null },
		{ text: 'foo.bar = 1', key: null },
		{ text: '"foo" = { }', key: null },
		{ text: '', key: null }
	])('$text', ({ text, key }) => {
		expect(firstStatementKey(text)).toBe(key);
	});
});

describe('sketchMechanicObject', () => {
	const family: MechanicFamily = {
		...DISASTERS,
		id: 'holy_orders',
		hasColor: true,
		iconKind: 'sprite',
		descSuffix: true,
		scalars: [
			{ key: 'cost', kind: 'int', present: false, value: '', options: [], picker: '' },
			{ key: 'cost_type', kind: 'enum', present: false, value: '', options: ['adm_power', 'dip_power'], picker: '' },
			{ key: 'localization', kind: 'str', present: false, value: '', options: [], picker: '' }
		],
		listFields: [{ name: 'provinces', present: false, picker: 'province', tokens: [] }]
	};
	const sketch = (text: string) => sketchMechanicObject(text, 'common/holy_orders/zz.txt', family, null);
	const scalar = (text: string, key: string) => sketch(text)?.scalars.find((field) => field.key === key);

	it('gives nothing for a text without a leading key', () => {
		expect(sketch('= { cost = 1 }')).toBeNull();
	});

	it.each([
		{ name: 'a bare value', text: 'o = { cost = 5 }', key: 'cost', field: { present: true, value: '5' } },
		{ name: 'a quoted word loses its quotes', text: 'o = { localization = "my_order" }', key: 'localization', field: { present: true, value: 'my_order' } },
		{ name: 'a quoted text is cut at its first blank', text: 'o = { localization = "My Order" }', key: 'localization', field: { present: true, value: 'My' } },
		{ name: 'a key only inside a nested block', text: 'o = { trigger = { cost = 3 } }', key: 'cost', field: { present: true, value: '3' } },
		{ name: 'the first place decides', text: 'o = { cost = 1 cost = 2 }', key: 'cost', field: { present: true, value: '1' } },
		{ name: 'a block value is no scalar', text: 'o = { cost = { 1 } }', key: 'cost', field: { present: false, value: '' } },
		{ name: 'a longer key holding it is another word', text: 'o = { base_cost = 7 }', key: 'cost', field: { present: false, value: '' } },
		{ name: 'a key that begins another one is still found', text: 'o = { cost_type = adm_power }', key: 'cost_type', field: { present: true, value: 'adm_power' } },
		{ name: 'an absent key', text: 'o = { }', key: 'cost', field: { present: false, value: '' } }
	])('scalar: $name', ({ text, key, field }) => {
		expect(scalar(text, key)).toMatchObject(field);
	});

	it('keeps the descriptor options and pickers of every field', () => {
		const object = sketch('o = { }')!;
		expect(object.scalars.map((field) => [field.key, field.kind, field.options, field.picker])).toEqual([
			['cost', 'int', [], ''],
			['cost_type', 'enum', ['adm_power', 'dip_power'], ''],
			['localization', 'str', [], '']
		]);
		expect(object.listFields).toEqual([{ name: 'provinces', present: false, picker: 'province', tokens: [] }]);
	});

	it.each([
		{ text: 'o = { color = { 10 20 30 } }', color: [10, 20, 30] },
		{ text: 'o = { color={1 2 3} }', color: [1, 2, 3] },
		{ text: 'o = { color = { 0.5 0.2 1 } }', color: null },
		{ text: 'o = { color = { 10 20 } }', color: null },
		{ text: 'o = { color = { -1 2 3 } }', color: null },
		{ text: 'o = { }', color: null }
	])('colour of $text', ({ text, color }) => {
		expect(sketch(text)?.color).toEqual(color);
	});

	it.each([
		{ text: 'o = { icon = GFX_order }', icon: 'GFX_order' },
		{ text: 'o = { icon = "crown" }', icon: 'crown' },
		{ text: 'o = { }', icon: null }
	])('icon of $text', ({ text, icon }) => {
		expect(sketch(text)?.icon).toBe(icon);
	});

	it('tells blocks and lists by "key = {" anywhere, and takes the names from the key', () => {
		const object = sketch('o = {\n\tmodifier = { tax = 1 }\n\tpotential = {\n\t\tprovinces = { 1 2 }\n\t}\n}')!;
		expect(object.modifierBlocks).toEqual([{ name: 'modifier', present: true, flat: true, rows: [{ key: 'tax', value: '1' }] }]);
		expect(object.listFields[0].present).toBe(true);
		expect(object.scriptBlocks.filter((block) => block.present).map((block) => block.name)).toEqual(['potential']);
		expect(object).toMatchObject({ name: 'o', nameKey: 'o', descKey: 'o_desc', descLoc: null, origin: 'mod', family: 'holy_orders' });
	});

	it.each([
		{
			name: 'its own block, not one nested deeper',
			text: 'd = {\n\tprogress = {\n\t\tmodifier = { factor = 1 }\n\t}\n\tmodifier = {\n\t\tglobal_unrest = 1\n\t\ttax = -0.5\n\t}\n}',
			block: { present: true, flat: true, rows: [{ key: 'global_unrest', value: '1' }, { key: 'tax', value: '-0.5' }] }
		},
		{ name: 'only a nested one: present, no rows', text: 'd = { trigger = { modifier = { a = 1 } } }', block: { present: true, flat: true, rows: [] } },
		{ name: 'a block with a block inside is not flat', text: 'd = { modifier = { a = 1 b = { c = 2 } } }', block: { present: true, flat: false } },
		{ name: 'none', text: 'd = { }', block: { present: false, flat: true, rows: [] } }
	])('modifier rows: $name', ({ text, block }) => {
		expect(sketch(text)?.modifierBlocks[0]).toMatchObject(block);
	});

	it('writes desc_ before the key of a family without the suffix, and carries the group', () => {
		expect(sketchMechanicObject('s = { }', RELIGIOUS_SCHOOLS.projectFile, RELIGIOUS_SCHOOLS, 'g')).toMatchObject({ descKey: 'desc_s', group: 'g' });
	});
});

describe('objectKeySet', () => {
	it('holds the key of every object once', () => {
		const list = { ...disasters, objects: [...disasters.objects, mechanicObject(DISASTERS, 'foo', PROJECT_FILE, { editKey: 'foo#1' })] };
		expect([...objectKeySet(list)].sort()).toEqual(['bar', 'foo']);
	});
});
