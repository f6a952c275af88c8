// The board's copies of its series as the pending changes leave them: each undo step the board queued carries
// the changes it makes to the copies, and a copy is its series as read with the changes of the steps still
// pending applied in order, so an undo or redo shows at once and a save leaves the series as read again.
import type { EditComposite } from '$lib/edits/EditQueue';
import { asciiLower } from '$lib/edits/typedEdit';
import type { ListedSeries, Mission } from './missionRecords';
import { seriesBlockId } from './missionRecords';

type MissionField = 'position' | 'icon' | 'completedBy';
type MissionBlock = 'hasTrigger' | 'hasEffect' | 'hasProvinces';
type SeriesField = 'generic' | 'ai' | 'hasCountryShield' | 'hasPotential';

/** A change to one series' copy; a mission is named by its place in the series as the copy stood then. */
export type BoardChange = { series: string } & (
	| { kind: 'missionField'; index: number; field: MissionField; value: string | number | null }
	| { kind: 'missionBlock'; index: number; field: MissionBlock }
	| { kind: 'require'; index: number; id: string }
	| { kind: 'unrequire'; index: number; id: string }
	| { kind: 'addMission'; mission: Mission }
	| { kind: 'deleteMission'; index: number }
	| { kind: 'seriesSwitch'; field: SeriesField; value: boolean }
	| { kind: 'slot'; value: number }
);

/** An undo step of the board with what it changes on the board. */
export interface BoardStep {
	composite: EditComposite;
	changes: BoardChange[];
}

/**
 * Each mission's place after missions came or went: ordinal, path element (key#n after n earlier blocks of the
 * key, letter case aside, as paths resolve) with the paths under it, and the row it stands for without a position.
 */
export function renumberMissions(series: ListedSeries): void {
	const seen = new Map<string, number>();
	series.missions.forEach((mission, i) => {
		const folded = asciiLower(mission.key);
		const earlier = seen.get(folded) ?? 0;
		seen.set(folded, earlier + 1);
		const path = [...series.path, earlier === 0 ? mission.key : `${mission.key}#${earlier}`];
		mission.ordinal = i + 1;
		mission.effectivePosition = mission.position ?? mission.ordinal;
		mission.path = path;
		mission.triggerPath = [...path, 'trigger'];
		mission.effectPath = [...path, 'effect'];
		mission.provincesPath = [...path, 'provinces_to_highlight'];
		mission.requiredPath = [...path, 'required_missions'];
	});
}

function applyChange(series: ListedSeries, change: BoardChange): void {
	const mission = 'index' in change ? series.missions[change.index] : undefined;
	switch (change.kind) {
		case 'missionField':
			if (!mission) return;
			if (change.field === 'position') {
				mission.position = typeof change.value === 'number' ? change.value : null;
				mission.effectivePosition = mission.position ?? mission.ordinal;
			} else mission[change.field] = change.value === null ? null : String(change.value);
			return;
		case 'missionBlock':
			if (mission) mission[change.field] = true;
			return;
		case 'require':
			if (!mission) return;
			mission.hasRequiredBlock = true;
			if (!mission.requiredMissions.includes(change.id)) mission.requiredMissions.push(change.id);
			return;
		case 'unrequire':
			if (mission) mission.requiredMissions = mission.requiredMissions.filter((id) => id !== change.id);
			return;
		case 'addMission':
			series.missions.push(structuredClone(change.mission));
			renumberMissions(series);
			return;
		case 'deleteMission':
			if (!mission) return;
			series.missions.splice(change.index, 1);
			renumberMissions(series);
			return;
		case 'seriesSwitch':
			series[change.field] = change.value;
			return;
		case 'slot':
			series.slot = change.value;
			return;
	}
}

/** Copies of `shown` with the changes of the steps still in `pending` (the queue's steps) applied, in step order. */
export function boardCopies(shown: readonly ListedSeries[], steps: readonly BoardStep[], pending: readonly EditComposite[]): ListedSeries[] {
	const order = new Map(pending.map((composite, i) => [composite, i]));
	const live = steps.filter((step) => order.has(step.composite)).sort((a, b) => order.get(a.composite)! - order.get(b.composite)!);
	return shown.map((record) => {
		const copy = structuredClone(record) as ListedSeries;
		const id = seriesBlockId(record);
		for (const step of live) for (const change of step.changes) if (change.series === id) applyChange(copy, change);
		return copy;
	});
}
