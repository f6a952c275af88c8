// What the country panel changes in the country's own file (common/countries/…): the colour, the historical
// idea groups and units, the monarch names. Each step keeps the change beside it by identity, and the
// details are shown with the changes of the steps still queued folded in.
import type { EditComposite, EditQueue } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import type { ScriptNode } from '$lib/script/scriptBlock';
import type { CountryDetails, MonarchName, Rgb } from './countryDetails';
import { OverlayStore, type Overlay } from './historyOverlay';

export type HistoricalList = 'historical_idea_groups' | 'historical_units';

export type CountryFileChange =
	| { kind: 'color'; color: Rgb }
	| { kind: 'addId'; list: HistoricalList; id: string }
	| { kind: 'removeId'; list: HistoricalList; id: string }
	| { kind: 'renameMonarchName'; from: MonarchName; to: MonarchName };

const countryFileOverlays = new OverlayStore<CountryFileChange>();

export function countryFileOverlaysFor(composites: readonly EditComposite[], file: string): Overlay<CountryFileChange>[] {
	return countryFileOverlays.for(composites, file);
}

/** The keys of the file's top-level entries that are blocks. */
export function topLevelBlockKeys(nodes: readonly ScriptNode[]): Set<string> {
	const keys = new Set<string>();
	for (const node of nodes) if (node.key !== null && (node.nodeType === 'group' || node.value?.kind === 'block')) keys.add(node.key);
	return keys;
}

/** The country file as the panel shows it: the loaded details with the changes folded in, and its blocks. */
export interface ShownCountryFile {
	details: CountryDetails;
	/** The top-level blocks the file has once the changes are written. */
	blocks: Set<string>;
}

function changedKey(change: CountryFileChange): string {
	if (change.kind === 'color') return 'color';
	if (change.kind === 'renameMonarchName') return 'monarch_names';
	return change.list;
}

export function showCountryFile(
	loaded: CountryDetails,
	topBlocks: ReadonlySet<string>,
	overlays: readonly Overlay<CountryFileChange>[]
): ShownCountryFile {
	const blocks = new Set(topBlocks);
	if (overlays.length === 0) return { details: loaded, blocks };
	const details = structuredClone(loaded);
	for (const change of overlays.flatMap((overlay) => overlay.changes)) {
		blocks.add(changedKey(change));
		if (change.kind === 'color') {
			details.color = change.color;
		} else if (change.kind === 'addId') {
			if (!details[change.list].includes(change.id)) details[change.list].push(change.id);
		} else if (change.kind === 'removeId') {
			details[change.list] = details[change.list].filter((id) => id !== change.id);
		} else if (change.kind === 'renameMonarchName') {
			const names = details.name_pools.monarch_names;
			const at = names.findIndex((entry) => entry.name === change.from.name && entry.weight === change.from.weight);
			if (at >= 0) names.splice(at, 1);
			names.push(change.to);
		}
	}
	return { details, blocks };
}

export interface CountryFileTarget {
	queue: EditQueue;
	file: string;
	/** How labels name the country. */
	name: string;
	shown: ShownCountryFile;
}

function push(target: CountryFileTarget, composite: EditComposite, change: CountryFileChange): EditComposite {
	target.queue.push(composite);
	countryFileOverlays.keep(composite, { file: target.file, changes: [change] });
	return composite;
}

/** Steps of one colour edit come one after another (a slider drag) and make one undo step. */
const colorKey = (file: string) => `country-color:${file}`;

export function setCountryColor(target: CountryFileTarget, color: Rgb): EditComposite {
	const { queue, file } = target;
	const value = color.join(' ');
	const last = queue.composites.at(-1);
	// A step that replaces the newest one writes the colour the same way it did.
	const replaced = last?.coalesceKey === colorKey(file) ? last.edits[0] : undefined;
	const inserts = replaced ? replaced.kind === 'insertStatement' : !target.shown.blocks.has('color');
	const edit: TypedEdit = inserts
		? { kind: 'insertStatement', file, blockPath: [], statement: `color = { ${value} }` }
		: { kind: 'setBlock', file, path: ['color'], value };
	return push(target, { label: `Set colour of ${target.name} to ${value}`, edits: [edit], coalesceKey: colorKey(file) }, { kind: 'color', color });
}

const LIST_NOUNS: Record<HistoricalList, string> = {
	historical_idea_groups: 'historical idea group',
	historical_units: 'historical unit'
};

export function addHistoricalId(target: CountryFileTarget, list: HistoricalList, id: string): EditComposite {
	const { file } = target;
	const edit: TypedEdit = target.shown.blocks.has(list)
		? { kind: 'addId', file, listPath: [list], id }
		: { kind: 'insertStatement', file, blockPath: [], statement: `${list} = { ${id} }` };
	return push(target, { label: `Add ${LIST_NOUNS[list]} ${id} to ${target.name}`, edits: [edit] }, { kind: 'addId', list, id });
}

export function removeHistoricalId(target: CountryFileTarget, list: HistoricalList, id: string): EditComposite {
	const edit: TypedEdit = { kind: 'removeId', file: target.file, listPath: [list], id };
	return push(target, { label: `Remove ${LIST_NOUNS[list]} ${id} from ${target.name}`, edits: [edit] }, { kind: 'removeId', list, id });
}

/** A monarch name as typed: quoted as the game writes names, unless already quoted; a blank name is none. */
export function monarchNameToken(text: string): string | null {
	const name = text.trim();
	if (/^"[^"]*"$/.test(name)) return name.slice(1, -1).trim() === '' ? null : name;
	return name === '' || name.includes('"') ? null : `"${name}"`;
}

/** A typed weight: a whole number, negative ones included. */
export function monarchWeight(text: string): string | null {
	const weight = text.trim();
	return /^-?\d+$/.test(weight) ? weight : null;
}

export function renameMonarchName(target: CountryFileTarget, from: MonarchName, to: MonarchName): EditComposite {
	const { file } = target;
	const edits: TypedEdit[] = [
		{ kind: 'removeStatement', file, blockPath: ['monarch_names'], key: from.name, value: from.weight },
		{ kind: 'insertStatement', file, blockPath: ['monarch_names'], statement: `${to.name} = ${to.weight}` }
	];
	return push(target, { label: `Rename monarch name ${from.name} of ${target.name} to ${to.name}`, edits }, { kind: 'renameMonarchName', from, to });
}
