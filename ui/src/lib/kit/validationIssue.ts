// The records of the project's checks as `validate` and `validate_all` answer them, and how every list of findings
// presents a severity: its rank, its glyph, its word.

export type Severity = 'error' | 'warning' | 'info';

/** The kinds of place a finding can lead to; the core may add more, which nothing opens. */
export type IssueJumpKind = 'province' | 'country' | 'area' | 'node' | 'file' | 'colonial_region' | 'trade_company';

/** Where a finding's jump leads: the kind of thing and its id (a number for a province, text for the rest). */
export interface IssueJump {
	kind: IssueJumpKind | (string & {});
	id: string | number;
}

export interface Issue {
	severity: Severity;
	message: string;
	jump: IssueJump | null;
}

/** One check's findings, under the check's domain name ("trade_nodes"). */
export interface DomainReport {
	domain: string;
	issues: Issue[];
}

/** The severities in rank order: errors first. */
export const SEVERITIES: readonly Severity[] = ['error', 'warning', 'info'];

export const SEVERITY_GLYPH: Record<Severity, string> = { error: '✕', warning: '!', info: 'i' };

/** The issues of a `validate` answer; anything else is none. */
export function issueList(answer: unknown): Issue[] {
	return Array.isArray(answer) ? answer.filter((issue): issue is Issue => typeof issue?.message === 'string') : [];
}

const RANK: Record<Severity, number> = { error: 0, warning: 1, info: 2 };

/** The issues by rank; a stable sort, so one severity's issues keep the order the check gave them. */
export function byRank(issues: readonly Issue[]): Issue[] {
	return [...issues].sort((a, b) => (RANK[a.severity] ?? 3) - (RANK[b.severity] ?? 3));
}

export type SeverityCounts = Record<Severity, number>;

/** How many issues of each severity the lists hold together. */
export function severityCounts(...lists: readonly (readonly Issue[])[]): SeverityCounts {
	const counts: SeverityCounts = { error: 0, warning: 0, info: 0 };
	for (const list of lists) {
		for (const issue of list) if (Object.hasOwn(counts, issue.severity)) counts[issue.severity]++;
	}
	return counts;
}

/** The tooltip of an issue's row: what a click does, or the message itself on a row that goes nowhere. */
export function issueRowTitle(issue: Issue): string {
	return issue.jump ? 'Jump to problem' : issue.message;
}
