// Tests of the new-object key rule and of the key a typed name gives: accents split, punctuation collapses,
// nothing left gives "key".
import { describe, expect, it } from 'vitest';
import { isValidObjectKey, keyFromName } from './objectKeys';

describe('isValidObjectKey', () => {
	it.each([
		{ key: 'a1_b', valid: true },
		{ key: 'a', valid: true },
		{ key: 'my_new_disaster', valid: true },
		{ key: '1ab', valid: false },
		{ key: 'A1', valid: false },
		{ key: 'a-b', valid: false },
		{ key: '_a', valid: false },
		{ key: 'a b', valid: false },
		{ key: 'é', valid: false },
		{ key: '', valid: false }
	])('"$key"', ({ key, valid }) => {
		expect(isValidObjectKey(key)).toBe(valid);
	});
});

describe('keyFromName', () => {
	it.each([
		{ name: 'My New Disaster!', key: 'my_new_disaster' },
		{ name: 'Crème Brûlée!', key: 'cre_me_bru_le_e' },
		{ name: '!!!', key: 'key' },
		{ name: '', key: 'key' },
		{ name: '  __a--b__  ', key: 'a_b' },
		{ name: '123', key: '123' },
		// Compatibility forms decompose to plain letters and digits.
		{ name: 'ﬁre ²', key: 'fire_2' },
		{ name: 'Straße', key: 'stra_e' }
	])('"$name" gives $key', ({ name, key }) => {
		expect(keyFromName(name)).toBe(key);
	});
});

describe('keyFromName with a shape', () => {
	it.each([
		{ name: 'Black Army', shape: { prefix: 'merc_' }, key: 'merc_black_army' },
		{ name: 'Merc Black', shape: { prefix: 'merc_' }, key: 'merc_black' },
		{ name: '?!', shape: { prefix: 'merc_', fallback: 'merc_company' }, key: 'merc_company' },
		// The fallback stands as given, without the prefix put in front again.
		{ name: '', shape: { prefix: 'x_', fallback: 'plain' }, key: 'plain' }
	])('"$name" with $shape gives $key', ({ name, shape, key }) => {
		expect(keyFromName(name, shape)).toBe(key);
	});
});
