// The stepper's rule for a new value: read as a whole number, clamped to the bounds, reported only when it
// changes the current value.

/** A field's text as a whole number, 0 when unreadable. */
export function readStepperField(text: string): number {
	const number = Number.parseInt(text.trim(), 10);
	return Number.isNaN(number) ? 0 : number;
}

/** The clamped value to report, or null when it equals the current one. */
export function stepperResult(current: number | null | undefined, proposed: number, min: number, max: number): number | null {
	const clamped = Math.min(Math.max(proposed, min), max);
	return clamped === (current ?? 0) ? null : clamped;
}
