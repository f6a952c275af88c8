// Browser test of the UI's signs, served by rk-diverar-serve and drawn by Debian's chromium: every sign the
// sources show ("＋", "♛", "▸", "📅" …) is drawn in the page's own font stack, none as the missing-glyph box,
// and the symbol font covers every sign but the pictographs, so the signs look alike whatever fonts a machine has.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { sessionForTests, signIn } from './harness.mjs';
import { isPictograph, uiSymbols } from '../../scripts/ui-symbols.mjs';

const session = sessionForTests();
const signs = uiSymbols();
const named = (chars) => chars.map((char) => `U+${char.codePointAt(0).toString(16).toUpperCase()} ${char}`);

async function openKit() {
	const { page } = await session.newPage();
	await signIn(page, session.launchUrl);
	await page.goto(new URL('/kit', session.launchUrl).href);
	await page.getByRole('heading', { name: 'UI kit', exact: true, level: 1 }).waitFor();
	return page;
}

test('the sources show the signs that the buttons and marks are made of', () => {
	for (const sign of ['＋', '－', '♛', '✎', '◆', '▸', '▾', '✓', '✕', '×', '📅']) assert.ok(signs.includes(sign), sign);
});

test('every sign of the UI is drawn, none as the missing-glyph box', async () => {
	const page = await openKit();
	const notDrawn = await page.evaluate(async (chars) => {
		const font = `32px ${getComputedStyle(document.body).fontFamily}`;
		await document.fonts.load(font, chars.join(''));
		const canvas = document.createElement('canvas');
		canvas.width = canvas.height = 48;
		const context = canvas.getContext('2d', { willReadFrequently: true });
		const draw = (char) => {
			context.clearRect(0, 0, 48, 48);
			context.font = font;
			context.textBaseline = 'middle';
			context.fillStyle = '#000';
			context.fillText(char, 4, 24);
			return context.getImageData(0, 0, 48, 48).data;
		};
		// A private-use code point of the last plane: no font has a glyph for it, so it shows the missing-glyph box.
		const box = draw('\u{10FFFD}');
		return chars.filter((char) => {
			const drawn = draw(char);
			const blank = !drawn.some((value, i) => i % 4 === 3 && value > 0);
			return blank || drawn.every((value, i) => value === box[i]);
		});
	}, signs);
	assert.deepEqual(named(notDrawn), []);
});

test('the symbol font is loaded and covers every sign but the pictographs', async () => {
	const page = await openKit();
	const face = await page.evaluate(async () => {
		const unquoted = (name) => name.trim().replace(/^["']|["']$/g, '');
		const family = unquoted(getComputedStyle(document.body).fontFamily.split(',')[0]);
		await document.fonts.load(`16px "${family}"`, '＋');
		const found = [...document.fonts].find((f) => unquoted(f.family) === family);
		return found && { family, status: found.status, unicodeRange: found.unicodeRange };
	});
	assert.equal(face?.family, 'RK Diverar Symbols');
	assert.equal(face.status, 'loaded');
	const covered = new Set();
	for (const [, from, to] of face.unicodeRange.matchAll(/U\+([0-9a-f]+)(?:-([0-9a-f]+))?/gi)) {
		for (let cp = parseInt(from, 16); cp <= parseInt(to ?? from, 16); cp++) covered.add(String.fromCodePoint(cp));
	}
	assert.deepEqual(named(signs.filter((char) => !isPictograph(char) && !covered.has(char))), []);
});
