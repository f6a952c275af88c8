// Tests of the page's colour store: families kept apart, colours that follow their undo steps, dropping
// after a save, and the change signal.
import { describe, expect, it } from 'vitest';
import type { EditComposite } from '$lib/edits/EditQueue';
import { PageColorOverrides } from './colorOverrides.svelte';

const step = (label: string): EditComposite => ({ label, edits: [] });

describe('PageColorOverrides', () => {
	it('keeps each family apart and removes a key set to null', () => {
		const store = new PageColorOverrides();
		store.set('country', 'SWE', [1, 2, 3]);
		store.set('religion', 'SWE', [4, 5, 6]);
		store.set('tradeGood', 'grain', [7, 8, 9]);
		store.set('religion', 'SWE', null);
		const shown = store.shown([]);
		expect(shown.country).toEqual(new Map([['SWE', [1, 2, 3]]]));
		expect(shown.religion).toEqual(new Map());
		expect(shown.culture).toEqual(new Map());
		expect(shown.tradeGood).toEqual(new Map([['grain', [7, 8, 9]]]));
	});

	it('keeps its own copy of a colour', () => {
		const store = new PageColorOverrides();
		const rgb: [number, number, number] = [10, 20, 30];
		store.set('culture', 'swedish', rgb);
		rgb[0] = 99;
		expect(store.shown([]).culture.get('swedish')).toEqual([10, 20, 30]);
	});

	it.each([
		{ name: 'both steps pending: the newest', pending: ['first', 'second'], shown: [2, 2, 2] },
		{ name: 'the second undone: the first again', pending: ['first'], shown: [1, 1, 1] },
		{ name: 'both undone (or saved): none', pending: [], shown: undefined }
	])('a colour follows its undo step: $name', ({ pending, shown }) => {
		const store = new PageColorOverrides();
		const steps = { first: step('first'), second: step('second') };
		store.set('country', 'SWE', [1, 1, 1], steps.first);
		store.set('country', 'SWE', [2, 2, 2], steps.second);
		expect(store.shown(pending.map((name) => steps[name as keyof typeof steps])).country.get('SWE')).toEqual(shown);
	});

	it('drops only the families named', () => {
		const store = new PageColorOverrides();
		store.set('country', 'SWE', [1, 2, 3]);
		store.set('culture', 'swedish', [4, 5, 6]);
		store.drop('country', 'tradeGood');
		const shown = store.shown([]);
		expect([shown.country.size, shown.culture.size]).toEqual([0, 1]);
	});

	it('signals every set and drop; not after unsubscribing', () => {
		const store = new PageColorOverrides();
		let calls = 0;
		const unsubscribe = store.subscribe(() => calls++);
		const before = store.version;
		store.set('country', 'SWE', [1, 2, 3]);
		store.set('country', 'DAN', null);
		store.drop('country');
		expect([calls, store.version - before]).toEqual([3, 3]);
		unsubscribe();
		store.set('country', 'SWE', [1, 2, 3]);
		expect(calls).toBe(3);
	});
});
