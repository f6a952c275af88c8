// Tests of a browse list's filter: the search trimmed and matched in any case within one of a row's texts, and
// "Mod only" keeping the mod's rows.
import { describe, expect, it } from 'vitest';
import { foldCase, rowTest } from './listFilter.svelte';

describe('rowTest', () => {
	const rows = [
		{ id: 'base', origin: 'base', texts: ['rk_civil_war', 'Civil Strife'] },
		{ id: 'mod', origin: 'mod', texts: ['mod_plague', 'Great Plague'] }
	];
	it.each([
		{ name: 'nothing typed keeps all', search: '  ', modOnly: false, ids: ['base', 'mod'] },
		{ name: 'trimmed, any case, in the first text', search: ' CIVIL_ ', modOnly: false, ids: ['base'] },
		{ name: 'in the second text', search: 'great pl', modOnly: false, ids: ['mod'] },
		{ name: 'never across two texts', search: 'war civil', modOnly: false, ids: [] },
		{ name: 'mod only', search: '', modOnly: true, ids: ['mod'] },
		{ name: 'mod only and a search the base row holds', search: 'strife', modOnly: true, ids: [] }
	])('$name', ({ search, modOnly, ids }) => {
		const test = rowTest({ search, modOnly });
		expect(rows.filter((row) => test.keeps(row.origin, row.texts)).map((row) => row.id)).toEqual(ids);
		// A list that folds its texts once answers the same.
		const folded = rows.map((row) => ({ ...row, text: foldCase(row.texts.join('\n')) }));
		expect(folded.filter((row) => test.keepsFolded(row.origin, row.text)).map((row) => row.id)).toEqual(ids);
	});
});
