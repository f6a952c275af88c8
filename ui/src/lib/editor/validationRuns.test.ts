// Tests of the validation runs: the counts behind the badge, a run's flags and a failed run.
import { describe, expect, it } from 'vitest';
import type { Issue } from '$lib/kit/validationIssue';
import { ValidationRuns, issueCounts, type DomainReport } from './validationRuns.svelte';

const issue = (severity: Issue['severity']): Issue => ({ severity, message: severity, jump: null });

describe('issueCounts', () => {
	it.each<[DomainReport[], { errors: number; warnings: number }]>([
		[[], { errors: 0, warnings: 0 }],
		[[{ domain: 'provinces', issues: [issue('info'), issue('info')] }], { errors: 0, warnings: 0 }],
		[
			[
				{ domain: 'provinces', issues: [issue('error'), issue('warning'), issue('info')] },
				{ domain: 'countries', issues: [issue('warning')] }
			],
			{ errors: 1, warnings: 2 }
		]
	])('%o counts %o', (reports, counts) => {
		expect(issueCounts(reports)).toEqual(counts);
	});
});

describe('ValidationRuns', () => {
	it('runs at the date, stores the reports and marks the run', async () => {
		const calls: unknown[] = [];
		const reports = [{ domain: 'provinces', issues: [issue('error')] }];
		const runs = new ValidationRuns(
			async <T>(command: string, args?: Record<string, unknown>) => {
				calls.push([command, args]);
				expect(runs.running).toBe(true);
				return reports as T;
			}
		);
		await runs.run('/game', '/mods/m', '1444.11.11');
		expect(calls).toEqual([['validate_all', { installPath: '/game', modPath: '/mods/m', date: '1444.11.11' }]]);
		expect([runs.reports, runs.hasRun, runs.running, runs.counts]).toEqual([reports, true, false, { errors: 1, warnings: 0 }]);
	});

	it.each([
		['a missing command as not available', 'Command validate_all not found', 'Validation is not available yet'],
		['any other failure as the host says', 'Cannot read common/countries', 'Cannot read common/countries']
	])('keeps the last reports of a failed run and tells %s', async (_name, answer, shown) => {
		let fail = false;
		const reports = [{ domain: 'provinces', issues: [issue('warning')] }];
		const runs = new ValidationRuns(async <T>() => {
			if (fail) throw answer;
			return reports as T;
		});
		await runs.run('/game', null, null);
		fail = true;
		await runs.run('/game', null, null);
		expect([runs.reports, runs.running, runs.error]).toEqual([reports, false, shown]);
		fail = false;
		await runs.run('/game', null, null);
		expect(runs.error).toBe('');
	});
});
