// Run after `vite build`: the start page also asks the browser to preload the editor's modules, and those of
// the pages that load it, and links their style sheets. The editor is loaded as the page starts in any case;
// listed here, its files come beside the start modules instead of after the router has run the page that asks
// for them (and waited for that page's style sheets).
//   node scripts/preload-editor.mjs [ui-folder]
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';

const EDITOR = 'src/lib/editor/SessionEditor.svelte';
const root = path.resolve(process.argv[2] ?? '.');
const manifest = JSON.parse(readFileSync(path.join(root, '.svelte-kit/output/client/.vite/manifest.json'), 'utf8'));
const pagePath = path.join(root, 'build/index.html');
const page = readFileSync(pagePath, 'utf8');

if (!manifest[EDITOR]) throw new Error(`preload-editor: the build has no chunk for ${EDITOR}`);
const wanted = [EDITOR, ...Object.keys(manifest).filter((key) => manifest[key].dynamicImports?.includes(EDITOR))];
const files = [];
const sheets = [];
const seen = new Set();
const visit = (key) => {
	if (seen.has(key)) return;
	seen.add(key);
	const chunk = manifest[key];
	if (!chunk) throw new Error(`preload-editor: the manifest names ${key} but has no entry for it`);
	files.push(`/${chunk.file}`);
	for (const imported of chunk.imports ?? []) visit(imported);
	// After those of its imports, in the order the page would have linked them.
	for (const sheet of chunk.css ?? []) sheets.push(`/${sheet}`);
};
wanted.forEach(visit);

/** The page with a line for each of `hrefs` that `pattern` (of one href) does not list yet, after its last such line. */
function addLines(text, pattern, hrefs, line) {
	const found = [...text.matchAll(pattern)];
	if (found.length === 0) throw new Error(`preload-editor: the start page has no line like ${pattern}`);
	const listed = new Set(found.map((match) => match[1]));
	const last = found.at(-1);
	const indent = text.slice(text.lastIndexOf('\n', last.index) + 1, last.index);
	const added = [...new Set(hrefs)].filter((href) => !listed.has(href)).map((href) => `\n${indent}${line(href)}`);
	const at = last.index + last[0].length;
	return text.slice(0, at) + added.join('') + text.slice(at);
}

let out = addLines(page, /<link href="([^"]+)" rel="modulepreload">/g, files, (href) => `<link href="${href}" rel="modulepreload">`);
out = addLines(out, /<link href="([^"]+)" rel="stylesheet">/g, sheets, (href) => `<link href="${href}" rel="stylesheet">`);
writeFileSync(pagePath, out);
