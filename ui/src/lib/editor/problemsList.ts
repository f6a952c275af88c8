// What the Problems window lists: the counts of its chips, the sections of the reports under the severity filters
// with their readable heads, and the one line its body reads when no section is left.
import { byRank, severityCounts, type DomainReport, type Issue, type Severity, type SeverityCounts } from '$lib/kit/validationIssue';

export type SeverityFilters = Record<Severity, boolean>;

export const ALL_SEVERITIES_ON: Readonly<SeverityFilters> = { error: true, warning: true, info: true };

export interface ProblemsSection {
	domain: string;
	/** The domain name made readable: "trade_nodes" reads "Trade Nodes". */
	head: string;
	issues: Issue[];
}

export interface ProblemsList {
	/** Over every report, whatever the filters. */
	counts: SeverityCounts;
	/** The reports in the order received, each with the issues its filters let through; empty ones are dropped. */
	sections: ProblemsSection[];
	/** The body's line while no section is left. */
	emptyText: string;
}

export function domainHead(domain: string): string {
	return domain
		.split('_')
		.map((part) => part.charAt(0).toUpperCase() + part.slice(1))
		.join(' ');
}

function emptyText(running: boolean, hasRun: boolean, counts: SeverityCounts): string {
	if (running) return 'Running validation…';
	if (hasRun) {
		return counts.error + counts.warning + counts.info > 0 ? 'No issues match the active filters.' : '✓ No problems found across all domains.';
	}
	return 'Press “Re-run” to validate the project across every domain.';
}

export function problemsList(reports: readonly DomainReport[], filters: SeverityFilters, running: boolean, hasRun: boolean): ProblemsList {
	const counts = severityCounts(...reports.map((report) => report.issues));
	const sections: ProblemsSection[] = [];
	for (const report of reports) {
		const issues = byRank(report.issues.filter((issue) => filters[issue.severity] === true));
		if (issues.length > 0) sections.push({ domain: report.domain, head: domainHead(report.domain), issues });
	}
	return { counts, sections, emptyText: emptyText(running, hasRun, counts) };
}

export interface DrawnSection {
	section: ProblemsSection;
	/** The first of its issues, as many as the budget left for it. */
	rows: Issue[];
}

/** The sections with their first `budget` rows in all, in order: the sections past the budget are left out. */
export function drawnRows(sections: readonly ProblemsSection[], budget: number): DrawnSection[] {
	const drawn: DrawnSection[] = [];
	let left = budget;
	for (const section of sections) {
		if (left <= 0) break;
		drawn.push({ section, rows: left >= section.issues.length ? section.issues : section.issues.slice(0, left) });
		left -= section.issues.length;
	}
	return drawn;
}

/** How many rows all sections hold. */
export function rowCount(sections: readonly ProblemsSection[]): number {
	return sections.reduce((sum, section) => sum + section.issues.length, 0);
}

export interface SeverityRun {
	severity: Severity;
	/** The run's rows in order, cut into pieces of at most the size asked. */
	chunks: Issue[][];
}

/**
 * Rows in rank order cut where the severity changes, each run in chunks of at most `size` rows: a chip hides a
 * whole run, and a chunk out of sight is neither styled nor laid out, so showing thousands of rows again costs
 * about what the few in sight cost.
 */
export function severityRuns(rows: readonly Issue[], size: number): SeverityRun[] {
	const runs: SeverityRun[] = [];
	for (const row of rows) {
		let run = runs.at(-1);
		if (run?.severity !== row.severity) runs.push((run = { severity: row.severity, chunks: [] }));
		const chunk = run.chunks.at(-1);
		if (chunk && chunk.length < size) chunk.push(row);
		else run.chunks.push([row]);
	}
	return runs;
}
