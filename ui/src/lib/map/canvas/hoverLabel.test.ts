// Tests of the text under the pointer: the hovered or selected group's label and who holds an occupied province.
import { describe, expect, it } from 'vitest';
import { hoverLabel, type HoverLabelInput } from './hoverLabel';
import { buildGroupIndex, NO_VALUE, type ModeData } from '../modes/modeData';

const DATA: ModeData = {
	kind: 'categorical',
	groups: [
		{ key: 'SWE', label: 'Sweden', color: [0, 0, 200] },
		{ key: 'DAN', label: 'Denmark', color: [200, 0, 0] }
	],
	maxId: 2,
	valueScale: null,
	values: new Uint16Array([0, 1, 0]),
	stripes: []
};

function label(input: Partial<HoverLabelInput>): string {
	return hoverLabel({
		mode: 'political',
		data: DATA,
		hovered: NO_VALUE,
		selected: NO_VALUE,
		holder: null,
		groupIndex: buildGroupIndex('political', DATA.groups),
		...input
	});
}

describe('hoverLabel', () => {
	it.each<{ name: string; input: Partial<HoverLabelInput>; text: string }>([
		{ name: 'nothing hovered or selected', input: {}, text: '' },
		{ name: 'the hovered group', input: { hovered: 1, selected: 0 }, text: 'Denmark' },
		{ name: 'the selected group when nothing is hovered', input: { selected: 0 }, text: 'Sweden' },
		{ name: 'an owner holding its own land', input: { hovered: 0, holder: { owner: 'SWE', controller: 'SWE' } }, text: 'Sweden' },
		{ name: 'occupied by rebels', input: { hovered: 0, holder: { owner: 'SWE', controller: 'REB' } }, text: 'Sweden occupied by Rebels' },
		{ name: 'occupied by a country of the mode', input: { hovered: 0, holder: { owner: 'SWE', controller: 'DAN' } }, text: 'Sweden occupied by Denmark' },
		{ name: 'occupied by a tag without a group', input: { hovered: 0, holder: { owner: 'SWE', controller: 'NOR' } }, text: 'Sweden occupied by NOR' },
		{ name: 'a controller without an owner', input: { hovered: 0, holder: { owner: null, controller: 'DAN' } }, text: 'Sweden' },
		{ name: 'an owner without a controller', input: { hovered: 0, holder: { owner: 'SWE', controller: null } }, text: 'Sweden' },
		{ name: 'no occupation outside political', input: { mode: 'religion', hovered: 0, holder: { owner: 'SWE', controller: 'DAN' } }, text: 'Sweden' },
		{ name: 'a mode that is not categorical', input: { data: { ...DATA, kind: 'raster' }, hovered: 0 }, text: '' }
	])('$name', ({ input, text }) => {
		expect(label(input)).toBe(text);
	});
});
