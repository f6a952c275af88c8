// What "Who can take this?" shows of an `evaluate_decision` answer: the note when the answer is approximate and
// the countries that match.
import { approximateNote as approximate, type TriggerEvaluation } from '../triggerAnswer';

/** "Approximate — …" when a condition was not evaluated or a verdict is unknown; null when the answer is exact. */
export function approximateNote(evaluation: TriggerEvaluation): string | null {
	return approximate(evaluation, 'country verdict');
}

export function matchingText(count: number): string {
	return `${count} matching countr${count === 1 ? 'y' : 'ies'}`;
}
