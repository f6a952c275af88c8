// Tests of the can_select line of a privilege's availability: the three verdicts counted over all countries,
// and the note only when the evaluator left conditions undecided.
import { describe, expect, it } from 'vitest';
import type { TriggerEvaluation } from '$lib/content/triggerAnswer';
import { availabilityCounts } from './privilegeAvailabilityText';

describe('availabilityCounts', () => {
	const cases: { name: string; answer: TriggerEvaluation; text: string }[] = [
		{
			name: 'an exact answer',
			answer: { verdicts: [{ tag: 'SWE', verdict: 'yes' }, { tag: 'DAN', verdict: 'no' }, { tag: 'NOR', verdict: 'yes' }], unevaluated: [] },
			text: 'can_select: 2 yes, 1 no, 0 unknown'
		},
		{
			name: 'conditions left undecided',
			answer: { verdicts: [{ tag: 'SWE', verdict: 'unknown' }], unevaluated: ['has_dlc', 'ai'] },
			text: 'can_select: 0 yes, 0 no, 1 unknown (approximate — 2 conditions not evaluated)'
		},
		{ name: 'no countries', answer: { verdicts: [], unevaluated: [] }, text: 'can_select: 0 yes, 0 no, 0 unknown' }
	];
	it.each(cases)('$name', ({ answer, text }) => {
		expect(availabilityCounts(answer)).toBe(text);
	});
});
