// Tests of the Defines view's lines: headers and the rows of expanded groups, and the lines drawn for a
// scroll position.
import { describe, expect, it } from 'vitest';
import { groupDefineRows } from './defineFilter';
import { DEFINE_LINE_HEIGHT as H, DEFINE_LINE_OVERSCAN as O, defineLines, drawnLines } from './defineListWindow';
import { defineRows, type DefineEntry } from './defineRows';

const entry = (namespace: string, key: string): DefineEntry => ({
	namespace,
	key,
	dotted: `NDefines.${namespace}.${key}`,
	value: '1',
	valueType: 'number',
	baseValue: '1',
	overridden: false
});
const GROUPS = groupDefineRows(defineRows([entry('NGame', 'A'), entry('NGame', 'B'), entry('NAi', 'C')], []));

describe('the lines of the defines list', () => {
	it.each([
		{ name: 'all expanded', collapsed: [], ids: ['group:NGame', 'NDefines.NGame.A', 'NDefines.NGame.B', 'group:NAi', 'NDefines.NAi.C'] },
		{ name: 'a collapsed group keeps its header and count', collapsed: ['NGame'], ids: ['group:NGame', 'group:NAi', 'NDefines.NAi.C'] }
	])('$name', ({ collapsed, ids }) => {
		const lines = defineLines(GROUPS, new Set(collapsed));
		expect(lines.map((line) => line.id)).toEqual(ids);
		expect(lines[0]).toMatchObject({ kind: 'group', count: 2, collapsed: collapsed.includes('NGame') });
	});

	it.each([
		{ name: 'the top of a long list', scrollTop: 0, view: 10 * H, count: 1000, drawn: { start: 0, end: 10 + O } },
		{ name: 'the middle, overscan both sides', scrollTop: 100 * H + 5, view: 10 * H, count: 1000, drawn: { start: 100 - O, end: 110 + O } },
		{ name: 'the end of the list', scrollTop: 990 * H, view: 10 * H, count: 1000, drawn: { start: 990 - O, end: 1000 } },
		{ name: 'a list shorter than the view', scrollTop: 0, view: 10 * H, count: 3, drawn: { start: 0, end: 3 } },
		{ name: 'a scroll offset past a list that shrank', scrollTop: 900 * H, view: 10 * H, count: 30, drawn: { start: 20 - O, end: 30 } },
		{ name: 'no height measured yet', scrollTop: 0, view: 0, count: 1000, drawn: { start: 0, end: O } }
	])('$name', ({ scrollTop, view, count, drawn }) => {
		expect(drawnLines(scrollTop, view, count)).toEqual(drawn);
	});
});
