// Tests of the names editor's add form checks: how the id is read from what was typed and which message each
// wrong field gives, in order.
import { describe, expect, it } from 'vitest';
import { checkNewName, leadingId } from './provinceNameForm';
import { QUOTE_MESSAGE } from './provinceNameText';

const LISTED = [{ id: 4, name: 'Gävle', capital: null }];

describe('the id as typed', () => {
	it.each([
		['12', 12],
		['  12abc ', 12],
		['+7', 7],
		['-3', -3],
		['0', 0],
		['abc', null],
		['', null],
		['x12', null]
	])('%j reads as %s', (text, id) => {
		expect(leadingId(text)).toBe(id);
	});
});

describe('the add form', () => {
	it.each([
		[{ id: '0', name: 'A', capital: '' }, 'Enter a valid province id.'],
		[{ id: '-3', name: 'A', capital: '' }, 'Enter a valid province id.'],
		[{ id: 'abc', name: 'A', capital: '' }, 'Enter a valid province id.'],
		[{ id: '4294967296', name: 'A', capital: '' }, 'Enter a valid province id.'],
		[{ id: '4', name: 'A', capital: '' }, 'Province #4 already has a name here.'],
		[{ id: '4x', name: '', capital: '' }, 'Province #4 already has a name here.'],
		[{ id: '9', name: '   ', capital: 'C' }, 'Enter a name.'],
		[{ id: '9', name: 'Say "hi"', capital: '' }, QUOTE_MESSAGE],
		[{ id: '9', name: 'Borg', capital: '"Slottet"' }, QUOTE_MESSAGE]
	])('%j is refused: %s', (fields, message) => {
		expect(checkNewName(fields, LISTED)).toEqual({ message });
	});

	it.each([
		[{ id: '12abc', name: ' Nya Borg ', capital: ' Slottet ' }, { id: 12, name: 'Nya Borg', capital: 'Slottet' }],
		[{ id: '+9', name: 'Borg', capital: '  ' }, { id: 9, name: 'Borg', capital: '' }],
		[{ id: '4294967295', name: 'Last', capital: '' }, { id: 4294967295, name: 'Last', capital: '' }]
	])('%j is added as %j', (fields, added) => {
		expect(checkNewName(fields, LISTED)).toEqual(added);
	});
});
