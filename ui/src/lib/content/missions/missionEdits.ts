// The undo steps of the Missions view, each with the changes it makes to the board's copies: moves, links,
// icons, completion dates, new and deleted missions, series settings and new series.
import { asciiLower, type TypedEdit } from '$lib/edits/typedEdit';
import type { ScriptNode } from '$lib/script/scriptBlock';
import { keyOf } from '$lib/kit/scriptWord';
import { readsAsGameDate } from '$lib/kit/gameDate';
import { isValidObjectKey } from '$lib/script/objectKeys';
import { scaffoldEdit } from '../newStatements';
import type { BoardChange, BoardStep } from './boardChanges';
import { missionRecord, MISSIONS_FILE, NEW_MISSION_ICON, seriesBlockId, seriesRecord, type ListedSeries, type Mission } from './missionRecords';

export const MISSION_KEY_RULE = 'Key: lowercase letters, digits and underscores (start with a letter).';

/** A mission of the board: its series and its place there. */
export interface BoardMission {
	series: ListedSeries;
	index: number;
	mission: Mission;
}

const at = (target: BoardMission) => ({ series: seriesBlockId(target.series), index: target.index });

/** The statement set when the block has it, else inserted. */
function setOrInsert(file: string, blockPath: string[], key: string, value: string, has: boolean): TypedEdit {
	return has
		? { kind: 'setScalar', file, path: [...blockPath, key], value, quoted: false }
		: { kind: 'insertStatement', file, blockPath, statement: `${key} = ${value}` };
}

/** The drop of a mission on row `row`; null when the row is not one to move to. */
export function moveStep(target: BoardMission, row: number, drawnRow: number): BoardStep | null {
	const { mission, series } = target;
	if (!Number.isInteger(row) || row < 1 || row === mission.effectivePosition || row === drawnRow) return null;
	return {
		composite: {
			label: `Move ${mission.key} to row ${row}`,
			edits: [setOrInsert(series.file, mission.path, 'position', String(row), mission.position !== null)]
		},
		changes: [{ ...at(target), kind: 'missionField', field: 'position', value: row }]
	};
}

/** `dependent` made to require `prereq` (the checks of missionLinks come first). */
export function linkStep(dependent: BoardMission, prereq: string): BoardStep {
	const { mission, series } = dependent;
	const edits: TypedEdit[] = [];
	if (!mission.hasRequiredBlock) edits.push({ kind: 'insertStatement', file: series.file, blockPath: mission.path, statement: 'required_missions = { }' });
	edits.push({ kind: 'addId', file: series.file, listPath: mission.requiredPath, id: prereq });
	return { composite: { label: `Require ${prereq} for ${mission.key}`, edits }, changes: [{ ...at(dependent), kind: 'require', id: prereq }] };
}

export function unlinkStep(target: BoardMission, id: string): BoardStep {
	const { mission, series } = target;
	return {
		composite: { label: `Unlink ${id} from ${mission.key}`, edits: [{ kind: 'removeId', file: series.file, listPath: mission.requiredPath, id }] },
		changes: [{ ...at(target), kind: 'unrequire', id }]
	};
}

export function iconStep(target: BoardMission, icon: string): BoardStep {
	const { mission, series } = target;
	return {
		composite: { label: `Set icon for ${mission.key}`, edits: [setOrInsert(series.file, mission.path, 'icon', icon, mission.icon !== null)] },
		changes: [{ ...at(target), kind: 'missionField', field: 'icon', value: icon }]
	};
}

export type CompletedByResult = { step: BoardStep | null } | { error: string };

/** The completed_by field left with `text`: a date set or inserted, the statement cleared, or why the text is refused. */
export function completedByStep(target: BoardMission, text: string): CompletedByResult {
	const { mission, series } = target;
	const value = text.trim();
	if (value === '') {
		if (mission.completedBy === null) return { step: null };
		return {
			step: {
				composite: {
					label: `Clear completed_by for ${mission.key}`,
					edits: [{ kind: 'removeStatement', file: series.file, blockPath: mission.path, key: 'completed_by', value: null }]
				},
				changes: [{ ...at(target), kind: 'missionField', field: 'completedBy', value: null }]
			}
		};
	}
	if (keyOf(value) === null || !readsAsGameDate(value)) return { error: 'Completed by takes one date, such as 1478.1.15.' };
	if (value === mission.completedBy) return { step: null };
	return {
		step: {
			composite: {
				label: `Set completed_by for ${mission.key}`,
				edits: [setOrInsert(series.file, mission.path, 'completed_by', value, mission.completedBy !== null)]
			},
			changes: [{ ...at(target), kind: 'missionField', field: 'completedBy', value }]
		}
	};
}

/** Why a typed key (trimmed) cannot name a new mission on the board, or null. */
export function newMissionKeyError(key: string, board: readonly ListedSeries[]): string | null {
	if (!isValidObjectKey(key)) return MISSION_KEY_RULE;
	if (board.some((series) => series.missions.some((mission) => mission.key === key))) return 'A mission with this key already exists on the board.';
	return null;
}

/** The body of a new mission at `row`, its lines `indent` tabs in and its closing brace one tab less. */
function missionText(key: string, row: number, indent: string): string {
	const inner = ['icon = ' + NEW_MISSION_ICON, `position = ${row}`, 'required_missions = { }', 'trigger = {', '}', 'effect = {', '}'];
	return [`${key} = {`, ...inner.map((line) => indent + line), `${indent.slice(1)}}`].join('\n');
}

/** The record a new mission stands for on the board until it is saved. */
function newMission(series: ListedSeries, key: string, row: number): Mission {
	return missionRecord(series.path, key, series.missions.length + 1, {
		icon: NEW_MISSION_ICON,
		position: row,
		title: 'New Mission',
		hasTrigger: true,
		hasEffect: true,
		hasRequiredBlock: true,
		pending: true
	});
}

const newMissionTexts = (key: string): TypedEdit[] => [
	{ kind: 'locOverride', key: `${key}_title`, value: 'New Mission' },
	{ kind: 'locOverride', key: `${key}_desc`, value: '' }
];

export function addMissionStep(series: ListedSeries, key: string, row: number): BoardStep {
	return {
		composite: {
			label: `Add mission ${key}`,
			edits: [{ kind: 'insertStatement', file: series.file, blockPath: series.path, statement: missionText(key, row, '\t\t') }, ...newMissionTexts(key)]
		},
		changes: [{ series: seriesBlockId(series), kind: 'addMission', mission: newMission(series, key, row) }]
	};
}

export function deleteConfirmText(key: string): string {
	return `Delete mission "${key}"? Dependent missions will have this requirement removed.`;
}

// What the reader takes for missions among a series block's entries: keyed blocks but its potentials.
const NOT_MISSIONS = new Set(['potential', 'potential_on_load']);

/**
 * The path element of the series' mission at `index` in its block as read with the pending edits (`nodes`), so
 * that a removal hits the block chosen however many before it went; null when that entry is not the mission `key`.
 */
export function missionElement(nodes: readonly ScriptNode[], index: number, key: string): string | null {
	const missions = nodes.filter(
		(node) => node.key !== null && !NOT_MISSIONS.has(node.key) && (node.nodeType === 'group' || node.value?.kind === 'block')
	);
	const node = missions[index];
	if (!node || node.key === null || asciiLower(node.key) !== asciiLower(key)) return null;
	return node.path.at(-1) ?? null;
}

/**
 * The deletion of a mission whose element in its series, as read with the pending edits, is `element`; the
 * missions on the board that require its key lose the requirement.
 */
export function deleteMissionStep(target: BoardMission, element: string, board: readonly ListedSeries[]): BoardStep {
	const { mission, series } = target;
	const edits: TypedEdit[] = [{ kind: 'removeStatement', file: series.file, blockPath: series.path, key: element, value: null }];
	const changes: BoardChange[] = [];
	for (const other of board) {
		other.missions.forEach((dependent, index) => {
			if ((other === series && index === target.index) || !dependent.requiredMissions.includes(mission.key)) return;
			edits.push({ kind: 'removeId', file: other.file, listPath: dependent.requiredPath, id: mission.key });
			changes.push({ series: seriesBlockId(other), index, kind: 'unrequire', id: mission.key });
		});
	}
	// The requirements go first: their places are those before the deletion.
	changes.push({ ...at(target), kind: 'deleteMission' });
	return { composite: { label: `Delete mission ${mission.key}`, edits }, changes };
}

export type SeriesSwitch = 'generic' | 'ai' | 'has_country_shield';

const SWITCH_FIELDS = { generic: 'generic', ai: 'ai', has_country_shield: 'hasCountryShield' } as const;

/** A series switch; `has` when the series block as read has the statement. */
export function seriesSwitchStep(series: ListedSeries, key: SeriesSwitch, on: boolean, has: boolean): BoardStep {
	return {
		composite: { label: `${on ? 'Set' : 'Unset'} ${key}`, edits: [setOrInsert(series.file, series.path, key, on ? 'yes' : 'no', has)] },
		changes: [{ series: seriesBlockId(series), kind: 'seriesSwitch', field: SWITCH_FIELDS[key], value: on }]
	};
}

export function slotStep(series: ListedSeries, slot: number, has: boolean): BoardStep {
	return {
		composite: { label: `Set slot ${slot}`, edits: [setOrInsert(series.file, series.path, 'slot', String(slot), has)] },
		changes: [{ series: seriesBlockId(series), kind: 'slot', value: slot }]
	};
}

export function addPotentialStep(series: ListedSeries): BoardStep {
	return {
		composite: { label: 'Add potential block', edits: [{ kind: 'insertStatement', file: series.file, blockPath: series.path, statement: 'potential = {\n\t}' }] },
		changes: [{ series: seriesBlockId(series), kind: 'seriesSwitch', field: 'hasPotential', value: true }]
	};
}

export type MissionBlockName = 'trigger' | 'effect' | 'provinces_to_highlight';

const BLOCK_STATEMENTS: Record<MissionBlockName, { statement: string; label: string; field: 'hasTrigger' | 'hasEffect' | 'hasProvinces' }> = {
	trigger: { statement: 'trigger = {\n\t\t}', label: 'Add trigger block', field: 'hasTrigger' },
	effect: { statement: 'effect = {\n\t\t}', label: 'Add effect block', field: 'hasEffect' },
	provinces_to_highlight: {
		statement: 'provinces_to_highlight = {\n\t\t\tprovince_id = 1\n\t\t}',
		label: 'Add provinces_to_highlight',
		field: 'hasProvinces'
	}
};

export function addMissionBlockStep(target: BoardMission, name: MissionBlockName): BoardStep {
	const { statement, label, field } = BLOCK_STATEMENTS[name];
	return {
		composite: { label, edits: [{ kind: 'insertStatement', file: target.series.file, blockPath: target.mission.path, statement }] },
		changes: [{ ...at(target), kind: 'missionBlock', field }]
	};
}

export function missionTextStep(key: string, value: string): BoardStep {
	return { composite: { label: 'Edit mission text', edits: [{ kind: 'locOverride', key, value }] }, changes: [] };
}

/** Why a typed key (trimmed) cannot name a new series, or null; `taken` are the listed and shown series. */
export function newSeriesKeyError(key: string, taken: readonly { key: string }[]): string | null {
	if (!isValidObjectKey(key)) return MISSION_KEY_RULE;
	if (taken.some((series) => series.key === key)) return 'A series with this key already exists.';
	return null;
}

/** The key field's first text: the country's tag lower-cased with "_missions", else "my_missions". */
export function defaultSeriesKey(tag: string | null): string {
	return tag === null ? 'my_missions' : `${tag.toLowerCase()}_missions`;
}

export function seriesText(key: string, slot: number, tag: string | null): string {
	return [
		`${key} = {`,
		`\tslot = ${slot}`,
		'\tgeneric = no',
		'\tai = yes',
		'\thas_country_shield = yes',
		'\tpotential = {',
		`\t\t${tag === null ? 'always = yes' : `tag = ${tag}`}`,
		'\t}',
		`\t${missionText(`${key}_1`, 1, '\t\t')}`,
		'}'
	].join('\n');
}

export interface NewSeries {
	step: BoardStep;
	record: ListedSeries;
}

/** A new series with its first mission; `fileExists` when the missions file is listed or a pending edit creates it. */
export function createSeries(key: string, slot: number, tag: string | null, fileExists: boolean): NewSeries {
	const text = seriesText(key, slot, tag);
	const placed = scaffoldEdit({ file: MISSIONS_FILE, statement: text }, fileExists);
	const record = seriesRecord(key, MISSIONS_FILE, { origin: 'mod', slot, pending: true });
	if (tag !== null) record.forTag = tag;
	record.missions.push(newMission(record, `${key}_1`, 1));
	return { step: { composite: { label: `Create mission series ${key}`, edits: [placed, ...newMissionTexts(`${key}_1`)] }, changes: [] }, record };
}
