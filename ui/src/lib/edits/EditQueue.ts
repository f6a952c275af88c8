// The editor session's pending edits: undo steps (EditComposite) with their redo list, the one place that
// knows whether anything is unsaved and where views look up the values the user typed but has not saved.
// Records are plain objects held by identity and never copied into reactive state, so a bitmap edit of
// millions of pixels costs nothing to keep; reads are reactive through one subscriber on `version`.
import { ChangeSignal } from '$lib/kit/changeSignal';
import { samePath, statementKey, statementValue, type TypedEdit } from './typedEdit';

/** One undo step. */
export interface EditComposite {
	label: string;
	/** Applied in this order. */
	edits: TypedEdit[];
	/** A later step with the same key pushed right after this one replaces it. */
	coalesceKey?: string;
	/** The game date the edits were written into history at. */
	date?: string;
}

/** A pending top-level value; `value` null means a pending removal. */
export interface PendingField {
	value: string | null;
}

export class EditQueue {
	#undo: EditComposite[] = [];
	#redo: EditComposite[] = [];
	// Every read below is a dependency of the effect or template doing it.
	#signal = new ChangeSignal();

	/** Calls `listener` after every change; returns the unsubscribe function. */
	subscribe(listener: () => void): () => void {
		return this.#signal.subscribe(listener);
	}

	#changed(): void {
		this.#signal.notify();
	}

	get version(): number {
		return this.#signal.version;
	}

	get dirty(): boolean {
		this.#signal.track();
		return this.#undo.length > 0;
	}

	get canUndo(): boolean {
		this.#signal.track();
		return this.#undo.length > 0;
	}

	get canRedo(): boolean {
		this.#signal.track();
		return this.#redo.length > 0;
	}

	get undoLabel(): string | null {
		this.#signal.track();
		return this.#undo.at(-1)?.label ?? null;
	}

	get redoLabel(): string | null {
		this.#signal.track();
		return this.#redo.at(-1)?.label ?? null;
	}

	/** A copy of the undo list, oldest first. */
	get composites(): EditComposite[] {
		this.#signal.track();
		return [...this.#undo];
	}

	push(composite: EditComposite): void {
		const last = this.#undo.at(-1);
		// The new record holds the complete change, so the old one is replaced, not merged.
		if (composite.coalesceKey !== undefined && last?.coalesceKey === composite.coalesceKey) {
			this.#undo[this.#undo.length - 1] = composite;
		} else {
			this.#undo.push(composite);
		}
		this.#redo = [];
		this.#changed();
	}

	undo(): void {
		const record = this.#undo.pop();
		if (!record) return;
		this.#redo.push(record);
		this.#changed();
	}

	redo(): void {
		const record = this.#redo.pop();
		if (!record) return;
		this.#undo.push(record);
		this.#changed();
	}

	/** Removes every undo record the predicate accepts; returns how many. */
	removeWhere(predicate: (composite: EditComposite) => boolean): number {
		const kept = this.#undo.filter((composite) => !predicate(composite));
		const removed = this.#undo.length - kept.length;
		if (removed > 0) {
			this.#undo = kept;
			this.#redo = [];
			this.#changed();
		}
		return removed;
	}

	/** Undoes until `composite` and every later record are on the redo list. */
	undoToBefore(composite: EditComposite): void {
		const position = this.#undo.indexOf(composite);
		if (position < 0) return;
		while (this.#undo.length > position) this.undo();
	}

	/** Removes that one pending record; true when it was pending. */
	revertComposite(composite: EditComposite): boolean {
		return this.removeWhere((candidate) => candidate === composite) > 0;
	}

	clear(): void {
		this.#undo = [];
		this.#redo = [];
		this.#changed();
	}

	/** Every edit of every pending record, in order: what a save sends. */
	serialize(): TypedEdit[] {
		return this.serializeVisibleAt(() => true);
	}

	/** The same for the records whose date (possibly absent) the predicate accepts. */
	serializeVisibleAt(accepts: (date: string | undefined) => boolean): TypedEdit[] {
		this.#signal.track();
		// Views read the whole queue at every change; a plain loop is ten times as fast as flatMap on a long one.
		const edits: TypedEdit[] = [];
		for (const composite of this.#undo) {
			if (accepts(composite.date)) for (const edit of composite.edits) edits.push(edit);
		}
		return edits;
	}

	/** The newest pending edit the predicate accepts. */
	findLast(accepts: (edit: TypedEdit) => boolean): TypedEdit | undefined {
		this.#signal.track();
		for (let i = this.#undo.length - 1; i >= 0; i--) {
			const edits = this.#undo[i].edits;
			for (let j = edits.length - 1; j >= 0; j--) {
				if (accepts(edits[j])) return edits[j];
			}
		}
		return undefined;
	}

	pendingScalar(file: string, path: readonly string[]): string | undefined {
		const edit = this.findLast((e) => e.kind === 'setScalar' && e.file === file && samePath(e.path, path));
		return edit?.kind === 'setScalar' ? edit.value : undefined;
	}

	pendingBlockValue(file: string, path: readonly string[]): string | undefined {
		const edit = this.findLast((e) => e.kind === 'setBlock' && e.file === file && samePath(e.path, path));
		return edit?.kind === 'setBlock' ? edit.value : undefined;
	}

	/** The newest top-level pending value of `key`, or undefined when nothing about it is pending. */
	pendingField(file: string, key: string): PendingField | undefined {
		const edit = this.findLast((e) => {
			if (e.kind === 'setScalar') return e.file === file && samePath(e.path, [key]);
			if (e.kind === 'insertStatement') {
				return e.file === file && e.blockPath.length === 0 && statementKey(e.statement) === key;
			}
			if (e.kind === 'removeStatement') {
				return e.file === file && e.blockPath.length === 0 && e.key === key && e.value == null;
			}
			return false;
		});
		if (!edit) return undefined;
		if (edit.kind === 'setScalar') return { value: edit.value };
		if (edit.kind === 'insertStatement') return { value: statementValue(edit.statement) };
		return { value: null };
	}

	/** The values of a repeated top-level key: `base` with the pending additions and removals applied in order. */
	pendingList(file: string, key: string, base: readonly string[]): string[] {
		const list = [...base];
		for (const edit of this.serialize()) {
			if (edit.kind === 'insertStatement' && edit.file === file && edit.blockPath.length === 0 && statementKey(edit.statement) === key) {
				const value = statementValue(edit.statement);
				if (value !== '' && !list.includes(value)) list.push(value);
			} else if (
				edit.kind === 'removeStatement' &&
				edit.file === file &&
				edit.blockPath.length === 0 &&
				edit.key === key &&
				edit.value != null
			) {
				const at = list.indexOf(edit.value);
				if (at >= 0) list.splice(at, 1);
			}
		}
		return list;
	}

	pendingLocOverride(key: string): string | undefined {
		const edit = this.findLast((e) => e.kind === 'locOverride' && e.key === key);
		return edit?.kind === 'locOverride' ? edit.value : undefined;
	}

	pendingRulerName(tag: string): string | undefined {
		const edit = this.findLast((e) => e.kind === 'renameRuler' && e.tag === tag);
		return edit?.kind === 'renameRuler' ? edit.name : undefined;
	}
}

/**
 * The steps whose changes an answer read earlier does not hold yet: those saved after it was asked for
 * (`savedCount` of the session's saved steps were saved by then), then the queued ones.
 */
export function stepsNotLoaded(saved: readonly EditComposite[], savedCount: number, queued: readonly EditComposite[]): EditComposite[] {
	return [...saved.slice(savedCount), ...queued];
}
