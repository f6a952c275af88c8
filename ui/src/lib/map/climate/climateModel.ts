// The climate lists of map/climate.txt as the pending edits leave them: each province's zone and winter key,
// the lists the file has, and the counts per key.
import type { TypedEdit } from '$lib/edits/typedEdit';

/** The two independent lists a province can be in. */
export type ClimateSlot = 'zone' | 'winter';

export const ZONE_KEYS = ['tropical', 'arid', 'arctic', 'impassable'] as const;
export const WINTER_KEYS = ['mild_winter', 'normal_winter', 'severe_winter'] as const;

export interface ProvinceZone {
	id: number;
	key: string;
}

/** The answer of `get_climate`. */
export interface ClimateLists {
	file: string;
	zones: ProvinceZone[];
	winters: ProvinceZone[];
	existingLists: string[];
}

export interface ClimateModel {
	file: string;
	zone: Map<number, string>;
	winter: Map<number, string>;
	existingLists: Set<string>;
}

/** The slot a list key belongs to; null for lists of neither (monsoons, equator data). */
export function slotOfKey(key: string): ClimateSlot | null {
	if ((ZONE_KEYS as readonly string[]).includes(key)) return 'zone';
	if ((WINTER_KEYS as readonly string[]).includes(key)) return 'winter';
	return null;
}

function isZoneList(value: unknown): value is ProvinceZone[] {
	return Array.isArray(value) && value.every((entry) => Number.isInteger(entry?.id) && typeof entry?.key === 'string');
}

/** The lists from a `get_climate` answer; null when it is not one. */
export function readClimateLists(answer: unknown): ClimateLists | null {
	if (typeof answer !== 'object' || answer === null) return null;
	const { file, zones, winters, existingLists } = answer as Record<string, unknown>;
	if (typeof file !== 'string' || !isZoneList(zones) || !isZoneList(winters)) return null;
	if (!Array.isArray(existingLists) || !existingLists.every((name) => typeof name === 'string')) return null;
	return { file, zones, winters, existingLists };
}

/** The province id of an edit's decimal text; null when it is not one. */
function parseId(text: string): number | null {
	return /^\d+$/.test(text) ? Number(text) : null;
}

/** The model of `lists` after the pending `edits`, applied in queue order. */
export function buildClimateModel(lists: ClimateLists, edits: readonly TypedEdit[]): ClimateModel {
	const model: ClimateModel = {
		file: lists.file,
		zone: new Map(lists.zones.map((entry) => [entry.id, entry.key])),
		winter: new Map(lists.winters.map((entry) => [entry.id, entry.key])),
		existingLists: new Set(lists.existingLists)
	};
	const slotMap = (path: readonly string[]) => {
		const slot = path.length === 1 ? slotOfKey(path[0]) : null;
		return slot === null ? null : { map: model[slot], key: path[0] };
	};
	const add = (path: readonly string[], text: string) => {
		const target = slotMap(path);
		const id = parseId(text);
		if (target !== null && id !== null) target.map.set(id, target.key);
	};
	const remove = (path: readonly string[], text: string) => {
		const target = slotMap(path);
		const id = parseId(text);
		if (target !== null && id !== null && target.map.get(id) === target.key) target.map.delete(id);
	};
	for (const edit of edits) {
		if (edit.kind === 'addId' && edit.file === model.file) add(edit.listPath, edit.id);
		else if (edit.kind === 'removeId' && edit.file === model.file) remove(edit.listPath, edit.id);
		else if (edit.kind === 'listMove') {
			if (edit.fromFile === model.file) remove(edit.fromPath, edit.id);
			if (edit.toFile === model.file) add(edit.toPath, edit.id);
		} else if (edit.kind === 'insertStatement' && edit.file === model.file && edit.blockPath.length === 0) {
			const at = edit.statement.indexOf('=');
			if (at > 0) model.existingLists.add(edit.statement.slice(0, at).trim());
		}
	}
	return model;
}

/** Key → the number of provinces having it in either slot. */
export function climateCounts(model: ClimateModel): Map<string, number> {
	const counts = new Map<string, number>();
	for (const slot of [model.zone, model.winter]) for (const key of slot.values()) counts.set(key, (counts.get(key) ?? 0) + 1);
	return counts;
}
