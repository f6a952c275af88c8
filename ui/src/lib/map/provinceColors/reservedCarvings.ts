// The ids and colours of the provinces carved but not saved yet, read back from their pending edits,
// so that the next carving takes neither: the core chooses both against the files on disk only.
import type { Rgb, TypedEdit } from '$lib/edits/typedEdit';

export const DEFINITION_TABLE = 'map/definition.csv';
const MAP_DEFAULTS = 'map/default.map';

/** A carving's id and colour, as `add_province_scaffold` takes them in `reserved`. */
export interface ReservedProvince {
	id: number;
	color: Rgb;
}

/** A definition row as the carving writes it: "{id};{r};{g};{b};{name};x". */
const ROW = /^(\d+);(\d+);(\d+);(\d+);/;

/**
 * Every row appended to map/definition.csv by the pending edits, in order, and every carving that took a
 * reserve row of the table (a row at or above max_provinces) as it stands: such a carving appends no row but
 * raises max_provinces to its id + 1 right after painting its pixels in the row's colour. An undone carving is
 * off the list of pending edits, so its id and colour are free again.
 */
export function reservedCarvings(edits: readonly TypedEdit[]): ReservedProvince[] {
	const reserved: ReservedProvince[] = [];
	let previous: TypedEdit | undefined;
	for (const edit of edits) {
		const painted = previous?.kind === 'provinceBmp' && previous.ops.length === 1 && previous.ops[0].op === 'paint' ? previous.ops[0].color : null;
		previous = edit;
		if (edit.kind === 'setScalar' && edit.file === MAP_DEFAULTS && edit.path.length === 1 && edit.path[0] === 'max_provinces') {
			const id = Number(edit.value) - 1;
			if (painted !== null && Number.isInteger(id) && id >= 0) reserved.push({ id, color: painted });
			continue;
		}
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
