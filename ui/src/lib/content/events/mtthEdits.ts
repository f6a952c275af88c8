// The mean time to happen as the MTTH editor shows and changes it: the base unit and value, and the modifiers
// with their factors, all read from the block with the pending edits.
import type { EditComposite } from '$lib/edits/EditQueue';
import type { BlockPath, TypedEdit } from '$lib/edits/typedEdit';
import { numberTextOf, NUMBER_MESSAGE } from '$lib/kit/typedScript';
import { firstNode, scalarNodeText } from '$lib/script/blockEntries';
import type { ScriptNode } from '$lib/script/scriptBlock';
import { isBlockEntry } from './eventEdits';

export const MTTH_UNITS = ['months', 'years', 'days'] as const;
export type MtthUnit = (typeof MTTH_UNITS)[number];

export interface MtthBase {
	/** Null when the block has none of the three. */
	unit: MtthUnit | null;
	value: string;
}

/** The first of months, years, days that the block gives as a scalar; months when none. */
export function mtthBase(nodes: readonly ScriptNode[]): MtthBase {
	for (const unit of MTTH_UNITS) {
		const value = scalarNodeText(nodes, unit);
		if (value !== undefined) return { unit, value };
	}
	return { unit: null, value: '' };
}

/** A new base value: set, or inserted under the shown unit; the number message when the text is none. */
export function baseValueComposite(file: string, mtthPath: BlockPath, base: MtthBase, shownUnit: MtthUnit, text: string): EditComposite | string | null {
	const value = numberTextOf(text);
	if (value === null) return NUMBER_MESSAGE;
	if (base.unit !== null && value === base.value) return null;
	const edit: TypedEdit =
		base.unit !== null
			? { kind: 'setScalar', file, path: [...mtthPath, base.unit], value, quoted: false }
			: { kind: 'insertStatement', file, blockPath: [...mtthPath], statement: `${shownUnit} = ${value}` };
	return { label: 'Edit MTTH base', edits: [edit] };
}

/** Another unit: the old one removed (when there is one) and the new one inserted with the value. */
export function unitComposite(file: string, mtthPath: BlockPath, base: MtthBase, unit: MtthUnit): EditComposite | null {
	if (unit === base.unit) return null;
	const edits: TypedEdit[] = [];
	if (base.unit !== null) edits.push({ kind: 'removeStatement', file, blockPath: [...mtthPath], key: base.unit, value: null });
	const value = base.unit !== null ? base.value : '1';
	edits.push({ kind: 'insertStatement', file, blockPath: [...mtthPath], statement: `${unit} = ${value}` });
	return { label: 'Change MTTH unit', edits };
}

export function addModifierComposite(file: string, mtthPath: BlockPath): EditComposite {
	return {
		label: 'Add MTTH modifier',
		edits: [{ kind: 'insertStatement', file, blockPath: [...mtthPath], statement: 'modifier = {\n\t\t\tfactor = 1\n\t\t}' }]
	};
}

/** The modifier blocks directly in the block, in order, each with its own path. */
export function modifierNodes(nodes: readonly ScriptNode[]): ScriptNode[] {
	return nodes.filter((node) => node.key === 'modifier' && isBlockEntry(node));
}

export function removeModifierComposite(file: string, mtthPath: BlockPath, modifier: ScriptNode): EditComposite {
	return {
		label: 'Remove MTTH modifier',
		edits: [{ kind: 'removeStatement', file, blockPath: [...mtthPath], key: modifier.path.at(-1) ?? 'modifier', value: null }]
	};
}

/** A modifier's factor as shown, from the entries of its block: its scalar, "1" when it has none. */
export function modifierFactor(nodes: readonly ScriptNode[]): string {
	return scalarNodeText(nodes, 'factor') ?? '1';
}

/** A new factor for the modifier block at `modifierPath`, whose entries are `nodes`. */
export function factorComposite(file: string, modifierPath: BlockPath, nodes: readonly ScriptNode[], text: string): EditComposite | string | null {
	const value = numberTextOf(text);
	if (value === null) return NUMBER_MESSAGE;
	const has = firstNode(nodes, 'factor') !== undefined;
	if (has && value === modifierFactor(nodes)) return null;
	const edit: TypedEdit = has
		? { kind: 'setScalar', file, path: [...modifierPath, 'factor'], value, quoted: false }
		: { kind: 'insertStatement', file, blockPath: [...modifierPath], statement: `factor = ${value}` };
	return { label: 'Edit modifier factor', edits: [edit] };
}
