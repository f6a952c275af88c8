// Tests of the colour-pool working copy: the edits recomputed per file after each change, the one pending
// step per file, added colours and the new pool file.
import { describe, expect, it } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import {
	addColor,
	addNewPoolFile,
	fileEdits,
	loadedGroups,
	queueFileEdits,
	type ColorPoolEntry,
	type ColorPools,
	type PoolFile
} from './colorPools';

const REL = 'common/custom_country_colors/00_colors.txt';

/** Colours given as [key, block occurrence]; occ counts the colours of each key. */
function answer(colors: [string, number][], scalars: { key: string; value: string }[] = []): ColorPools {
	const seen: Record<string, number> = {};
	const entries: ColorPoolEntry[] = colors.map(([key, blockOcc], i) => ({
		key,
		occ: (seen[key] = (seen[key] ?? -1) + 1),
		r: i,
		g: 10 + i,
		b: 20 + i,
		comment: null,
		block_occ: blockOcc
	}));
	return {
		groups: [
			{
				pool: 'custom_country_colors',
				dir: 'common/custom_country_colors',
				new_file: 'common/custom_country_colors/zz_rktoolkit_custom_country_colors.txt',
				files: [{ pool: 'custom_country_colors', rel: REL, origin: 'base', colors: entries, scalars, extra_keys: [] }]
			}
		]
	};
}

function load(pools: ColorPools) {
	let id = 0;
	const groups = loadedGroups(pools, () => ++id);
	return { group: groups[0], file: groups[0].files[0], nextId: () => ++id };
}

const without = (file: PoolFile, ...indexes: number[]) => {
	file.colors = file.colors.filter((_, i) => !indexes.includes(i));
};

describe('fileEdits of a loaded file', () => {
	it.each<[string, [string, number][], (file: PoolFile) => void, unknown[]]>([
		['nothing changed', [['color', 0], ['color', 1]], () => {}, []],
		[
			'the second colour recoloured',
			[['color', 0], ['color', 1]],
			(f) => Object.assign(f.colors[1], { r: 5, g: 6, b: 7 }),
			[{ kind: 'setBlock', file: REL, path: ['color#1'], value: '5 6 7' }]
		],
		['a colour set back to its loaded value', [['color', 0], ['color', 1]], (f) => Object.assign(f.colors[1], { r: 1, g: 11, b: 21 }), []],
		[
			'a colour behind a block that is no colour is addressed by its block occurrence',
			[['color', 1]],
			(f) => Object.assign(f.colors[0], { r: 9 }),
			[{ kind: 'setBlock', file: REL, path: ['color#1'], value: '9 10 20' }]
		],
		[
			'the first and third colour removed: highest occurrence first',
			[['color', 0], ['color', 1], ['color', 2]],
			(f) => without(f, 0, 2),
			[
				{ kind: 'removeStatement', file: REL, blockPath: [], key: 'color#2' },
				{ kind: 'removeStatement', file: REL, blockPath: [], key: 'color' }
			]
		],
		[
			'equal occurrences of two keys in the order the keys first appear',
			[['flag_color', 0], ['color', 0], ['flag_color', 1], ['color', 1]],
			(f) => without(f, 0, 1, 2, 3),
			[
				{ kind: 'removeStatement', file: REL, blockPath: [], key: 'flag_color#1' },
				{ kind: 'removeStatement', file: REL, blockPath: [], key: 'color#1' },
				{ kind: 'removeStatement', file: REL, blockPath: [], key: 'flag_color' },
				{ kind: 'removeStatement', file: REL, blockPath: [], key: 'color' }
			]
		]
	])('%s', (_name, colors, change, expected) => {
		const { file } = load(answer(colors));
		change(file);
		expect(fileEdits(file)).toEqual(expected);
	});

	it('orders scalars, recolours, removals and additions', () => {
		const { file, nextId } = load(answer([['color', 0], ['color', 1]], [{ key: 'flag_symbols', value: '3' }]));
		addColor(file, 'color', nextId());
		file.colors[0].g = 0;
		without(file, 1);
		file.scalars[0].value = '4';
		expect(fileEdits(file)).toEqual([
			{ kind: 'setScalar', file: REL, path: ['flag_symbols'], value: '4', quoted: false },
			{ kind: 'setBlock', file: REL, path: ['color'], value: '0 0 20' },
			{ kind: 'removeStatement', file: REL, blockPath: [], key: 'color#1' },
			{ kind: 'insertStatement', file: REL, blockPath: [], statement: 'color = { 128 128 128 }' }
		]);
	});
});

describe('addColor', () => {
	it('inserts after the last colour of its key, or appends when there is none', () => {
		const { file, nextId } = load(answer([['color', 0], ['flag_color', 0], ['color', 1], ['flag_color', 1]]));
		addColor(file, 'color', nextId());
		addColor(file, 'other', nextId());
		expect(file.colors.map((c) => [c.key, c.src])).toEqual([
			['color', 0],
			['flag_color', 0],
			['color', 1],
			['color', null],
			['flag_color', 1],
			['other', null]
		]);
	});
});

describe('queueFileEdits', () => {
	it('keeps one step per file and none once the file is back as loaded', () => {
		const { group, file } = load(answer([['color', 0], ['color', 1]]));
		const queue = new EditQueue();
		queue.push({ label: 'Other', edits: [] });
		file.colors[1].r = 99;
		queueFileEdits(queue, group, file);
		file.colors[1].g = 99;
		queueFileEdits(queue, group, file);
		expect(queue.composites.map((c) => [c.label, c.coalesceKey])).toEqual([
			['Other', undefined],
			['Edit Custom Country Colors', `colorpool:${REL}`]
		]);
		expect(queue.composites[1].edits).toEqual([{ kind: 'setBlock', file: REL, path: ['color#1'], value: '99 99 21' }]);
		Object.assign(file.colors[1], { r: 1, g: 11 });
		queueFileEdits(queue, group, file);
		expect(queue.composites.map((c) => c.label)).toEqual(['Other']);
	});
});

describe('addNewPoolFile', () => {
	it('adds the file once, whose text is its one grey colour', () => {
		const { group, nextId } = load(answer([]));
		expect(addNewPoolFile(group, nextId())).toBe(true);
		expect(addNewPoolFile(group, nextId())).toBe(false);
		expect(group.files.map((f) => [f.rel, f.origin, f.isNew])).toEqual([
			[REL, 'base', false],
			['common/custom_country_colors/zz_rktoolkit_custom_country_colors.txt', 'mod', true]
		]);
		const created = group.files[1];
		expect(fileEdits(created)).toEqual([{ kind: 'createFile', file: created.rel, text: 'color = { 128 128 128 }\n' }]);
		created.scalars.push({ key: 'flag_symbols', value: '2' });
		addColor(created, 'flag_color', nextId());
		addColor(created, 'color', nextId());
		expect(fileEdits(created)).toEqual([
			{
				kind: 'createFile',
				file: created.rel,
				text: 'flag_symbols = 2\ncolor = { 128 128 128 }\ncolor = { 128 128 128 }\nflag_color = { 128 128 128 }\n'
			}
		]);
	});
});
