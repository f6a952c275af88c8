// The straits and canals of one map view: the rows as loaded, the working rows that follow the queue, their
// findings, the selected and hovered row, and the edits every change queues.
import type { EditQueue } from '$lib/edits/EditQueue';
import type { RowInput } from '$lib/edits/typedEdit';
import type { Invoke } from '$lib/editor/frameDeps';

export const ADJACENCY_FILE = 'map/adjacencies.csv';

/** A working row: `origin` is its index in the rows as loaded, null for a row added since. */
export type AdjacencyRow = RowInput & { origin: number | null };

export interface AdjacencyIssue {
	severity: 'error' | 'warning';
	message: string;
	/** The number of the row (its index in the working rows). */
	row: number;
}

/** The panel's field ids, which also key the coalescing of repeated changes. */
export type AdjacencyField =
	| 'adj-from'
	| 'adj-to'
	| 'adj-kind'
	| 'adj-through'
	| 'adj-sx'
	| 'adj-sy'
	| 'adj-tx'
	| 'adj-ty'
	| 'adj-comment';

export class AdjacencyModel {
	/** The selected row's number; null when none is selected. */
	selected = $state<number | null>(null);
	/** The row under the pointer on the map; null when none is. */
	hovered = $state<number | null>(null);

	constructor(
		readonly invoke: Invoke,
		readonly queue: EditQueue,
		readonly installPath: string,
		readonly modPath: () => string | null
	) {}

	/** The working rows: those of the last pending rewrite of the table, else the rows as loaded. */
	get rows(): readonly AdjacencyRow[] {
		throw new Error('not built yet');
	}

	get waterIds(): ReadonlySet<number> {
		throw new Error('not built yet');
	}

	/** Whether the rows have been loaded once in this map view. */
	get loaded(): boolean {
		throw new Error('not built yet');
	}

	get findings(): readonly AdjacencyIssue[] {
		throw new Error('not built yet');
	}

	/** On a switch to the provinces mode: loads the rows the first time, then runs the checks. */
	enterProvinces(): Promise<void> {
		throw new Error('not built yet');
	}

	/** After a successful save into `folder`: reloads the rows when they were loaded, clears the selection. */
	reloadAfterSave(_folder: string): void {
		throw new Error('not built yet');
	}

	/** Appends a row and selects it. */
	add(_row: Omit<AdjacencyRow, 'origin'>): void {
		throw new Error('not built yet');
	}

	/** One field change of the selected row (`row` without its origin, which is kept). */
	change(_row: RowInput, _field: AdjacencyField): void {
		throw new Error('not built yet');
	}

	/** Deletes the selected row and clears the selection. */
	removeSelected(): void {
		throw new Error('not built yet');
	}
}
