// Tests of the stepper's clamping and of when it reports.
import { describe, expect, it } from 'vitest';
import { readStepperField, stepperResult } from './stepperResult';

describe('stepperResult', () => {
	it.each([
		{ name: 'typing 9 under a maximum of 6 commits 6', current: 3, proposed: 9, min: 0, max: 6, result: 6 },
		{ name: 'and nothing when the value is already 6', current: 6, proposed: 9, min: 0, max: 6, result: null },
		{ name: 'a step within the bounds', current: 2, proposed: 3, min: 0, max: 6, result: 3 },
		{ name: 'below the minimum gives the minimum', current: 0, proposed: -1, min: -3, max: 3, result: -1 },
		{ name: 'a step below the minimum at the minimum reports nothing', current: -3, proposed: -4, min: -3, max: 3, result: null },
		{ name: 'no value counts as 0', current: null, proposed: 0, min: 0, max: 6, result: null },
		{ name: 'no value counts as 0 when stepping up', current: undefined, proposed: 1, min: 0, max: 6, result: 1 },
		{ name: 'a value out of the bounds is pulled in', current: 9, proposed: 9, min: 0, max: 6, result: 6 }
	])('$name', ({ current, proposed, min, max, result }) => {
		expect(stepperResult(current, proposed, min, max)).toBe(result);
	});

	it.each([
		['4', 4],
		[' 5 ', 5],
		['-2', -2],
		['', 0],
		['abc', 0],
		['3.7', 3]
	])('reads the field %j as %i', (text, value) => {
		expect(readStepperField(text)).toBe(value);
	});
});
