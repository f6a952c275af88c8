// Tests of the validation runs: the counts behind the badge, a run's flags, a failed run and runs that overlap.
import { describe, expect, it } from 'vitest';
import type { DomainReport, Issue } from '$lib/kit/validationIssue';
import { ValidationRuns, issueCounts } from './validationRuns.svelte';

const issue = (severity: Issue['severity']): Issue => ({ severity, message: severity, jump: null });

/** A call the test answers or fails when it chooses. */
function deferred<T>() {
	let resolve!: (value: T) => void;
	let reject!: (error: unknown) => void;
	const promise = new Promise<T>((yes, no) => ((resolve = yes), (reject = no)));
	return { promise, resolve, reject };
}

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
			},
			() => {}
		);
		await runs.run('/game', '/mods/m', '1444.11.11');
		expect(calls).toEqual([['validate_all', { installPath: '/game', modPath: '/mods/m', date: '1444.11.11' }]]);
		expect([runs.reports, runs.hasRun, runs.running, runs.counts]).toEqual([reports, true, false, { errors: 1, warnings: 0 }]);
	});

	it.each([
		['the host’s answer for a missing command', 'Command validate_all not found', 'Command validate_all not found'],
		['any other failure as the host says', 'Cannot read common/countries', 'Cannot read common/countries']
	])('keeps the last reports of a failed run and tells %s', async (_name, answer, shown) => {
		let fail = false;
		const errors: string[] = [];
		const reports = [{ domain: 'provinces', issues: [issue('warning')] }];
		const runs = new ValidationRuns(
			async <T>() => {
				if (fail) throw answer;
				return reports as T;
			},
			(message) => errors.push(message)
		);
		await runs.run('/game', null, null);
		fail = true;
		await runs.run('/game', null, null);
		expect([runs.reports, runs.hasRun, runs.running, errors]).toEqual([reports, true, false, [shown]]);
	});

	it('a failed first run leaves the validation not run', async () => {
		const runs = new ValidationRuns(
			async () => {
				throw 'Invalid date: 1444.13.1';
			},
			() => {}
		);
		await runs.run('/game', null, '1444.13.1');
		expect([runs.reports, runs.hasRun, runs.running]).toEqual([[], false, false]);
	});

	// A save during a run starts a second one: the first one's answer, older files, must not replace the second's.
	it.each([
		['the later run answers first', [1, 0]],
		['the earlier run answers first', [0, 1]]
	])('of two overlapping runs only the later one is taken, when %s', async (_name, order) => {
		const calls = [deferred<DomainReport[]>(), deferred<DomainReport[]>()];
		let next = 0;
		const runs = new ValidationRuns(<T>() => calls[next++].promise as Promise<T>, () => {});
		const answers = [[{ domain: 'areas', issues: [issue('error')] }], [{ domain: 'areas', issues: [issue('warning')] }]];
		const done = [runs.run('/game', '/m', null), runs.run('/game', '/m', null)];
		const [first, second] = order;
		calls[first].resolve(answers[first]);
		await done[first];
		// "Running…" lasts until the latest run has ended.
		expect(runs.running).toBe(first === 0);
		calls[second].resolve(answers[second]);
		await done[second];
		expect([runs.reports, runs.running, runs.hasRun]).toEqual([answers[1], false, true]);
	});

	it('an earlier run failing after a later one began tells nothing and keeps running', async () => {
		const calls = [deferred<DomainReport[]>(), deferred<DomainReport[]>()];
		let next = 0;
		const errors: string[] = [];
		const runs = new ValidationRuns(<T>() => calls[next++].promise as Promise<T>, (message) => errors.push(message));
		const done = [runs.run('/game', '/m', null), runs.run('/game', '/m', null)];
		calls[0].reject('Cannot read map/area.txt');
		await done[0];
		expect([errors, runs.running]).toEqual([[], true]);
		const answer = [{ domain: 'areas', issues: [] }];
		calls[1].resolve(answer);
		await done[1];
		expect([runs.reports, runs.running]).toEqual([answer, false]);
	});
});
