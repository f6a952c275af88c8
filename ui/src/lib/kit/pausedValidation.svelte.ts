// One check of a view run again while the queue changes: at most once per pause of 300 ms, the answers of runs
// started before the latest dropped, so a burst of edits costs one run and an old answer never replaces a new one.
import type { Invoke } from '$lib/host';
import { LatestRequest } from './latestAnswer.svelte';
import type { Issue } from './validationIssue';

export const VALIDATION_PAUSE_MS = 300;

export interface ValidationArgs {
	domain: string;
	installPath: string;
	modPath: string | null;
	date: string | null;
}

export class PausedValidation {
	/** The latest run's findings; empty before the first and after a failed run. */
	issues = $state.raw<Issue[]>([]);
	readonly #invoke: Invoke;
	readonly #requests = new LatestRequest();
	#timer: ReturnType<typeof setTimeout> | null = null;

	constructor(invoke: Invoke) {
		this.#invoke = invoke;
	}

	/** Runs the check once the calls to this have paused for 300 ms. */
	schedule(args: ValidationArgs): void {
		this.#requests.supersede();
		if (this.#timer !== null) clearTimeout(this.#timer);
		this.#timer = setTimeout(() => {
			this.#timer = null;
			void this.#run(args);
		}, VALIDATION_PAUSE_MS);
	}

	async #run(args: ValidationArgs): Promise<void> {
		const ticket = this.#requests.begin();
		let issues: Issue[];
		try {
			const answer = await this.#invoke<unknown>('validate', { ...args });
			issues = Array.isArray(answer) ? (answer as Issue[]) : [];
		} catch {
			issues = [];
		}
		if (this.#requests.isCurrent(ticket)) this.issues = issues;
	}

	/** Stops a waiting run and drops the answer of a running one. */
	dispose(): void {
		if (this.#timer !== null) clearTimeout(this.#timer);
		this.#timer = null;
		this.#requests.supersede();
	}
}
