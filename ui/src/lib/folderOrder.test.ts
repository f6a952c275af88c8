// The folders of src/lib in their order, lowest first: a folder imports only from folders below it, so a
// change low down never needs one higher up and no two folders lean on each other. The README lists the same.
import { describe, expect, it } from 'vitest';
import readme from '../../../README.md?raw';

const ORDER = [
	'host',
	'kit',
	'edits',
	'timeline',
	'icons',
	'session',
	'workspace',
	'scripted',
	'script',
	'content',
	'mechanics',
	'rebels',
	'empires',
	'history',
	'map',
	'gamedata',
	'defines',
	'localisation',
	'datebar',
	'project',
	'launch',
	'editor'
];

// Keyed by path from here ("./kit/DatePicker.svelte"), with the text as written.
const SOURCES = import.meta.glob<string>('./**/*.{ts,js,svelte}', { query: '?raw', import: 'default', eager: true });

// `import … from`, `export … from`, `import '…'` and `import('…')`.
const SPECIFIER = /\b(?:from\s*|import\s*\(?\s*)(['"])([^'"\n]+)\1/g;

/** Every module path a source text names. */
function specifiers(text: string): string[] {
	return [...text.matchAll(SPECIFIER)].map((match) => match[2]);
}

/** Normalised path from src/lib of a module `file` names with `specifier`; null for one outside src/lib. */
function libPath(file: string, specifier: string): string | null {
	let parts: string[];
	if (specifier === '$lib' || specifier.startsWith('$lib/')) parts = specifier.split('/').slice(1);
	else if (specifier.startsWith('./') || specifier.startsWith('../'))
		parts = [...file.split('/').slice(1, -1), ...specifier.split('/')];
	else return null;
	const path: string[] = [];
	for (const part of parts) {
		if (part === '..') {
			if (path.length === 0) return null;
			path.pop();
		} else if (part !== '.' && part !== '') path.push(part);
	}
	return path.join('/');
}

/** The folder of a path from src/lib; '' for a file directly in it. */
function folderOf(path: string): string {
	const slash = path.indexOf('/');
	return slash < 0 ? '' : path.slice(0, slash);
}

/** One line for each import of `file` that reaches a folder not below its own. */
function upwardImports(file: string, text: string, order: readonly string[]): string[] {
	const own = folderOf(file.slice(2));
	const rank = order.indexOf(own);
	const found: string[] = [];
	for (const specifier of specifiers(text)) {
		const path = libPath(file, specifier);
		if (path === null) continue;
		// `$lib/host` names the folder itself, through its index.
		const target = path.includes('/') ? folderOf(path) : path;
		if (target === own) continue;
		const targetRank = order.indexOf(target);
		if (targetRank < 0 || targetRank > rank) found.push(`${file}: '${specifier}' (${own} may not import ${target})`);
	}
	return found;
}

describe('upwardImports', () => {
	const order = ['low', 'mid', 'high'];
	it.each([
		{ name: 'a static import from below', text: "import { a } from '$lib/low/a';", found: [] },
		{ name: 'a type import from above', text: "import type { A } from '$lib/high/a';", found: ["'$lib/high/a' (mid may not import high)"] },
		{ name: 'a re-export from above', text: "export { a } from '$lib/high/a';", found: ["'$lib/high/a' (mid may not import high)"] },
		{ name: 'a dynamic import from above', text: "import('$lib/high/A.svelte').then(() => {});", found: ["'$lib/high/A.svelte' (mid may not import high)"] },
		{ name: 'a bare import from above', text: "import '$lib/high/side';", found: ["'$lib/high/side' (mid may not import high)"] },
		{ name: 'a folder through its index', text: "import { b } from '$lib/high';", found: ["'$lib/high' (mid may not import high)"] },
		{ name: 'a relative import from above', text: "import { c } from '../../high/c';", found: ["'../../high/c' (mid may not import high)"] },
		{ name: 'a relative import within the folder', text: "import { d } from '../d';\nimport { e } from './e';", found: [] },
		{ name: 'a folder not in the order', text: "import { f } from '$lib/other/f';", found: ["'$lib/other/f' (mid may not import other)"] },
		{ name: 'a file outside src/lib and a package', text: "import x from '../../../../t.json';\nimport { y } from 'svelte';", found: [] }
	])('$name', ({ text, found }) => {
		const file = './mid/sub/File.svelte';
		expect(upwardImports(file, text, order)).toEqual(found.map((line) => `${file}: ${line}`));
	});
});

describe('the folders of src/lib', () => {
	it('import only from folders below them', () => {
		const found = Object.entries(SOURCES)
			.filter(([file]) => folderOf(file.slice(2)) !== '')
			.flatMap(([file, text]) => upwardImports(file, text, ORDER));
		expect(found).toEqual([]);
	});

	it('each have their place in the order', () => {
		const folders = new Set(Object.keys(SOURCES).map((file) => folderOf(file.slice(2))));
		folders.delete('');
		expect([...folders].filter((folder) => !ORDER.includes(folder)).sort()).toEqual([]);
	});

	it('are listed in the README in the same order', () => {
		const start = readme.indexOf('\n`ui/src/lib`');
		const list = start < 0 ? '' : readme.slice(start, readme.indexOf('.', start));
		const listed = list.match(/`[a-z]+`/g)?.map((name) => name.slice(1, -1));
		expect(listed).toEqual(ORDER);
	});
});
