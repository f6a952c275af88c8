// What a trade-node or colonial brush does to one province: whether it changes the province's membership, and
// the list edits that move it into, out of or between the lists of nodes or colonial entries.
import type { TypedEdit } from '$lib/edits/typedEdit';
import type { BrushTool } from './brushTools';
import { isLand, type PoliticalRow } from '../modes/politicalRows';

export type MembershipBrushTool = Extract<BrushTool, 'tn_add' | 'tn_remove' | 'col_add' | 'col_remove'>;

/** Where the project keeps trade nodes the game files give no file of their own. */
export const TRADE_NODE_PROJECT_FILE = 'common/tradenodes/zz_rktoolkit_tradenodes.txt';

/** A trade node or colonial entry as its view has it; only its file matters here. */
export interface ListOwner {
	source_file?: string | null;
}

/** The file a trade node's member list is in. */
export function tradeNodeFile(node: ListOwner | undefined): string {
	return node?.source_file || TRADE_NODE_PROJECT_FILE;
}

/** The file a colonial entry's province list is in: its own, else the colonial data's project file. */
export function colonialEntryFile(entry: ListOwner | undefined, projectFile: string): string {
	return entry?.source_file || projectFile;
}

/** Province id → the key of its node or entry. */
export interface ProvinceLookup {
	get(id: number): string | undefined;
}

/** The lists a membership brush edits. */
export interface MembershipLists {
	/** Province id → the key of its node or entry, as the view has it with its pending edits applied. */
	membership: ProvinceLookup;
	/** The file of a node's or entry's list. */
	fileOf: (key: string) => string;
}

interface BrushShape {
	add: boolean;
	/** The list under the node's or entry's block. */
	list: string;
	/** The colonial brushes paint land only. */
	landOnly: boolean;
}

const SHAPES: Readonly<Record<MembershipBrushTool, BrushShape>> = {
	tn_add: { add: true, list: 'members', landOnly: false },
	tn_remove: { add: false, list: 'members', landOnly: false },
	col_add: { add: true, list: 'provinces', landOnly: true },
	col_remove: { add: false, list: 'provinces', landOnly: true }
};

/** The province's key: this stroke's assignment (null: none), else the view's membership. */
export function currentMembership(id: number, assigned: ReadonlyMap<number, string | null>, membership: ProvinceLookup): string | null {
	return assigned.has(id) ? (assigned.get(id) ?? null) : (membership.get(id) ?? null);
}

/**
 * Whether painting a province whose key is `current` with `tool` on `target` would change it: the preview's
 * test. `row` matters to the colonial brushes only, which leave water, wasteland and provinces without a row.
 */
export function membershipBrushChanges(tool: MembershipBrushTool, target: string, current: string | null, row: PoliticalRow | undefined): boolean {
	const shape = SHAPES[tool];
	if (shape.landOnly && !isLand(row)) return false;
	return shape.add ? current !== target : current === target;
}

export interface MembershipChange {
	edits: TypedEdit[];
	/** The province's key after the stroke: the stroke's assignment. */
	state: string | null;
}

/**
 * What painting province `id` with `tool` on `target` does: the list edits (ids as decimal texts) and the
 * assignment; null when the province does not change. Adding takes the province from the list it was in.
 */
export function applyMembershipBrushRule(
	tool: MembershipBrushTool,
	target: string,
	id: number,
	row: PoliticalRow | undefined,
	assigned: ReadonlyMap<number, string | null>,
	lists: MembershipLists
): MembershipChange | null {
	const current = currentMembership(id, assigned, lists.membership);
	if (!membershipBrushChanges(tool, target, current, row)) return null;
	const { add, list } = SHAPES[tool];
	const idText = String(id);
	if (!add) return { edits: [{ kind: 'removeId', file: lists.fileOf(target), listPath: [target, list], id: idText }], state: null };
	const edit: TypedEdit =
		current === null
			? { kind: 'addId', file: lists.fileOf(target), listPath: [target, list], id: idText }
			: {
					kind: 'listMove',
					fromFile: lists.fileOf(current),
					fromPath: [current, list],
					toFile: lists.fileOf(target),
					toPath: [target, list],
					id: idText
				};
	return { edits: [edit], state: target };
}
