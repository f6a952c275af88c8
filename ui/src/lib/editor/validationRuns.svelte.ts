// The editor's validation runs: the reports of the last run, whether one is running or has run, the message
// of a failed run (shown in the Problems view, where the run was asked for) and the counts of the "Problems…"
// badge.
import { commandMessage, type Invoke } from '$lib/host';
import type { Issue } from '$lib/kit/validationIssue';

export interface DomainReport {
	domain: string;
	issues: Issue[];
}

export interface IssueCounts {
	errors: number;
	warnings: number;
}

export function issueCounts(reports: readonly DomainReport[]): IssueCounts {
	let errors = 0;
	let warnings = 0;
	for (const report of reports) {
		for (const issue of report.issues) {
			if (issue.severity === 'error') errors++;
			else if (issue.severity === 'warning') warnings++;
		}
	}
	return { errors, warnings };
}

export class ValidationRuns {
	#invoke: Invoke;
	#reports = $state<DomainReport[]>([]);
	#running = $state(false);
	#hasRun = $state(false);
	#error = $state('');
	#counts = $derived(issueCounts(this.#reports));

	constructor(invoke: Invoke) {
		this.#invoke = invoke;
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
	/** The message of the last run when it failed; empty while one runs and after one succeeded. */
	get error(): string {
		return this.#error;
	}

	/** One run over the project at `date`; a failure keeps the reports of the last run. Never rejects. */
	async run(installPath: string, modPath: string | null, date: string | null): Promise<void> {
		this.#running = true;
		this.#error = '';
		try {
			this.#reports = await this.#invoke<DomainReport[]>('validate_all', { installPath, modPath, date });
			this.#hasRun = true;
		} catch (error) {
			this.#error = commandMessage(error, 'Validation');
		}
		this.#running = false;
	}
}
