// The provinces' political state at the view date as the core answers it, kept by id: which provinces may be
// painted (water and wasteland may not), into which history file a change goes, and whose occupation shows.
import type { Invoke } from '$lib/host';

export interface PoliticalRow {
	id: number;
	/** "history/provinces/…", also for a province without a history file yet. */
	file: string;
	owner: string | null;
	controller: string | null;
	cores: string[];
	water: boolean;
	wasteland: boolean;
	base_tax: number | null;
	base_production: number | null;
	base_manpower: number | null;
}

export type PoliticalRows = Map<number, PoliticalRow>;

/** Rejects with the command's message. */
export async function loadPoliticalRows(invoke: Invoke, installPath: string, modPath: string | null, date: string | null): Promise<PoliticalRows> {
	const rows = await invoke<PoliticalRow[]>('get_province_political', { installPath, modPath, date });
	return new Map(rows.map((row) => [row.id, row]));
}

/** Land the brushes and development shades apply to. */
export function isLand(row: PoliticalRow | undefined): boolean {
	return row !== undefined && !row.water && !row.wasteland;
}
