// The brush size: its logarithmic slider scale, the "[" / "]" steps and its place in session storage.

export const BRUSH_SIZE_KEY = 'rk_diverar_brush_size';
export const MIN_BRUSH_SIZE = 1;
export const MAX_BRUSH_SIZE = 400;
export const DEFAULT_BRUSH_SIZE = 12;
/** The slider's range is 0..SLIDER_MAX; its value over SLIDER_MAX is the position 0..1 on the log scale. */
export const SLIDER_MAX = 1000;
/** How far "[" and "]" move the position. */
export const KEY_STEP = 0.04;

function limited(size: number): number {
	return Math.min(MAX_BRUSH_SIZE, Math.max(MIN_BRUSH_SIZE, size));
}

/** The size at a position 0..1: round(400^p), limited to 1..400. */
export function sizeAtPosition(position: number): number {
	return limited(Math.round(MAX_BRUSH_SIZE ** position));
}

/** Where a size sits on the scale: ln(s) / ln(400). */
export function positionOfSize(size: number): number {
	return Math.log(size) / Math.log(MAX_BRUSH_SIZE);
}

/** Not rounded: near 400 one slider unit spans more than one size, and every size must be reachable. */
export function sliderValueOfSize(size: number): number {
	return positionOfSize(size) * SLIDER_MAX;
}

export function sizeAtSliderValue(value: number): number {
	return sizeAtPosition(value / SLIDER_MAX);
}

/** One key step: the position moves by 0.04; where the rounded size stays, the size moves by 1 instead. */
export function stepBrushSize(size: number, direction: -1 | 1): number {
	const next = sizeAtPosition(positionOfSize(size) + direction * KEY_STEP);
	return next === size ? limited(size + direction) : next;
}

/** The step a key asks for: "[" smaller, "]" larger, neither with Ctrl or Cmd held. */
export function brushStepOfKey(event: Pick<KeyboardEvent, 'key' | 'ctrlKey' | 'metaKey'>): -1 | 1 | null {
	if (event.ctrlKey || event.metaKey) return null;
	if (event.key === '[') return -1;
	if (event.key === ']') return 1;
	return null;
}

/** The stored size; unreadable, missing or 0 gives 12, anything else is limited to 1..400. */
export function readBrushSize(storage: Pick<Storage, 'getItem'> | null): number {
	let text: string | null;
	try {
		text = storage?.getItem(BRUSH_SIZE_KEY) ?? null;
	} catch {
		return DEFAULT_BRUSH_SIZE;
	}
	const size = text === null || text.trim() === '' ? NaN : Number(text);
	if (!Number.isFinite(size) || Math.round(size) === 0) return DEFAULT_BRUSH_SIZE;
	return limited(Math.round(size));
}

/** Stores the size as an integer; a storage that refuses it (full, blocked) keeps the size for this page only. */
export function writeBrushSize(storage: Pick<Storage, 'setItem'> | null, size: number): void {
	try {
		storage?.setItem(BRUSH_SIZE_KEY, String(Math.round(size)));
	} catch {
		// Nothing to keep it in.
	}
}
