// Where a stroke painted on the map goes in the province history files: the top-level statements, or a
// dated block of the selected date when the top level would not show at that date.
import type { EditComposite } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import type { Invoke } from '$lib/host';
import { datedHistoryEdits, isShadowedAt } from '$lib/history/datedHistoryEdits';
import { paintStatementText } from '$lib/history/paintStatements';
import { gameDateOrdinal } from '$lib/kit/gameDate';
import { historyProvinceId, PROVINCE_HISTORY_FOLDER } from '../modes/historyEdit';

/** Province id → the keys its dated blocks set on or before the selected date. */
export type ShadowedKeys = Map<number, Set<string>>;


/** An empty map when the command fails: then nothing is routed at or before the start date. */
export async function loadShadowedKeys(invoke: Invoke, installPath: string, modPath: string | null, date: string | null): Promise<ShadowedKeys> {
	const shadowed: ShadowedKeys = new Map();
	let answer: unknown;
	try {
		answer = await invoke<unknown>('get_province_shadowed_keys', { installPath, modPath, date });
	} catch {
		return shadowed;
	}
	if (typeof answer !== 'object' || answer === null || Array.isArray(answer)) return shadowed;
	for (const [idText, keys] of Object.entries(answer)) {
		if (!/^\d+$/.test(idText) || !Array.isArray(keys)) continue;
		shadowed.set(Number(idText), new Set(keys.filter((key): key is string => typeof key === 'string')));
	}
	return shadowed;
}

export interface RoutingContext {
	selectedDate: string | null;
	startDate: string | null;
	shadowed: ShadowedKeys;
}

export interface RoutedStroke {
	/** Null when nothing is left to push. */
	composite: EditComposite | null;
	/** Removals of start-state statements left out: a later date cannot undo what the start state says. */
	leftOut: number;
}

const NOTHING_SHADOWED: ReadonlySet<string> = new Set();

/** The edit's file when it is a province history file; null for any other edit. */
function provinceHistoryFile(edit: TypedEdit): string | null {
	return 'file' in edit && edit.file.startsWith(PROVINCE_HISTORY_FOLDER) ? edit.file : null;
}

/** The keys shadowed for the province a history file belongs to, by the leading digits of its name. */
function shadowedFor(file: string, shadowed: ShadowedKeys): ReadonlySet<string> {
	const id = historyProvinceId(file);
	return (id !== null && shadowed.get(id)) || NOTHING_SHADOWED;
}

/** The stroke's composite as it is to be pushed. */
export function routeStroke(composite: EditComposite, ctx: RoutingContext): RoutedStroke {
	const { selectedDate, startDate, shadowed } = ctx;
	const unchanged = { composite: composite.edits.length > 0 ? composite : null, leftOut: 0 };
	if (selectedDate === null) return unchanged;
	const later = gameDateOrdinal(selectedDate) > gameDateOrdinal(startDate);

	const perFile = new Map<string, { edits: TypedEdit[]; statements: string[] }>();
	const placed = composite.edits.map((edit) => {
		const file = provinceHistoryFile(edit);
		const statement = paintStatementText(edit);
		if (file !== null && statement !== null) {
			let group = perFile.get(file);
			if (group === undefined) perFile.set(file, (group = { edits: [], statements: [] }));
			group.edits.push(edit);
			group.statements.push(statement);
		}
		return { edit, file, statement };
	});
	// The judgement datedHistoryEdits makes per file: after the start date every province file moves to the
	// selected date, at or before it only a file with a statement that a dated entry hides.
	const routed = new Set<string>();
	for (const { file } of placed) {
		if (file === null || routed.has(file)) continue;
		const group = perFile.get(file);
		if (later || (group !== undefined && isShadowedAt(group.statements, shadowedFor(file, shadowed)))) routed.add(file);
	}
	if (routed.size === 0) return unchanged;

	const front: TypedEdit[] = [];
	let leftOut = 0;
	for (const { edit, file, statement } of placed) {
		if (file === null || !routed.has(file)) front.push(edit);
		// A dated block cannot remove a statement, and at the top level the removal would take the start
		// state's statement, not the one in force at the date: the change would reach back to the start date,
		// or miss a statement set by a dated block. So such a removal is left out, with a notice.
		else if (statement === null && edit.kind === 'removeStatement') leftOut++;
		else if (statement === null) front.push(edit);
	}
	const dated = [...perFile]
		.filter(([file]) => routed.has(file))
		.flatMap(([file, group]) =>
			datedHistoryEdits({
				file,
				selectedDate,
				startDate,
				datedBlocks: [],
				startEdits: group.edits,
				statements: group.statements,
				shadowedKeys: shadowedFor(file, shadowed)
			})
		);
	const edits = [...front, ...dated];
	return { composite: edits.length > 0 ? { ...composite, edits, date: selectedDate } : null, leftOut };
}
