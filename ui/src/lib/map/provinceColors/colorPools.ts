// The colour pools as the Color Pools window edits them: a working copy of every pool file with what was
// loaded, and the one pending step per file that describes the whole difference from the loaded file.
import type { EditComposite, EditQueue } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';

/** One colour of a pool file as `get_color_pools` answers it. */
export interface ColorPoolEntry {
	key: string;
	/** Among the colours of its key. */
	occ: number;
	r: number;
	g: number;
	b: number;
	comment: string | null;
	/** Among all top-level blocks of its key: the "#N" a block path reaches it by. */
	block_occ: number;
}

export interface ColorPoolFileAnswer {
	pool: string;
	rel: string;
	origin: string;
	colors: ColorPoolEntry[];
	scalars: { key: string; value: string }[];
	extra_keys: string[];
}

export interface ColorPoolGroupAnswer {
	pool: string;
	dir: string;
	new_file: string;
	files: ColorPoolFileAnswer[];
}

export interface ColorPools {
	groups: ColorPoolGroupAnswer[];
}

export const COLOR_KEYS = ['color', 'flag_color'] as const;

export interface PoolColor {
	/** Never reused within one window. */
	id: number;
	key: string;
	r: number;
	g: number;
	b: number;
	comment: string | null;
	/** The loaded block occurrence; null for a colour added in the window. */
	src: number | null;
}

export interface PoolScalar {
	key: string;
	value: string;
}

export interface PoolFile {
	pool: string;
	rel: string;
	origin: string;
	isNew: boolean;
	colors: PoolColor[];
	scalars: PoolScalar[];
	extraKeys: string[];
	/** Per key, the loaded "r g b" by block occurrence. */
	loadedColors: Record<string, Record<number, string>>;
	/** The later value wins for a key read twice. */
	loadedScalars: Record<string, string>;
}

export interface PoolGroup {
	pool: string;
	dir: string;
	newFile: string;
	label: string;
	files: PoolFile[];
}

const POOL_LABELS: Record<string, string> = {
	custom_country_colors: 'Custom Country Colors',
	dynasty_colors: 'Dynasty Colors'
};

export function poolLabel(pool: string): string {
	return POOL_LABELS[pool] ?? pool;
}

const rgbText = (c: { r: number; g: number; b: number }) => `${c.r} ${c.g} ${c.b}`;

export function loadedFile(file: ColorPoolFileAnswer, nextId: () => number): PoolFile {
	const loadedColors: Record<string, Record<number, string>> = {};
	for (const color of file.colors) (loadedColors[color.key] ??= {})[color.block_occ] = rgbText(color);
	const loadedScalars: Record<string, string> = {};
	for (const scalar of file.scalars) loadedScalars[scalar.key] = scalar.value;
	return {
		pool: file.pool,
		rel: file.rel,
		origin: file.origin,
		isNew: false,
		colors: file.colors.map((c) => ({ id: nextId(), key: c.key, r: c.r, g: c.g, b: c.b, comment: c.comment, src: c.block_occ })),
		scalars: file.scalars.map((s) => ({ ...s })),
		extraKeys: [...file.extra_keys],
		loadedColors,
		loadedScalars
	};
}

export function loadedGroups(answer: ColorPools, nextId: () => number): PoolGroup[] {
	return answer.groups.map((group) => ({
		pool: group.pool,
		dir: group.dir,
		newFile: group.new_file,
		label: poolLabel(group.pool),
		files: group.files.map((file) => loadedFile(file, nextId))
	}));
}

/** How a block path names a loaded colour: its key for the first block of the key, else "key#N". */
export function colorAddress(key: string, src: number): string {
	return src === 0 ? key : `${key}#${src}`;
}

/** A grey colour of `key` right after the file's last colour of that key, or at the end. */
export function addColor(file: PoolFile, key: string, id: number): void {
	const color: PoolColor = { id, key, r: 128, g: 128, b: 128, comment: null, src: null };
	let last = -1;
	file.colors.forEach((c, i) => {
		if (c.key === key) last = i;
	});
	if (last < 0) file.colors.push(color);
	else file.colors.splice(last + 1, 0, color);
}

/** The group's file to add colours with, started in the window; false when the group has it already. */
export function addNewPoolFile(group: PoolGroup, id: number): boolean {
	if (group.files.some((file) => file.rel === group.newFile)) return false;
	group.files.push({
		pool: group.pool,
		rel: group.newFile,
		origin: 'mod',
		isNew: true,
		colors: [{ id, key: 'color', r: 128, g: 128, b: 128, comment: null, src: null }],
		scalars: [],
		extraKeys: [],
		loadedColors: {},
		loadedScalars: {}
	});
	return true;
}

export function newFileText(file: PoolFile): string {
	const lines = file.scalars.map((s) => `${s.key} = ${s.value}`);
	for (const key of COLOR_KEYS) {
		for (const c of file.colors) if (c.key === key) lines.push(`${key} = { ${rgbText(c)} }`);
	}
	return lines.map((line) => `${line}\n`).join('');
}

/** The edits that turn the loaded file into the working copy. */
export function fileEdits(file: PoolFile): TypedEdit[] {
	const rel = file.rel;
	if (file.isNew) return [{ kind: 'createFile', file: rel, text: newFileText(file) }];
	const edits: TypedEdit[] = [];
	for (const s of file.scalars) {
		if (file.loadedScalars[s.key] !== s.value) edits.push({ kind: 'setScalar', file: rel, path: [s.key], value: s.value, quoted: false });
	}
	const kept = new Set<string>();
	for (const c of file.colors) {
		if (c.src === null) continue;
		kept.add(`${c.key}#${c.src}`);
		if (file.loadedColors[c.key]?.[c.src] !== rgbText(c)) {
			edits.push({ kind: 'setBlock', file: rel, path: [colorAddress(c.key, c.src)], value: rgbText(c) });
		}
	}
	// From the highest occurrence down, so that no removal renumbers a block a later one names.
	const removed: { key: string; src: number; keyOrder: number }[] = [];
	Object.entries(file.loadedColors).forEach(([key, byOcc], keyOrder) => {
		for (const src of Object.keys(byOcc).map(Number)) {
			if (!kept.has(`${key}#${src}`)) removed.push({ key, src, keyOrder });
		}
	});
	removed.sort((a, b) => b.src - a.src || a.keyOrder - b.keyOrder);
	for (const { key, src } of removed) edits.push({ kind: 'removeStatement', file: rel, blockPath: [], key: colorAddress(key, src) });
	for (const c of file.colors) {
		if (c.src === null) edits.push({ kind: 'insertStatement', file: rel, blockPath: [], statement: `${c.key} = { ${rgbText(c)} }` });
	}
	return edits;
}

/** Replaces the file's pending step by one holding its whole difference from the loaded file, if any. */
export function queueFileEdits(queue: EditQueue, group: Pick<PoolGroup, 'pool' | 'label'>, file: PoolFile): void {
	const coalesceKey = `colorpool:${file.rel}`;
	queue.removeWhere((composite) => composite.coalesceKey === coalesceKey);
	const edits = fileEdits(file);
	if (edits.length === 0) return;
	const composite: EditComposite = { label: `Edit ${group.label || group.pool}`, edits, coalesceKey };
	queue.push(composite);
}
