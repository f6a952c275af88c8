// Tests of the province panel's trade goods: one entry per base key, the prediction cut from unknown labels.
import { describe, expect, it } from 'vitest';
import type { Rgb } from '$lib/edits/typedEdit';
import type { ModeData, ModeGroup } from './modeData';
import { tradeGoodItems } from './tradeGoodList';

const group = (key: string, label: string, color: Rgb = [1, 2, 3]): ModeGroup => ({ key, label, color });
const data = (groups: ModeGroup[]): ModeData => ({ kind: 'categorical', groups, maxId: 0, valueScale: null, values: new Uint16Array(0), stripes: [] });

describe('tradeGoodItems', () => {
	it('offers "unknown" once, labelled by its first group without the prediction, then the good', () => {
		const groups = [
			group('unknown#0', 'Unknown — Grain', [90, 90, 90]),
			group('unknown#1', 'Unknown — Wine', [91, 91, 91]),
			group('grain', 'Grain', [200, 180, 40])
		];
		expect(tradeGoodItems(data(groups))).toEqual([
			{ key: 'unknown', label: 'Unknown', swatch: 'rgb(90, 90, 90)' },
			{ key: 'grain', label: 'Grain', swatch: 'rgb(200, 180, 40)' }
		]);
	});

	it.each([
		{ name: 'a good whose label holds the separator keeps it', groups: [group('fish', 'Fish — salted')], labels: ['Fish — salted'] },
		{ name: 'a keyed group without a prediction keeps its label', groups: [group('unknown#0', 'Unknown')], labels: ['Unknown'] },
		{ name: 'a plain "unknown" before its keyed groups wins', groups: [group('unknown', 'Unknown'), group('unknown#0', 'Other — x')], labels: ['Unknown'] },
		{ name: 'no groups give no goods', groups: [], labels: [] }
	])('$name', ({ groups, labels }) => {
		expect(tradeGoodItems(data(groups)).map((item) => item.label)).toEqual(labels);
	});
});
