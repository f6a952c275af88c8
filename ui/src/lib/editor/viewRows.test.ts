// Tests of the view rows against the workspace's catalogue: a kind is catalogued and has its row, once.
import { describe, expect, it } from 'vitest';
import { VIEW_CATALOG } from '$lib/workspace/viewCatalog';
import { VIEW_ROWS } from './viewRows';

describe('the view rows', () => {
	it('give every catalogued kind one row and catalogue every row', () => {
		const kinds = VIEW_ROWS.map((row) => row.kind);
		expect(kinds.filter((kind, at) => kinds.indexOf(kind) !== at)).toEqual([]);
		expect([...kinds].sort()).toEqual(Object.keys(VIEW_CATALOG).sort());
	});

	it('name each jump target and menu place once', () => {
		const issue = VIEW_ROWS.flatMap((row) => Object.keys(row.jumps?.issue ?? {}));
		const overlay = VIEW_ROWS.flatMap((row) => Object.keys(row.jumps?.overlay ?? {}));
		const places = VIEW_ROWS.flatMap((row) => (row.menu ?? []).map((line) => `${line.section} ${line.place}`));
		for (const names of [issue, overlay, places]) expect(names.filter((name, at) => names.indexOf(name) !== at)).toEqual([]);
	});
});
