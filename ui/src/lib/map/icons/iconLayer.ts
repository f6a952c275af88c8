// The map's icon layer: the overlay items each mode that draws atlas icons builds from its mode data, the
// political rows and the pending edits.
import type { TypedEdit } from '$lib/edits/typedEdit';
import { DEV_FIELDS, developmentFromRow, pendingDevelopment, type DevelopmentValues } from '../development/devAirbrush';
import { historyProvinceId, readHistoryEdit } from '../modes/historyEdit';
import type { OverlayItem } from './iconOverlay';
import { baseKey, NO_VALUE, type ModeData } from '../modes/modeData';
import { isLand, type PoliticalRows } from '../modes/politicalRows';
import type { ProvinceStates } from '../modes/provinceStates';

/** The good that never shows an icon: provinces whose good is not known. */
const UNKNOWN_GOOD = 'unknown';

/** The overlay items of "trade_goods": each province's pending good, else its group's, by its frame. */
export function tradeGoodItems(data: ModeData, states: ProvinceStates, index: ReadonlyMap<string, number>): Map<number, OverlayItem> {
	const items = new Map<number, OverlayItem>();
	const add = (id: number, good: string | null) => {
		if (good === null) return;
		const key = baseKey(good);
		const frame = key === UNKNOWN_GOOD ? undefined : index.get(key);
		if (frame !== undefined) items.set(id, { iconIndex: frame });
	};
	for (let id = 0; id < data.values.length; id++) {
		if (states.has(id)) continue;
		const value = data.values[id];
		if (value !== NO_VALUE) add(id, data.groups[value]?.key ?? null);
	}
	for (const [id, state] of states) if (state.family === 'key') add(id, state.key);
	return items;
}

/** The atlas frames of the three development fields: the index's, else 0, 1 and 2. */
export function developmentFrames(index: ReadonlyMap<string, number>): number[] {
	return DEV_FIELDS.map((key, field) => index.get(key) ?? field);
}

/** The overlay items of "development": the three values of every land province that states any of them. */
export function developmentItems(rows: PoliticalRows | null, states: ProvinceStates, index: ReadonlyMap<string, number>): Map<number, OverlayItem> {
	const items = new Map<number, OverlayItem>();
	const statIcons = developmentFrames(index);
	const add = (id: number, development: DevelopmentValues) => {
		if (!development.present.some(Boolean)) return;
		items.set(id, { statBox: development.values.map(String), statIcons });
	};
	for (const [id, row] of rows ?? []) {
		if (!isLand(row)) continue;
		add(id, pendingDevelopment(states.get(id)) ?? developmentFromRow(row));
	}
	return items;
}

/** One province's trade facts as `get_trade_details` answers them. */
export interface TradeDetailsEntry {
	id: number;
	cot: number | null;
	coastal: boolean;
	modifiers: { key: string; name: string }[];
}

/** Province id → the centre-of-trade level its latest visible pending edit gives (0 when it removes it). */
export function pendingCentreOfTradeLevels(edits: readonly TypedEdit[]): Map<number, number> {
	const levels = new Map<number, number>();
	for (const edit of edits) {
		const read = readHistoryEdit(edit);
		const id = read && historyProvinceId(read.file);
		if (read === null || id === null) continue;
		for (const { key, value, remove } of read.mutations) {
			if (key !== 'center_of_trade') continue;
			const level = Number(value.trim());
			levels.set(id, remove || !Number.isFinite(level) ? 0 : level);
		}
	}
	return levels;
}

/**
 * The overlay items of "trade_nodes": the centre-of-trade icon by level and coast, badged when the province has
 * trade modifiers; the badge alone for modifiers without a centre of trade.
 */
export function tradeNodeItems(
	details: readonly TradeDetailsEntry[],
	pendingLevels: ReadonlyMap<number, number>,
	index: ReadonlyMap<string, number>
): Map<number, OverlayItem> {
	const items = new Map<number, OverlayItem>();
	const badge = index.get('trade_modifier');
	const byId = new Map(details.map((entry) => [entry.id, entry]));
	for (const id of new Set([...byId.keys(), ...pendingLevels.keys()])) {
		const entry = byId.get(id);
		const level = pendingLevels.get(id) ?? entry?.cot ?? 0;
		const icon = level >= 1 && level <= 3 ? index.get(`${entry?.coastal ? 'cot_coastal_' : 'cot_inland_'}${level}`) : undefined;
		const modifiers = (entry?.modifiers.length ?? 0) > 0;
		if (icon !== undefined) items.set(id, modifiers && badge !== undefined ? { iconIndex: icon, badgeIndex: badge } : { iconIndex: icon });
		else if (modifiers && badge !== undefined) items.set(id, { iconIndex: badge });
	}
	return items;
}
