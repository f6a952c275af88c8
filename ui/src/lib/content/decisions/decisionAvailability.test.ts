// Tests of what "Who can take this?" shows of an answer: the approximate note in its singular and plural forms and
// the matching count.
import { describe, expect, it } from 'vitest';
import { yesTags, type TriggerEvaluation } from '../triggerAnswer';
import { approximateNote, matchingText } from './decisionAvailability';

const answer = (verdicts: [string, 'yes' | 'no' | 'unknown'][], unevaluated: string[] = []): TriggerEvaluation => ({
	verdicts: verdicts.map(([tag, verdict]) => ({ tag, verdict })),
	unevaluated
});

describe('approximateNote', () => {
	it.each([
		{ name: 'an exact answer', evaluation: answer([['SWE', 'yes'], ['DAN', 'no']]), note: null },
		{
			name: 'one key, one unknown',
			evaluation: answer([['SWE', 'unknown']], ['has_dlc']),
			note: 'Approximate — 1 condition not evaluated (has_dlc); 1 country verdict unknown.'
		},
		{
			name: 'two keys, no unknown',
			evaluation: answer([['SWE', 'no']], ['a', 'b']),
			note: 'Approximate — 2 conditions not evaluated (a, b); 0 country verdicts unknown.'
		},
		{
			name: 'no key, two unknown',
			evaluation: answer([['SWE', 'unknown'], ['DAN', 'unknown']]),
			note: 'Approximate — 0 conditions not evaluated (); 2 country verdicts unknown.'
		}
	])('$name', ({ evaluation, note }) => {
		expect(approximateNote(evaluation)).toBe(note);
	});

	it('counts and lists the yes countries only', () => {
		const evaluation = answer([['DAN', 'yes'], ['NOR', 'unknown'], ['SWE', 'yes'], ['FIN', 'no']]);
		expect(yesTags(evaluation)).toEqual(['DAN', 'SWE']);
		expect([0, 1, 2].map(matchingText)).toEqual(['0 matching countries', '1 matching country', '2 matching countries']);
	});
});
