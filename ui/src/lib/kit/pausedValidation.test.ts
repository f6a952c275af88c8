// Tests of a view's check re-run on queue changes: one run per pause, and only the latest answer taken.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { PausedValidation } from './pausedValidation.svelte';
import type { Issue } from './validationIssue';

const ARGS = { domain: 'wars', installPath: '/game', modPath: '/mod', date: '1520.1.1' };
const issue = (message: string): Issue => ({ severity: 'warning', message, jump: null });

describe('PausedValidation', () => {
	beforeEach(() => void vi.useFakeTimers());
	afterEach(() => void vi.useRealTimers());

	it('runs once after a burst of changes, with the last arguments', async () => {
		const invoke = vi.fn(async () => [issue('one')]);
		const checks = new PausedValidation(invoke as never);
		checks.schedule(ARGS);
		await vi.advanceTimersByTimeAsync(200);
		checks.schedule({ ...ARGS, date: '1521.1.1' });
		await vi.advanceTimersByTimeAsync(299);
		expect(invoke).not.toHaveBeenCalled();
		await vi.advanceTimersByTimeAsync(1);
		expect(invoke.mock.calls).toEqual([['validate', { ...ARGS, date: '1521.1.1' }]]);
		expect(checks.issues).toEqual([issue('one')]);
	});

	it('drops the answer of a run that a later change superseded', async () => {
		const answers: ((issues: Issue[]) => void)[] = [];
		const invoke = vi.fn(() => new Promise<Issue[]>((resolve) => answers.push(resolve)));
		const checks = new PausedValidation(invoke as never);
		checks.schedule(ARGS);
		await vi.advanceTimersByTimeAsync(300);
		checks.schedule(ARGS);
		await vi.advanceTimersByTimeAsync(300);
		answers[1]([issue('new')]);
		await vi.advanceTimersByTimeAsync(0);
		answers[0]([issue('old')]);
		await vi.advanceTimersByTimeAsync(0);
		expect(checks.issues).toEqual([issue('new')]);
	});

	it('a failed run shows no findings', async () => {
		const checks = new PausedValidation((async () => {
			throw 'Base game not found: /game';
		}) as never);
		checks.issues = [issue('stale')];
		checks.schedule(ARGS);
		await vi.advanceTimersByTimeAsync(300);
		expect(checks.issues).toEqual([]);
	});
});
