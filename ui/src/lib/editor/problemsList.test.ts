// Tests of what the Problems window lists: the chip counts, the filtered sections in rank order, the readable
// heads and the four texts of an empty body.
import { describe, expect, it } from 'vitest';
import type { DomainReport, Issue } from '$lib/kit/validationIssue';
import { ALL_SEVERITIES_ON, domainHead, drawnRows, problemsList, rowCount, severityRuns, type SeverityFilters } from './problemsList';

const issue = (severity: Issue['severity'], message: string): Issue => ({ severity, message, jump: null });
const only = (on: Partial<SeverityFilters>): SeverityFilters => ({ error: false, warning: false, info: false, ...on });

const reports: DomainReport[] = [
	{ domain: 'areas', issues: [issue('info', 'a1'), issue('warning', 'a2'), issue('error', 'a3'), issue('warning', 'a4'), issue('error', 'a5')] },
	{ domain: 'continents', issues: [] },
	{ domain: 'trade_nodes', issues: [issue('info', 't1')] }
];

describe('domainHead', () => {
	it.each([
		['trade_nodes', 'Trade Nodes'],
		['areas', 'Areas'],
		['colonial_regions', 'Colonial Regions'],
		['a__b', 'A  B']
	])('%s reads %s', (domain, head) => {
		expect(domainHead(domain)).toBe(head);
	});
});

describe('problemsList', () => {
	it('counts every severity over all reports whatever the filters', () => {
		expect(problemsList(reports, only({}), false, true).counts).toEqual({ error: 2, warning: 2, info: 2 });
	});

	it('orders a section by rank and keeps the check order within a severity', () => {
		const [areas] = problemsList(reports, ALL_SEVERITIES_ON, false, true).sections;
		expect(areas.issues.map((shown) => shown.message)).toEqual(['a3', 'a5', 'a2', 'a4', 'a1']);
	});

	it.each<[string, SeverityFilters, [string, string[]][]]>([
		['all on: every report with issues, in the order received', ALL_SEVERITIES_ON, [['Areas', ['a3', 'a5', 'a2', 'a4', 'a1']], ['Trade Nodes', ['t1']]]],
		['errors only', only({ error: true }), [['Areas', ['a3', 'a5']]]],
		['infos only', only({ info: true }), [['Areas', ['a1']], ['Trade Nodes', ['t1']]]],
		['warnings and infos', only({ warning: true, info: true }), [['Areas', ['a2', 'a4', 'a1']], ['Trade Nodes', ['t1']]]]
	])('filters %s and drops the reports left empty', (_name, filters, sections) => {
		const shown = problemsList(reports, filters, false, true).sections;
		expect(shown.map((section) => [section.head, section.issues.map((kept) => kept.message)])).toEqual(sections);
	});

	it.each<[string, DomainReport[], SeverityFilters, boolean, boolean, string]>([
		['while running', [], ALL_SEVERITIES_ON, true, false, 'Running validation…'],
		['while running again, filters hiding all', reports, only({}), true, true, 'Running validation…'],
		['after a run, filters hiding what was found', reports, only({}), false, true, 'No issues match the active filters.'],
		['after a run finding only errors, errors off', [{ domain: 'wars', issues: [issue('error', 'w')] }], only({ warning: true, info: true }), false, true, 'No issues match the active filters.'],
		['after a run finding nothing', [{ domain: 'areas', issues: [] }], ALL_SEVERITIES_ON, false, true, '✓ No problems found across all domains.'],
		['after a run finding nothing, filters off', [], only({}), false, true, '✓ No problems found across all domains.'],
		['before any run', [], ALL_SEVERITIES_ON, false, false, 'Press “Re-run” to validate the project across every domain.']
	])('an empty body reads the line for %s', (_name, given, filters, running, hasRun, text) => {
		const list = problemsList(given, filters, running, hasRun);
		expect([list.sections, list.emptyText]).toEqual([[], text]);
	});
});

describe('drawnRows', () => {
	const { sections } = problemsList(reports, ALL_SEVERITIES_ON, false, true);
	it.each<[number, [string, string[]][]]>([
		[0, []],
		[3, [['areas', ['a3', 'a5', 'a2']]]],
		[5, [['areas', ['a3', 'a5', 'a2', 'a4', 'a1']]]],
		[6, [['areas', ['a3', 'a5', 'a2', 'a4', 'a1']], ['trade_nodes', ['t1']]]],
		[100, [['areas', ['a3', 'a5', 'a2', 'a4', 'a1']], ['trade_nodes', ['t1']]]]
	])('a budget of %i rows draws the first rows in order', (budget, drawn) => {
		const shown = drawnRows(sections, budget);
		expect(shown.map(({ section, rows }) => [section.domain, rows.map((row) => row.message)])).toEqual(drawn);
	});

	it('a section drawn in part still holds all its issues, for its head', () => {
		const [areas] = drawnRows(sections, 2);
		expect([areas.rows.length, areas.section.issues.length, rowCount(sections)]).toEqual([2, 5, 6]);
	});
});

describe('severityRuns', () => {
	const rows = (...severities: Issue['severity'][]) => severities.map((severity, at) => issue(severity, `${severity[0]}${at}`));
	it.each<[string, Issue[], number, [string, string[][]][]]>([
		['nothing', [], 2, []],
		['one severity within a chunk', rows('error', 'error'), 2, [['error', [['e0', 'e1']]]]],
		['one severity over chunks', rows('info', 'info', 'info', 'info', 'info'), 2, [['info', [['i0', 'i1'], ['i2', 'i3'], ['i4']]]]],
		[
			'a run per severity, chunks never mixing two',
			rows('error', 'error', 'error', 'warning', 'info', 'info'),
			2,
			[
				['error', [['e0', 'e1'], ['e2']]],
				['warning', [['w3']]],
				['info', [['i4', 'i5']]]
			]
		]
	])('%s', (_name, given, size, runs) => {
		expect(severityRuns(given, size).map((run) => [run.severity, run.chunks.map((chunk) => chunk.map((row) => row.message))])).toEqual(runs);
	});
});
