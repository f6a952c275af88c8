// Tests of the launch screen's installation choice: the start-up selection and rows added by hand.
import { describe, expect, it } from 'vitest';
import { MANUAL_SOURCE, startupChoice, withManual } from './installationChoice';
import type { Installation } from './launchRecords';

const steam: Installation = { path: '/steam/common/Realmkeeper IV', source: 'Steam library' };
const other: Installation = { path: '/other/Realmkeeper IV', source: 'Steam' };
const ok = <T>(value: T): PromiseSettledResult<T> => ({ status: 'fulfilled', value });
const failed = (reason: unknown): PromiseSettledResult<never> => ({ status: 'rejected', reason });

describe('startupChoice', () => {
	it.each([
		{ name: 'the saved installation wins', detected: ok([steam, other]), saved: ok(other.path), rows: [steam, other], selected: other.path, error: '' },
		{ name: 'no saved one: the first detected', detected: ok([steam, other]), saved: ok(null), rows: [steam, other], selected: steam.path, error: '' },
		{ name: 'a failed saved read counts as none', detected: ok([steam]), saved: failed('db locked'), rows: [steam], selected: steam.path, error: '' },
		{ name: 'nothing found, nothing saved', detected: ok([]), saved: ok(null), rows: [], selected: null, error: '' },
		{ name: 'a saved one detection missed is selected and shown', detected: ok([steam]), saved: ok('/mine/RK4'), rows: [steam, { path: '/mine/RK4', source: MANUAL_SOURCE }], selected: '/mine/RK4', error: '' },
		{ name: 'a failed detection: its message, nothing selected', detected: failed('no access'), saved: ok(other.path), rows: [], selected: null, error: 'no access' }
	])('$name', ({ detected, saved, rows, selected, error }) => {
		expect(startupChoice(detected, saved)).toStrictEqual({ installations: rows, selected, error });
	});
});

describe('withManual', () => {
	it.each([
		{ name: 'a new folder is appended', rows: [steam], path: '/mine', result: [steam, { path: '/mine', source: MANUAL_SOURCE }] },
		{ name: 'a listed folder adds no second row', rows: [steam, other], path: other.path, result: [steam, other] },
		{ name: 'another spelling is another row', rows: [steam], path: `${steam.path}/`, result: [steam, { path: `${steam.path}/`, source: MANUAL_SOURCE }] },
		{ name: 'nothing to add', rows: [steam], path: null, result: [steam] }
	])('$name', ({ rows, path, result }) => {
		expect(withManual(rows, path)).toStrictEqual(result);
	});
});
