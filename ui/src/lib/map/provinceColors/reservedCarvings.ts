// The ids and colours of the provinces carved but not saved yet, read back from their pending definition rows,
// so that the next carving takes neither: the core chooses both against the files on disk only.
import type { Rgb, TypedEdit } from '$lib/edits/typedEdit';

export const DEFINITION_TABLE = 'map/definition.csv';

/** A carving's id and colour, as `add_province_scaffold` takes them in `reserved`. */
export interface ReservedProvince {
	id: number;
	color: Rgb;
}

/** A definition row as the carving writes it: "{id};{r};{g};{b};{name};x". */
const ROW = /^(\d+);(\d+);(\d+);(\d+);/;

/**
 * Every row appended to map/definition.csv by the pending edits, in order. An undone carving is off the list
 * of pending edits, so its id and colour are free again.
 */
export function reservedCarvings(edits: readonly TypedEdit[]): ReservedProvince[] {
	const reserved: ReservedProvince[] = [];
	for (const edit of edits) {
		if (edit.kind !== 'appendText' || edit.file !== DEFINITION_TABLE) continue;
		for (const line of edit.text.split('\n')) {
			const row = ROW.exec(line.trim());
			if (!row) continue;
			const [id, r, g, b] = row.slice(1).map(Number);
			if (r > 255 || g > 255 || b > 255) continue;
			reserved.push({ id, color: [r, g, b] });
		}
	}
	return reserved;
}
