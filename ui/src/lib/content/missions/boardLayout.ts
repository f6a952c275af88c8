// Where the board draws its series: five slot columns, each mission on the row its position asks for or the
// next free one below it, the requirement arrows between the missions and the requirements found nowhere on it.
import type { ListedSeries, Mission } from './missionRecords';

export const SLOT_COLUMNS = 5;

export interface PlacedMission {
	seriesIndex: number;
	missionIndex: number;
	mission: Mission;
	/** 1 to 5. */
	column: number;
	/** From 1. */
	row: number;
}

export interface PlacedHeader {
	seriesIndex: number;
	column: number;
	/** The row of the series' first mission (its header stands above it); the next free row without missions. */
	row: number;
}

export interface BoardArrow {
	from: PlacedMission;
	to: PlacedMission;
	/** Between columns. */
	dashed: boolean;
}

export interface BoardLayout {
	missions: PlacedMission[];
	headers: PlacedHeader[];
	arrows: BoardArrow[];
	/** Per mission (series index, mission index) the keys it requires that no mission on the board has. */
	external: Map<string, string[]>;
	/** The lowest row drawn, at least 1. */
	rows: number;
}

/** A series' column: its slot rounded into 1..5, 1 without a slot. */
export function slotColumn(slot: number | null): number {
	if (slot === null || !Number.isFinite(slot)) return 1;
	return Math.min(SLOT_COLUMNS, Math.max(1, Math.round(slot)));
}

/** The board's measures in pixels: cards, the gaps between them (the one above a row holds a series' header). */
export const BOARD_GEOMETRY = { cardW: 168, cardH: 64, gapX: 28, gapY: 30, pad: 12 } as const;

/** The left edge of a column. */
export function columnLeft(column: number): number {
	const { pad, cardW, gapX } = BOARD_GEOMETRY;
	return pad + (column - 1) * (cardW + gapX);
}

/** The top edge of a row's cards. */
export function rowTop(row: number): number {
	const { pad, gapY, cardH } = BOARD_GEOMETRY;
	return pad + gapY + (row - 1) * (cardH + gapY);
}

/** The row a card drawn on `row` lands on when dropped `dy` pixels lower (higher when negative): the nearest. */
export function dropRow(row: number, dy: number): number {
	const { cardH, gapY } = BOARD_GEOMETRY;
	return row + Math.round(dy / (cardH + gapY));
}

export const placeKey = (seriesIndex: number, missionIndex: number) => `${seriesIndex}:${missionIndex}`;

export function layoutBoard(series: readonly ListedSeries[]): BoardLayout {
	const used = Array.from({ length: SLOT_COLUMNS + 1 }, () => new Set<number>());
	const missions: PlacedMission[] = [];
	const headers: PlacedHeader[] = [];
	series.forEach((one, seriesIndex) => {
		const column = slotColumn(one.slot);
		const taken = used[column];
		let previous = 0;
		one.missions.forEach((mission, missionIndex) => {
			let row = mission.position !== null ? Math.max(1, Math.round(mission.position)) : previous + 1;
			while (taken.has(row)) row++;
			taken.add(row);
			previous = row;
			missions.push({ seriesIndex, missionIndex, mission, column, row });
		});
		const first = missions.find((placed) => placed.seriesIndex === seriesIndex);
		let row = first?.row ?? 1;
		if (!first) {
			while (taken.has(row)) row++;
			taken.add(row);
		}
		headers.push({ seriesIndex, column, row });
	});

	const byKey = new Map<string, PlacedMission>();
	for (const placed of missions) if (!byKey.has(placed.mission.key)) byKey.set(placed.mission.key, placed);
	const arrows: BoardArrow[] = [];
	const external = new Map<string, string[]>();
	for (const to of missions) {
		for (const id of to.mission.requiredMissions) {
			const from = byKey.get(id);
			if (from) arrows.push({ from, to, dashed: from.column !== to.column });
			else {
				const key = placeKey(to.seriesIndex, to.missionIndex);
				external.set(key, [...(external.get(key) ?? []), id]);
			}
		}
	}
	const rows = Math.max(1, ...missions.map((placed) => placed.row), ...headers.map((header) => header.row));
	return { missions, headers, arrows, external, rows };
}
