// The editor's validation runs: the reports of the last run, whether one is running or has run, and the counts of
// the "Problems…" badge. Runs may overlap (a save during a run starts another): only the latest one's answer is
// taken, and the state reads running until the latest one has ended.
import type { Invoke } from '$lib/host';
import { LatestRequest } from '$lib/kit/latestAnswer.svelte';
import { severityCounts, type DomainReport } from '$lib/kit/validationIssue';

export interface IssueCounts {
	errors: number;
	warnings: number;
}

export function issueCounts(reports: readonly DomainReport[]): IssueCounts {
	const counts = severityCounts(...reports.map((report) => report.issues));
	return { errors: counts.error, warnings: counts.warning };
}

export class ValidationRuns {
	#invoke: Invoke;
	#onerror: (message: string) => void;
	#requests = new LatestRequest();
	#reports = $state.raw<DomainReport[]>([]);
	#running = $state(false);
	#hasRun = $state(false);
	#counts = $derived(issueCounts(this.#reports));

	/** `onerror` shows the message of a failed run where the editor shows its failures. */
	constructor(invoke: Invoke, onerror: (message: string) => void) {
		this.#invoke = invoke;
		this.#onerror = onerror;
	}

	/** Reactive, as are the getters below. */
	get reports(): DomainReport[] {
		return this.#reports;
	}
	get running(): boolean {
		return this.#running;
	}
	get hasRun(): boolean {
		return this.#hasRun;
	}
	get counts(): IssueCounts {
		return this.#counts;
	}

	/** One run over the project at `date`; a failure keeps the reports of the last run. Never rejects. */
	async run(installPath: string, modPath: string | null, date: string | null): Promise<void> {
		const ticket = this.#requests.begin();
		this.#running = true;
		try {
			const reports = await this.#invoke<DomainReport[]>('validate_all', { installPath, modPath, date });
			if (!this.#requests.isCurrent(ticket)) return;
			this.#reports = reports;
			this.#hasRun = true;
		} catch (error) {
			if (this.#requests.isCurrent(ticket)) this.#onerror(String(error));
		} finally {
			if (this.#requests.isCurrent(ticket)) this.#running = false;
		}
	}
}
