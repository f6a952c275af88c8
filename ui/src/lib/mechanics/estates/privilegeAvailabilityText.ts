// The line a privilege's availability check shows for its can_select block over all countries.
import { verdictCounts, type TriggerEvaluation } from '$lib/content/triggerAnswer';

/** "can_select: 3 yes, 1 no, 0 unknown", with the note of the conditions the evaluator left undecided. */
export function availabilityCounts(answer: TriggerEvaluation): string {
	const counts = verdictCounts(answer);
	const line = `can_select: ${counts.yes} yes, ${counts.no} no, ${counts.unknown} unknown`;
	const skipped = answer.unevaluated.length;
	return skipped === 0 ? line : `${line} (approximate — ${skipped} conditions not evaluated)`;
}
