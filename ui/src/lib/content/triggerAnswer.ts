// An `evaluate_*` answer: a verdict per country of a trigger block at a date, and the keys the evaluator skipped.

export interface CountryVerdict {
	tag: string;
	verdict: 'yes' | 'no' | 'unknown';
}

export interface TriggerEvaluation {
	verdicts: CountryVerdict[];
	unevaluated: string[];
}

const plural = (count: number, word: string) => `${count} ${word}${count === 1 ? '' : 's'}`;

/**
 * The note over an answer with keys the evaluator skipped or verdicts it could not decide, counting the unknown
 * ones as `verdictWord`s; null for an exact answer.
 */
export function approximateNote(answer: TriggerEvaluation, verdictWord: string): string | null {
	const unknown = answer.verdicts.filter((verdict) => verdict.verdict === 'unknown').length;
	if (answer.unevaluated.length === 0 && unknown === 0) return null;
	return (
		`Approximate — ${plural(answer.unevaluated.length, 'condition')} not evaluated (${answer.unevaluated.join(', ')}); ` +
		`${plural(unknown, verdictWord)} unknown.`
	);
}

/** How many countries got each verdict. */
export function verdictCounts(answer: TriggerEvaluation): Record<CountryVerdict['verdict'], number> {
	const counts = { yes: 0, no: 0, unknown: 0 };
	for (const { verdict } of answer.verdicts) counts[verdict]++;
	return counts;
}

/** The tags whose verdict is "yes", in answer order. */
export function yesTags(answer: TriggerEvaluation): string[] {
	return answer.verdicts.filter((verdict) => verdict.verdict === 'yes').map((verdict) => verdict.tag);
}
