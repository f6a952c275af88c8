// The map's province pick: a view arms it, the map shows its hint while armed and hands the next clicked
// province back to the view that armed it, and to no other.

/** One view's side of the pick. */
export interface ViewPick {
	/** The province picked for this view and not taken yet; null while there is none. */
	readonly request: number | null;
	/** Arms the pick for this view; a pick armed for another view before is taken over. */
	arm(): void;
	/** This view has taken its picked province. */
	consume(): void;
}

export class ProvincePick {
	#armedBy = $state<number | null>(null);
	#picked = $state.raw<{ owner: number; id: number } | null>(null);
	#owners = 0;

	/** A side of the pick for one more view. */
	forView(): ViewPick {
		const owner = ++this.#owners;
		const request = () => (this.#picked !== null && this.#picked.owner === owner ? this.#picked.id : null);
		return {
			get request() {
				return request();
			},
			arm: () => {
				this.#armedBy = owner;
				this.#picked = null;
			},
			consume: () => {
				if (this.#picked?.owner === owner) this.#picked = null;
			}
		};
	}

	get armed(): boolean {
		return this.#armedBy !== null;
	}

	/** The clicked province goes to the view that armed the pick, which disarms it. */
	pick(id: number): void {
		if (this.#armedBy === null) return;
		this.#picked = { owner: this.#armedBy, id };
		this.#armedBy = null;
	}

	/** Disarms; true when the pick was armed. */
	cancel(): boolean {
		if (this.#armedBy === null) return false;
		this.#armedBy = null;
		return true;
	}
}
