// What the head of a list of findings shows: the chevron with its tooltip and one pill per severity found.
import { SEVERITIES, SEVERITY_GLYPH, severityCounts, type Issue, type Severity } from './validationIssue';

export interface StripPill {
	severity: Severity;
	text: string;
	title: string;
}

export interface StripHead {
	chevron: '▸' | '▾';
	title: 'Expand' | 'Collapse';
	/** Errors, warnings, infos in that order, each only when there is one; empty for a clean list. */
	pills: StripPill[];
	clean: boolean;
}

export function stripHead(issues: readonly Issue[], collapsed: boolean): StripHead {
	const counts = severityCounts(issues);
	const pills = SEVERITIES.filter((severity) => counts[severity] > 0).map((severity) => ({
		severity,
		text: `${SEVERITY_GLYPH[severity]} ${counts[severity]}`,
		title: `${counts[severity]} ${severity}`
	}));
	return { chevron: collapsed ? '▸' : '▾', title: collapsed ? 'Expand' : 'Collapse', pills, clean: issues.length === 0 };
}
