// The texts of the event editor's availability section: where a triggered-only event is fired from, and how
// far the answer of "Who can this happen to?" can be trusted.
import { approximateNote as approximate, type TriggerEvaluation } from '../triggerAnswer';

const plural = (count: number, word: string) => `${count} ${word}${count === 1 ? '' : 's'}`;

export function referencesText(count: number): string {
	return `Referenced from ${plural(count, 'call site')}`;
}

/** The note over an answer with keys the evaluator skipped or verdicts it could not decide; null for none. */
export function approximateNote(answer: TriggerEvaluation): string | null {
	return approximate(answer, 'verdict');
}
