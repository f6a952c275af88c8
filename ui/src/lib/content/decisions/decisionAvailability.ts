// What "Who can take this?" shows of an `evaluate_decision` answer: the note when the answer is approximate and
// the countries that match.

export type TriggerVerdict = 'yes' | 'no' | 'unknown';

export interface TriggerEvaluation {
	verdicts: { tag: string; verdict: TriggerVerdict }[];
	unevaluated: string[];
}

const plural = (count: number, one: string, many: string) => (count === 1 ? one : many);

/** "Approximate — …" when a condition was not evaluated or a verdict is unknown; null when the answer is exact. */
export function approximateNote(evaluation: TriggerEvaluation): string | null {
	const keys = evaluation.unevaluated;
	const unknown = evaluation.verdicts.filter((verdict) => verdict.verdict === 'unknown').length;
	if (keys.length === 0 && unknown === 0) return null;
	return (
		`Approximate — ${keys.length} condition${plural(keys.length, '', 's')} not evaluated (${keys.join(', ')}); ` +
		`${unknown} country verdict${plural(unknown, '', 's')} unknown.`
	);
}

/** The tags whose verdict is yes, in the answer's order. */
export function matchingTags(evaluation: TriggerEvaluation): string[] {
	return evaluation.verdicts.filter((verdict) => verdict.verdict === 'yes').map((verdict) => verdict.tag);
}

export function matchingText(count: number): string {
	return `${count} matching countr${plural(count, 'y', 'ies')}`;
}
