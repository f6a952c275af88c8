// Watches the native window start on the virtual display and writes, as JSON, what the screen showed when
// the window was first seen and when (ms from the watch's start) it first showed black, white, the page's
// background and the launch screen. Writes "watching" to <ready> first, so the program is started after.
// Usage: DISPLAY=... node window_paint.mjs <Xvfb_screen0> <ready> <out.json>
import { writeFileSync } from 'node:fs';
import { ScreenFile, watchWindowStart } from '../../tools/xvfb-screen/xvfb_screen.mjs';
import { LAUNCH_CARD, PAGE_BACKGROUND } from '../../tools/xvfb-screen/page_colours.mjs';

const [screenFile, ready, output] = process.argv.slice(2);
const screen = new ScreenFile(screenFile);
const watched = watchWindowStart(screen, {
	title: 'RK Diverar',
	env: process.env,
	background: PAGE_BACKGROUND,
	card: LAUNCH_CARD,
	timeoutMs: 90000
});
writeFileSync(ready, 'watching\n');
writeFileSync(output, JSON.stringify(await watched));
screen.close();
