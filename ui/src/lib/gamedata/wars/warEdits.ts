// The steps the Wars section queues: a new war's file, and each change of the war editor as edits of the war's
// own file, addressed the way the saved file writes its blocks.
import type { EditComposite } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { gameDateOrdinal } from '$lib/kit/gameDate';
import type { OptionItem } from '$lib/kit/optionItems';
import type { WarParticipant } from '$lib/map/brushes/warContext';
import { isDiverarWarFile, newWarFile, warTitle, type GoalField, type WarRecord, type WarSide } from './warRecords';

export const SHADOW_TEXT = '# War removed by RK Diverar (empty shadow hides the base file).\n';
export const QUOTE_ERROR = 'Name cannot contain double quotes.';

/** What a war goal type aims at: a province, a country, or nothing. */
export type TargetKind = 'province' | 'tag' | null;

/** One row of `get_registry`. */
export interface RegistryEntry {
	key: string;
	name: string;
	raw?: { key: string; value: string }[];
}

/** A registry's rows as the pickers list them. */
export function registryItems(registry: readonly RegistryEntry[]): OptionItem[] {
	return registry.map((row) => ({ key: row.key, label: row.name || row.key }));
}

/** The target a goal type takes, from its registry entry's raw "type" (the key itself when the registry lacks it). */
export function targetKind(registry: readonly RegistryEntry[], goalType: string | null): TargetKind {
	if (!goalType) return null;
	const entry = registry.find((row) => row.key === goalType);
	const type = entry === undefined ? goalType : (entry.raw?.find((pair) => pair.key === 'type')?.value ?? '');
	if (type.startsWith('take')) return 'province';
	if (type.startsWith('defend')) return 'tag';
	return null;
}

export interface NewWarForm {
	name: string;
	attacker: string;
	defender: string;
	goalType: string;
	casusBelli: string;
	province: number | null;
	targetTag: string;
	startDate: string;
}

/** The first fault of the form, or null when "Create war" may go ahead. */
export function newWarError(form: NewWarForm): string | null {
	const name = form.name.trim();
	if (name === '') return 'Name is required.';
	if (name.includes('"')) return QUOTE_ERROR;
	if (!form.attacker || !form.defender) return 'Pick an attacker and a defender.';
	if (form.attacker === form.defender) return 'Attacker and defender must differ.';
	if (!form.goalType) return 'Pick a war goal type.';
	if (!form.casusBelli) return 'Pick a casus belli.';
	return null;
}

/** The text of a new war's file. */
export function newWarText(form: NewWarForm, kind: TargetKind): string {
	const lines = [`name = "${form.name.trim()}"`, 'war_goal = {', `\ttype = ${form.goalType}`, `\tcasus_belli = ${form.casusBelli}`];
	if (kind === 'province' && form.province !== null && form.province >= 1) lines.push(`\tprovince = ${form.province}`);
	else if (kind === 'tag' && form.targetTag) lines.push(`\ttag = ${form.targetTag}`);
	lines.push('}', `${form.startDate} = {`, `\tadd_attacker = ${form.attacker}`, `\tadd_defender = ${form.defender}`, '}');
	return lines.map((line) => `${line}\n`).join('');
}

/** The step creating the war of a valid form; `taken` holds every war file that exists or is pending. */
export function newWarStep(form: NewWarForm, kind: TargetKind, taken: ReadonlySet<string>): EditComposite {
	const file = newWarFile(form.name.trim(), taken);
	return { label: `New war "${form.name.trim()}"`, edits: [{ kind: 'createFile', file, text: newWarText(form, kind) }] };
}

/** The war being edited with the keys its file writes its top-level blocks with ("1444.01.05" as written). */
export interface EditedWar {
	war: WarRecord;
	writtenKeys: readonly string[];
}

const SINGLE_DATE = /^\d+\.\d+\.\d+$/;

/** The key of the dated block of `date` as the file writes it; the date itself for a block not in the file. */
function blockKey(target: EditedWar, date: string): string {
	const at = gameDateOrdinal(date);
	return target.writtenKeys.find((key) => SINGLE_DATE.test(key) && gameDateOrdinal(key) === at) ?? date;
}

/** The step renaming the war; null when nothing changes, the error text for a name the file cannot hold. */
export function renameStep(target: EditedWar, value: string): EditComposite | string | null {
	const name = value.trim();
	if (name === '' || name === (target.war.name ?? '')) return null;
	if (name.includes('"')) return QUOTE_ERROR;
	return { label: `Rename war to "${name}"`, edits: [{ kind: 'setScalar', file: target.war.file, path: ['name'], value: name, quoted: true }] };
}

const GOAL_LABELS: Record<GoalField, string> = {
	type: 'Set war goal type',
	casus_belli: 'Set casus belli',
	province: 'Set war goal province',
	tag: 'Set war goal target'
};

function goalValue(target: EditedWar, field: GoalField): string | number | null {
	const goal = target.war.war_goal;
	if (goal === null) return null;
	return field === 'type' ? goal.goal_type : goal[field];
}

/** Sets one war goal field: the statement's value when it is there, else a new statement in the goal block. */
function goalFieldEdit(target: EditedWar, field: GoalField, value: string): TypedEdit {
	const file = target.war.file;
	if (target.war.war_goal === null) {
		// A war without a goal block gets one: an insert into a block that is not there would fail the save.
		return { kind: 'insertStatement', file, blockPath: [], statement: `war_goal = {\n\t${field} = ${value}\n}` };
	}
	if (goalValue(target, field) !== null) return { kind: 'setScalar', file, path: ['war_goal', field], value, quoted: false };
	return { kind: 'insertStatement', file, blockPath: ['war_goal'], statement: `${field} = ${value}` };
}

/**
 * The step setting a goal field; null when nothing changes. A new goal type whose target kind differs drops the
 * target the old kind had.
 */
export function goalStep(target: EditedWar, field: GoalField, value: string, registry: readonly RegistryEntry[]): EditComposite | null {
	if (value === '' || String(goalValue(target, field) ?? '') === value) return null;
	const edits: TypedEdit[] = [goalFieldEdit(target, field, value)];
	if (field === 'type') {
		const before = targetKind(registry, target.war.war_goal?.goal_type ?? null);
		const after = targetKind(registry, value);
		const goal = target.war.war_goal;
		for (const [kind, key] of [['province', 'province'], ['tag', 'tag']] as const) {
			if (before === kind && after !== kind && goal !== null && goal[key] !== null)
				edits.push({ kind: 'removeStatement', file: target.war.file, blockPath: ['war_goal'], key, value: null });
		}
	}
	return { label: `${GOAL_LABELS[field]} ${value}`, edits };
}

/** An add_ or rem_ statement at a date: into the block of that date when a participant joins or leaves then. */
function sideStatementAt(target: EditedWar, date: string, statement: string): TypedEdit {
	const at = gameDateOrdinal(date);
	const used = target.war.participants.some(
		(participant) =>
			(participant.join_date !== null && gameDateOrdinal(participant.join_date) === at) ||
			(participant.leave_date !== null && gameDateOrdinal(participant.leave_date) === at)
	);
	const file = target.war.file;
	if (used) return { kind: 'insertStatement', file, blockPath: [blockKey(target, date)], statement };
	return { kind: 'insertDatedBlock', file, date, statement: `${date} = { ${statement} }` };
}

export function addParticipantStep(target: EditedWar, side: WarSide, tag: string, date: string): EditComposite {
	return { label: `Add ${tag} to ${side}s`, edits: [sideStatementAt(target, date, `add_${side} = ${tag}`)] };
}

/** Null when the participant has no join date or keeps it. */
export function joinDateStep(target: EditedWar, participant: WarParticipant, date: string): EditComposite | null {
	const old = participant.join_date;
	if (old === null || gameDateOrdinal(old) === gameDateOrdinal(date)) return null;
	const file = target.war.file;
	const key = `add_${participant.side}`;
	const remove: TypedEdit = { kind: 'removeStatement', file, blockPath: [blockKey(target, old)], key, value: participant.tag };
	// The new statement's block is judged without the one it leaves.
	const without: EditedWar = {
		...target,
		war: { ...target.war, participants: target.war.participants.map((entry) => (entry === participant ? { ...entry, join_date: null } : entry)) }
	};
	return { label: `Change ${participant.tag} join date`, edits: [remove, sideStatementAt(without, date, `${key} = ${participant.tag}`)] };
}

export function leaveDateStep(target: EditedWar, participant: WarParticipant, date: string): EditComposite | null {
	const old = participant.leave_date;
	if (old !== null && gameDateOrdinal(old) === gameDateOrdinal(date)) return null;
	const file = target.war.file;
	const key = `rem_${participant.side}`;
	const edits: TypedEdit[] = [];
	let judged = target;
	if (old !== null) {
		edits.push({ kind: 'removeStatement', file, blockPath: [blockKey(target, old)], key, value: participant.tag });
		judged = {
			...target,
			war: { ...target.war, participants: target.war.participants.map((entry) => (entry === participant ? { ...entry, leave_date: null } : entry)) }
		};
	}
	edits.push(sideStatementAt(judged, date, `${key} = ${participant.tag}`));
	return { label: `Set ${participant.tag} leave date`, edits };
}

export function clearLeaveStep(target: EditedWar, participant: WarParticipant): EditComposite | null {
	if (participant.leave_date === null) return null;
	const edit: TypedEdit = {
		kind: 'removeStatement',
		file: target.war.file,
		blockPath: [blockKey(target, participant.leave_date)],
		key: `rem_${participant.side}`,
		value: participant.tag
	};
	return { label: `${participant.tag} rejoins (clear leave)`, edits: [edit] };
}

/** A war made here loses its file; a base war is hidden by an empty shadow of the same path. */
export function deleteWarStep(war: WarRecord): EditComposite {
	const edit: TypedEdit = isDiverarWarFile(war.file) ? { kind: 'deleteFile', file: war.file } : { kind: 'createFile', file: war.file, text: SHADOW_TEXT };
	return { label: `Delete war ${warTitle(war)}`, edits: [edit] };
}
