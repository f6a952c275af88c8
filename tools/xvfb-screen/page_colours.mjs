// The UI's colours that show whether the window paints the page: its background and the launch screen's
// card, read from the UI's style sheet so that they follow it.
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const css = readFileSync(fileURLToPath(new URL('../../ui/src/app.css', import.meta.url)), 'utf8');

function token(name) {
	const hex = css.match(new RegExp(`${name}:\\s*#([0-9a-fA-F]{6})\\b`))?.[1];
	if (!hex) throw new Error(`app.css has no colour ${name}`);
	return [0, 2, 4].map((i) => parseInt(hex.slice(i, i + 2), 16));
}

/** [r, g, b] of the page's background, --bg-0. */
export const PAGE_BACKGROUND = token('--bg-0');
/** [r, g, b] of the launch screen's card, --bg-2. */
export const LAUNCH_CARD = token('--bg-2');
