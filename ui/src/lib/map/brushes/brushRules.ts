// What a history brush does to one province: whether it changes it, and the history edits and new state it gives.
import type { TypedEdit } from '$lib/edits/typedEdit';
import { setOrInsert } from '$lib/history/topLevelEdit';
import { BRUSH_TOOLS, type BrushTool } from './brushTools';
import { baseKey } from '../modes/modeData';
import { isLand, type PoliticalRow } from '../modes/politicalRows';
import type { KeyState, PoliticalState } from '../modes/provinceStates';
import type { WarContext } from './warContext';

/** The brushes whose rules live here; the geography, climate, terrain and development brushes have their own. */
export type HistoryBrushTool = Extract<
	BrushTool,
	'add_province' | 'remove_province' | 'occupy' | 'restore_control' | 'hre_add' | 'hre_remove' | 'paint_religion' | 'unpaint_religion' | 'paint_culture' | 'unpaint_culture' | 'paint_good'
>;

/** The political mode's state, or the one key of the religion, culture or trade-goods mode. */
export type BrushState = PoliticalState | KeyState;

/** A province as the brush finds it: its pending state (else its start value) and its row. */
export interface BrushProvince {
	state: BrushState;
	/** Without a row no brush changes the province. */
	row: PoliticalRow | undefined;
	/** Its pending "hre" state, else its membership in the empire at the view date. */
	inEmpire: boolean;
	/**
	 * Whether its history states "hre" at the top level: hre_remove changes that statement, else inserts one, as a
	 * save cannot change a statement the file does not have.
	 */
	hreStated: boolean;
}

export interface BrushChange {
	edits: TypedEdit[];
	state: BrushState;
}

/** The history key each key-mode brush writes. */
const KEY_BRUSHES: Readonly<Partial<Record<HistoryBrushTool, { key: string; paint: boolean }>>> = {
	paint_religion: { key: 'religion', paint: true },
	unpaint_religion: { key: 'religion', paint: false },
	paint_culture: { key: 'culture', paint: true },
	unpaint_culture: { key: 'culture', paint: false },
	paint_good: { key: 'trade_goods', paint: true }
};


function removeStatement(file: string, key: string, value?: string): TypedEdit {
	return value === undefined ? { kind: 'removeStatement', file, blockPath: [], key } : { kind: 'removeStatement', file, blockPath: [], key, value };
}

/** Mode keys of unknown trade goods carry a suffix ("unknown#2"); the good itself is the part before it. */
function sameKey(state: KeyState, key: string): boolean {
	return state.key !== null && baseKey(state.key) === key;
}

function politicalChange(tool: HistoryBrushTool, target: string | null, state: PoliticalState, province: BrushProvince, wars: WarContext): boolean {
	const land = isLand(province.row);
	const { owner, controller } = state;
	switch (tool) {
		case 'add_province':
			return land && owner !== target;
		case 'remove_province':
			return owner !== null && owner === target;
		case 'occupy':
			return land && owner !== null && wars.enemies.has(owner) && controller !== target;
		case 'restore_control':
			return land && owner !== null && wars.partners.has(owner) && controller !== null && controller !== owner;
		case 'hre_add':
			return land && !province.inEmpire;
		case 'hre_remove':
			return land && province.inEmpire;
		default:
			return false;
	}
}

/** Whether painting the province with `tool` on `target` would change it: the preview under the resting brush. */
export function brushChanges(tool: HistoryBrushTool, target: string | null, province: BrushProvince, wars: WarContext): boolean {
	const { state, row } = province;
	if (row === undefined || (target === null && BRUSH_TOOLS[tool].target !== null)) return false;
	const keyBrush = KEY_BRUSHES[tool];
	if (keyBrush === undefined) return state.family === 'political' && politicalChange(tool, target, state, province, wars);
	if (state.family !== 'key' || target === null) return false;
	return keyBrush.paint ? isLand(row) && !sameKey(state, target) : sameKey(state, target);
}

function politicalEdits(tool: HistoryBrushTool, target: string, province: BrushProvince & { state: PoliticalState }, file: string): BrushChange {
	const { state } = province;
	const next: PoliticalState = { ...state, cores: new Set(state.cores) };
	const edits: TypedEdit[] = [];
	switch (tool) {
		case 'add_province':
			edits.push(setOrInsert(file, 'owner', target, state.owner !== null), setOrInsert(file, 'controller', target, state.controller !== null));
			if (!state.cores.has(target)) edits.push({ kind: 'insertStatement', file, blockPath: [], statement: `add_core = ${target}` });
			next.owner = target;
			next.controller = target;
			next.cores.add(target);
			break;
		case 'remove_province':
			if (state.owner !== null) edits.push(removeStatement(file, 'owner'));
			if (state.controller !== null) edits.push(removeStatement(file, 'controller'));
			if (state.cores.has(target)) edits.push(removeStatement(file, 'add_core', target));
			next.owner = null;
			next.controller = null;
			next.cores.delete(target);
			break;
		case 'occupy':
			edits.push(setOrInsert(file, 'controller', target, state.controller !== null));
			next.controller = target;
			break;
		case 'restore_control':
			edits.push(setOrInsert(file, 'controller', state.owner ?? '', true));
			next.controller = state.owner;
			break;
		case 'hre_add':
			edits.push({ kind: 'insertStatement', file, blockPath: [], statement: 'hre = yes' });
			next.hre = true;
			break;
		case 'hre_remove':
			edits.push(setOrInsert(file, 'hre', 'no', province.hreStated));
			next.hre = false;
			break;
	}
	return { edits, state: next };
}

/**
 * What painting the province with `tool` on `target` (the country, religion, culture or trade good; null for the
 * empire brushes) does: the edits, into the row's file, and the province's state after them; null when the
 * province does not change. `wars` matters to occupy and restore_control only.
 */
export function applyBrushRule(tool: HistoryBrushTool, target: string | null, province: BrushProvince, wars: WarContext): BrushChange | null {
	if (!brushChanges(tool, target, province, wars) || province.row === undefined) return null;
	const { state } = province;
	const { file } = province.row;
	if (state.family === 'political') return politicalEdits(tool, target ?? '', { ...province, state }, file);
	const keyBrush = KEY_BRUSHES[tool];
	if (keyBrush === undefined || target === null) return null;
	if (keyBrush.paint) return { edits: [setOrInsert(file, keyBrush.key, target, state.key !== null)], state: { family: 'key', key: target } };
	return { edits: [removeStatement(file, keyBrush.key)], state: { family: 'key', key: null } };
}
