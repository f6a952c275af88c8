// Tests of the texts of the availability answers: the event editor's notes and the availability check's summary.
import { describe, expect, it } from 'vitest';
import { availabilityNote, availabilitySummary, evaluateButtonText, missingBlockText } from './availabilityTexts';
import { approximateNote, referencesText } from './events/eventTexts';
import { yesTags, type CountryVerdict, type TriggerEvaluation } from './triggerAnswer';

const answer = (verdicts: CountryVerdict['verdict'][], unevaluated: string[] = []): TriggerEvaluation => ({
	verdicts: verdicts.map((verdict, i) => ({ tag: `T${i}`, verdict })),
	unevaluated
});

describe('the event editor', () => {
	it.each([
		{ count: 0, text: 'Referenced from 0 call sites' },
		{ count: 1, text: 'Referenced from 1 call site' },
		{ count: 2, text: 'Referenced from 2 call sites' }
	])('$text', ({ count, text }) => {
		expect(referencesText(count)).toBe(text);
	});

	it.each([
		{ name: 'an exact answer has no note', answer: answer(['yes', 'no']), note: null },
		{ name: 'one key, no unknown', answer: answer(['yes'], ['has_dlc']), note: 'Approximate — 1 condition not evaluated (has_dlc); 0 verdicts unknown.' },
		{
			name: 'keys and unknown verdicts',
			answer: answer(['unknown', 'yes', 'unknown'], ['a', 'b']),
			note: 'Approximate — 2 conditions not evaluated (a, b); 2 verdicts unknown.'
		},
		{ name: 'one unknown verdict', answer: answer(['unknown']), note: 'Approximate — 0 conditions not evaluated (); 1 verdict unknown.' }
	])('$name', ({ answer, note }) => {
		expect(approximateNote(answer)).toBe(note);
	});

	it('lists the countries whose verdict is yes', () => {
		expect(yesTags(answer(['yes', 'no', 'unknown', 'yes']))).toEqual(['T0', 'T3']);
	});
});

describe('the availability check', () => {
	it('names the block', () => {
		expect([missingBlockText('potential'), evaluateButtonText('allow')]).toEqual([
			"No potential block — availability can't be evaluated.",
			'Evaluate allow across all countries…'
		]);
	});

	it.each([
		{ answer: answer(['yes', 'no', 'unknown']), summary: 'Potentially available to 1 country at start · 1 no · 1 unknown', note: null },
		{ answer: answer(['yes', 'yes'], ['x', 'y']), summary: 'Potentially available to 2 countries at start · 0 no · 0 unknown', note: 'Approximate — 2 conditions not evaluated.' },
		{ answer: answer([]), summary: 'Potentially available to 0 countries at start · 0 no · 0 unknown', note: null }
	])('$summary', ({ answer, summary, note }) => {
		expect([availabilitySummary(answer), availabilityNote(answer)]).toEqual([summary, note]);
	});
});
