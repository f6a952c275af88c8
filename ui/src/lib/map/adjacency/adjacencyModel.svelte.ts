// The straits and canals of one map view: the rows as loaded, the working rows that follow the queue, their
// findings, the selected and hovered row, the armed adjacency tool, and the edits every change queues.
import type { EditComposite, EditQueue } from '$lib/edits/EditQueue';
import type { CsvRewrite, RowInput, TypedEdit } from '$lib/edits/typedEdit';
import type { Invoke } from '$lib/host';
import { LatestRequest } from '$lib/kit/latestAnswer.svelte';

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

/** The map tools of the adjacencies: adding a strait, and picking a field of a row from the map. */
export type AdjacencyTool = 'adj_add' | 'adj_pick_from' | 'adj_pick_to' | 'adj_pick_through';

type PickTool = Exclude<AdjacencyTool, 'adj_add'>;

const PICKED: Record<PickTool, { member: 'from' | 'to' | 'through'; field: AdjacencyField }> = {
	adj_pick_from: { member: 'from', field: 'adj-from' },
	adj_pick_to: { member: 'to', field: 'adj-to' },
	adj_pick_through: { member: 'through', field: 'adj-through' }
};

interface AdjacencyList {
	rows: RowInput[];
	waterIds: number[];
}

function isAdjacencyRewrite(edit: TypedEdit): edit is CsvRewrite {
	return edit.kind === 'csvRewrite' && edit.file === ADJACENCY_FILE;
}

function numbered(rows: readonly RowInput[]): AdjacencyRow[] {
	return rows.map((row, index) => ({ ...row, origin: index }));
}

export class AdjacencyModel {
	/** The selected row's number; null when none is selected. */
	selected = $state<number | null>(null);
	/** The row under the pointer on the map; null when none is. */
	hovered = $state<number | null>(null);
	/** The armed adjacency tool; null when none is. */
	armed = $state<AdjacencyTool | null>(null);
	/** The province the add tool took on its first click; null before it. */
	first = $state<number | null>(null);

	#asLoaded = $state.raw<AdjacencyRow[]>([]);
	#water = $state.raw<ReadonlySet<number>>(new Set());
	#loaded = $state(false);
	#onMap = $state(false);
	#findings = $state.raw<AdjacencyIssue[]>([]);
	// A newer mode switch drops the answer of an older load; only the newest check replaces the findings.
	#switches = new LatestRequest();
	#checks = new LatestRequest();
	#working: { version: number; asLoaded: AdjacencyRow[]; rows: AdjacencyRow[] } | null = null;

	constructor(
		readonly invoke: Invoke,
		readonly queue: EditQueue,
		readonly installPath: () => string,
		readonly modPath: () => string | null
	) {}

	/** The working rows: those of the last pending rewrite of the table, else the rows as loaded. Reactive. */
	get rows(): readonly AdjacencyRow[] {
		const version = this.queue.version;
		const asLoaded = this.#asLoaded;
		if (this.#working?.version !== version || this.#working.asLoaded !== asLoaded) {
			const pending = this.queue.findLast(isAdjacencyRewrite) as CsvRewrite | undefined;
			const rows = pending ? pending.rows.map((row) => ({ ...row, origin: row.origin ?? null })) : asLoaded;
			this.#working = { version, asLoaded, rows };
		}
		return this.#working.rows;
	}

	get waterIds(): ReadonlySet<number> {
		return this.#water;
	}

	/** Whether the rows have been loaded once in this map view. */
	get loaded(): boolean {
		return this.#loaded;
	}

	get findings(): readonly AdjacencyIssue[] {
		return this.#findings;
	}

	/** Whether the map shows the provinces mode, where the rows are drawn and the tools work. */
	get onMap(): boolean {
		return this.#onMap;
	}

	/** On a switch to the provinces mode: loads the rows the first time, then runs the checks. */
	async enterProvinces(): Promise<void> {
		const my = this.#switches.begin();
		this.#onMap = true;
		if (this.#loaded) return this.#check(this.modPath());
		let answer: AdjacencyList;
		try {
			answer = await this.#load(this.modPath());
		} catch (error) {
			console.error('get_adjacencies failed', error);
			return;
		}
		if (!this.#switches.isCurrent(my)) return;
		this.#store(answer);
		await this.#check(this.modPath());
	}

	/**
	 * A switch to another mode: an unanswered load of the provinces mode is dropped, and the selection goes with
	 * the mode whose tools made it (its floating panel would come back stale otherwise).
	 */
	leaveProvinces(): void {
		this.#switches.supersede();
		this.#onMap = false;
		this.armed = null;
		this.first = null;
		this.hovered = null;
		this.selected = null;
	}

	/** After a successful save into `folder`: reloads the rows when they were loaded, clears the selection. */
	async reloadAfterSave(folder: string): Promise<void> {
		if (!this.#loaded) return;
		let answer: AdjacencyList;
		try {
			answer = await this.#load(folder);
		} catch {
			return;
		}
		this.#store(answer);
		this.selected = null;
		await this.#check(folder);
	}

	/** Appends a row and selects it. */
	add(row: Omit<AdjacencyRow, 'origin'>): void {
		const rows = [...this.rows, { ...row, origin: null }];
		this.#queue({ label: `Add ${row.kind} adjacency ${row.from}↔${row.to}`, edits: [] }, rows);
		this.selected = rows.length - 1;
	}

	/** One field change of row `index` (`row` without its origin, which is kept). */
	change(index: number, row: RowInput, field: AdjacencyField): void {
		const current = this.rows;
		if (index < 0 || index >= current.length) return;
		const rows = current.map((old, at) => (at === index ? { ...row, origin: old.origin } : old));
		this.#queue({ label: `Edit adjacency ${row.from}↔${row.to}`, edits: [], coalesceKey: `adj:${index}:${field}` }, rows);
	}

	/** Deletes row `index`; the selection is cleared. */
	remove(index: number): void {
		const current = this.rows;
		const gone = current[index];
		if (gone === undefined) return;
		this.selected = null;
		this.#queue({ label: `Delete adjacency ${gone.from}↔${gone.to}`, edits: [] }, current.filter((_, at) => at !== index));
	}

	/** Selects a row (null clears) and disarms a pick tool aimed at another row. */
	select(index: number | null): void {
		if (index !== this.selected && this.armed !== null && this.armed !== 'adj_add') this.arm(null);
		this.selected = index;
	}

	/**
	 * Arms `tool` (null disarms); a pick tool works on row `index`, which becomes the selected row. Tools are
	 * armed only while the map shows the provinces mode.
	 */
	arm(tool: AdjacencyTool | null, index: number | null = null): void {
		this.first = null;
		if (tool !== null && !this.#onMap) return;
		if (tool !== null && tool !== 'adj_add') {
			if (index === null || this.rows[index] === undefined) return;
			this.selected = index;
		}
		this.armed = tool;
	}

	/** Esc: true when a tool was armed (it is then disarmed). */
	cancelTool(): boolean {
		if (this.armed === null) return false;
		this.arm(null);
		return true;
	}

	/**
	 * A click on province `province` (65535 or less than 0 for none) while a tool is armed; `through` gives the
	 * blocking water province of a new row. True when an armed tool took the click.
	 */
	clickProvince(province: number | null, through: (from: number, to: number) => number): boolean {
		const tool = this.armed;
		if (tool === null) return false;
		if (province === null) return true;
		if (tool === 'adj_add') {
			if (this.first === null) this.first = province;
			else if (province !== this.first) {
				const from = this.first;
				this.arm(null);
				this.add({
					from,
					to: province,
					kind: 'sea',
					through: through(from, province),
					startX: -1,
					startY: -1,
					stopX: -1,
					stopY: -1,
					comment: ''
				});
			}
			return true;
		}
		const index = this.selected;
		const row = index === null ? undefined : this.rows[index];
		this.arm(null);
		if (row === undefined || index === null) return true;
		const { member, field } = PICKED[tool];
		this.change(index, { ...row, [member]: province }, field);
		return true;
	}

	#load(modPath: string | null): Promise<AdjacencyList> {
		return this.invoke<AdjacencyList>('get_adjacencies', { installPath: this.installPath(), modPath });
	}

	#store(answer: AdjacencyList): void {
		this.#asLoaded = numbered(answer.rows ?? []);
		this.#water = new Set(answer.waterIds ?? []);
		this.#loaded = true;
	}

	#queue(composite: EditComposite, rows: AdjacencyRow[]): void {
		const edit: CsvRewrite = { kind: 'csvRewrite', file: ADJACENCY_FILE, rows: rows.map((row) => ({ ...row })) };
		this.queue.push({ ...composite, edits: [edit] });
		void this.#check(this.modPath());
	}

	async #check(modPath: string | null): Promise<void> {
		const my = this.#checks.begin();
		try {
			const findings = await this.invoke<AdjacencyIssue[]>('validate_adjacencies', {
				installPath: this.installPath(),
				modPath,
				rows: this.rows.map((row) => ({ ...row }))
			});
			if (this.#checks.isCurrent(my)) this.#findings = findings;
		} catch (error) {
			console.error('validate_adjacencies failed', error);
		}
	}
}
