// The texts of the event editor's availability section: where a triggered-only event is fired from, and how
// far the answer of "Who can this happen to?" can be trusted.
import type { TriggerEvaluation } from './eventRecords';

const plural = (count: number, word: string) => `${count} ${word}${count === 1 ? '' : 's'}`;

export function referencesText(count: number): string {
	return `Referenced from ${plural(count, 'call site')}`;
}

/** The note over an answer with keys the evaluator skipped or verdicts it could not decide; null for none. */
export function approximateNote(answer: TriggerEvaluation): string | null {
	const unknown = answer.verdicts.filter((verdict) => verdict.verdict === 'unknown').length;
	if (answer.unevaluated.length === 0 && unknown === 0) return null;
	return (
		`Approximate — ${plural(answer.unevaluated.length, 'condition')} not evaluated (${answer.unevaluated.join(', ')}); ` +
		`${plural(unknown, 'verdict')} unknown.`
	);
}

/** The tags whose verdict is "yes", in answer order. */
export function yesTags(answer: TriggerEvaluation): string[] {
	return answer.verdicts.filter((verdict) => verdict.verdict === 'yes').map((verdict) => verdict.tag);
}
