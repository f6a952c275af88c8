// Which of the map's tool rows the canvas mounts for a mode, and what a row's after-save is given: the canvas reads
// its tools only through these, so that it names none of them.
import type { Rgb } from '$lib/edits/typedEdit';
import type { ModeData } from '../modes/modeData';
import { modeRecord } from '../modes/modeTable';
import type { MapSaved, MapToolRow, MapTools } from '../surface/mapTool';

/** The tool the row of `mode` names; null for a mode without one. */
export function toolOf(tools: MapTools, mode: string): MapToolRow | null {
	const name = modeRecord(mode).tools;
	return name === null ? null : tools.byName[name];
}

/** What the canvas mounts while `mode` shows: its icon layer (when its row names icons) under its tool. */
export function shownTools(tools: MapTools, mode: string): MapToolRow[] {
	const tool = toolOf(tools, mode);
	return [...(modeRecord(mode).icons === null ? [] : [tools.icons]), ...(tool ? [tool] : [])];
}

/** Every row once, for what each does as any mode shows and after a save. */
export function everyTool(tools: MapTools): MapToolRow[] {
	return [...new Set([tools.icons, ...Object.values(tools.byName)])];
}

/** The canvas as a row's after-save sees it. */
export interface SavedCanvas {
	/** The mode data the save found is still the one shown (no later load took its place). */
	current(): boolean;
	/** The shown mode, its data and group index; null data while none is shown or it has no layer to paint. */
	shown(): { mode: string; data: ModeData | null; groupIndex: Map<string, number> };
	/** Paints the colours as loaded. */
	commit(colors: Map<number, Rgb>): void;
	/** Tells the tools. */
	changed(): void;
}

/** What `row`'s after-save is given: colours it adopts paint the data the save found, while the row's mode shows. */
export function savedFor(tools: MapTools, row: MapToolRow, place: Omit<MapSaved, 'adoptColors'>, canvas: SavedCanvas): MapSaved {
	return {
		...place,
		adoptColors(colorsOf) {
			const { mode, data, groupIndex } = canvas.shown();
			if (!canvas.current() || data === null || toolOf(tools, mode) !== row) return;
			const colors = colorsOf(mode, data, groupIndex);
			if (colors.size > 0) canvas.commit(colors);
			canvas.changed();
		}
	};
}
