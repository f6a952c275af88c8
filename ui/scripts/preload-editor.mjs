// Run after `vite build`: the start page also asks the browser to preload the editor's modules, and those of
// the pages that load it. The editor is loaded as the page starts in any case; preloaded, its files come beside
// the start modules instead of after the router has run the page that asks for them.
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
const seen = new Set();
const visit = (key) => {
	if (seen.has(key)) return;
	seen.add(key);
	const chunk = manifest[key];
	if (!chunk) throw new Error(`preload-editor: the manifest names ${key} but has no entry for it`);
	files.push(`/${chunk.file}`);
	for (const imported of chunk.imports ?? []) visit(imported);
};
wanted.forEach(visit);

const links = [...page.matchAll(/<link href="([^"]+)" rel="modulepreload">/g)];
if (links.length === 0) throw new Error('preload-editor: the start page preloads no module');
const listed = new Set(links.map((link) => link[1]));
const last = links.at(-1);
const indent = page.slice(page.lastIndexOf('\n', last.index) + 1, last.index);
const added = files.filter((file) => !listed.has(file)).map((file) => `\n${indent}<link href="${file}" rel="modulepreload">`);
const at = last.index + last[0].length;
writeFileSync(pagePath, page.slice(0, at) + added.join('') + page.slice(at));
