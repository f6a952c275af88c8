// The map's arm → click → name state machine of the tools that make a new thing at a province (a country, an
// area or region, a carved province): one machine, so every create tool arms, refuses, names and cancels alike.
import { ChangeSignal } from '$lib/kit/changeSignal';

export type CreateFlowPhase = 'idle' | 'awaiting-click' | 'naming' | 'done' | 'cancelled';

/** What was clicked, and where on the canvas (CSS pixels) the name field opens. */
export interface CreateFlowTarget<T> {
	item: T;
	x: number;
	y: number;
}

export interface CreateEntityFlowOptions<T, A> {
	/** The tool bar id of the tool that arms the flow. */
	tool: string;
	/** The name the field holds when it opens; an accepted empty text takes it. */
	defaultName: string;
	/** The arguments of the creation from the clicked item and the accepted name. */
	args: (item: T, name: string) => A;
}

export class CreateEntityFlow<T, A> {
	readonly tool: string;
	readonly defaultName: string;
	readonly changed = new ChangeSignal();
	readonly #args: (item: T, name: string) => A;
	#phase: CreateFlowPhase = 'idle';
	#target: CreateFlowTarget<T> | null = null;
	#refusals = 0;

	constructor(options: CreateEntityFlowOptions<T, A>) {
		this.tool = options.tool;
		this.defaultName = options.defaultName;
		this.#args = options.args;
	}

	get phase(): CreateFlowPhase {
		return this.#phase;
	}

	/** The clicked item while its name is asked for. */
	get target(): CreateFlowTarget<T> | null {
		return this.#phase === 'naming' ? this.#target : null;
	}

	/** Waiting for the click or for the name: the tool shows as armed. */
	get armed(): boolean {
		return this.#phase === 'awaiting-click' || this.#phase === 'naming';
	}

	/** Rises with every refused click: the hint shakes when it changes. */
	get refusals(): number {
		return this.#refusals;
	}

	/** Resets the flow and waits for the click. */
	arm(): void {
		this.#target = null;
		this.#phase = 'awaiting-click';
		this.changed.notify();
	}

	/**
	 * A click while waiting for one: an item (null for one the tool refuses) moves the flow on to naming; false
	 * when the flow was not waiting or the item was refused.
	 */
	click(item: T | null, x: number, y: number): boolean {
		if (this.#phase !== 'awaiting-click') return false;
		if (item === null) {
			this.#refusals++;
			this.changed.notify();
			return false;
		}
		this.#target = { item, x, y };
		this.#phase = 'naming';
		this.changed.notify();
		return true;
	}

	/** The name accepted as typed (an empty text is the default name): the creation's arguments; null when no name was asked for. */
	accept(text: string): A | null {
		const target = this.target;
		if (target === null) return null;
		this.#phase = 'done';
		this.changed.notify();
		return this.#args(target.item, text === '' ? this.defaultName : text);
	}

	/** Escape, the hint's or the field's cancel: true when the flow was armed. */
	cancel(): boolean {
		if (!this.armed) return false;
		this.#phase = 'cancelled';
		this.changed.notify();
		return true;
	}

	/** Back to idle, whatever the phase. */
	reset(): void {
		if (this.#phase === 'idle' && this.#target === null) return;
		this.#phase = 'idle';
		this.#target = null;
		this.changed.notify();
	}
}

export function createEntityFlow<T, A>(options: CreateEntityFlowOptions<T, A>): CreateEntityFlow<T, A> {
	return new CreateEntityFlow(options);
}
