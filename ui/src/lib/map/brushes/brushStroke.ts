// One brush stroke from press to release: each province the brush passes over handled once, and the one undo
// step the stroke's edits make.
import type { EditComposite } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';

/** A tool's rule for one province: its edits and new state, or null when the province does not change. */
export type StrokeRule<S> = (id: number) => { edits: TypedEdit[]; state: S } | null;

export class BrushStroke<S> {
	/** Fixed when the stroke starts. */
	readonly label: string;
	/** Province id → its state after this stroke, for the provinces it changed: the repaint shows these. */
	readonly states = new Map<number, S>();
	readonly #rule: StrokeRule<S>;
	readonly #visited = new Set<number>();
	readonly #edits: TypedEdit[] = [];

	constructor(label: string, rule: StrokeRule<S>) {
		this.label = label;
		this.#rule = rule;
	}

	/** Applies the rule to every province of the disc not handled yet; true when any of them changed. */
	handleDisc(ids: Iterable<number>): boolean {
		let changed = false;
		for (const id of ids) {
			if (this.#visited.has(id)) continue;
			this.#visited.add(id);
			const change = this.#rule(id);
			if (change === null) continue;
			this.#edits.push(...change.edits);
			this.states.set(id, change.state);
			changed = true;
		}
		return changed;
	}

	/** The step to push (through the date routing); null when the stroke changed nothing. */
	end(): EditComposite | null {
		return this.#edits.length === 0 ? null : { label: this.label, edits: [...this.#edits] };
	}
}
