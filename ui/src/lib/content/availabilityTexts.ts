// The texts of the availability check: how many countries a trigger block of an object lets in at the start.
import { verdictCounts, type TriggerEvaluation } from './triggerAnswer';

export function missingBlockText(key: string): string {
	return `No ${key} block — availability can't be evaluated.`;
}

export function evaluateButtonText(key: string): string {
	return `Evaluate ${key} across all countries…`;
}

export function availabilitySummary(answer: TriggerEvaluation): string {
	const { yes, no, unknown } = verdictCounts(answer);
	return `Potentially available to ${yes} ${yes === 1 ? 'country' : 'countries'} at start · ${no} no · ${unknown} unknown`;
}

/** The note when keys were left unevaluated; null when none were. */
export function availabilityNote(answer: TriggerEvaluation): string | null {
	const count = answer.unevaluated.length;
	return count === 0 ? null : `Approximate — ${count} conditions not evaluated.`;
}
