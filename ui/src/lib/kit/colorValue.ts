// Colours as the colour picker edits them: channels rounded and clamped to 0..255, hex text read leniently
// and always shown as "#rrggbb".

export interface Color {
	r: number;
	g: number;
	b: number;
}

/** A channel entry rounded and clamped to 0..255; 0 when it is not a number. */
export function channelValue(entry: number | string): number {
	const number = typeof entry === 'number' ? entry : Number.parseFloat(entry);
	return Number.isFinite(number) ? Math.min(Math.max(Math.round(number), 0), 255) : 0;
}

/** Exactly six hexadecimal digits, with or without "#", any case, surrounding blanks ignored; else null. */
export function parseHexColor(text: string): Color | null {
	const match = /^#?([0-9a-f]{6})$/i.exec(text.trim());
	if (!match) return null;
	const n = Number.parseInt(match[1], 16);
	return { r: (n >> 16) & 255, g: (n >> 8) & 255, b: n & 255 };
}

export function hexText(color: Color): string {
	return '#' + [color.r, color.g, color.b].map((c) => channelValue(c).toString(16).padStart(2, '0')).join('');
}

export function cssColor(color: Color): string {
	return `rgb(${color.r}, ${color.g}, ${color.b})`;
}
