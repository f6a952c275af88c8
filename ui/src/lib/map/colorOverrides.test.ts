// Tests of the page's colour store: set and remove by family, a change signal on every change, unsubscribing.
import { describe, expect, it } from 'vitest';
import { PageColorOverrides, pageColorOverrides } from './colorOverrides.svelte';

describe('PageColorOverrides', () => {
	it('keeps each family apart and removes a key set to null', () => {
		const store = new PageColorOverrides();
		store.set('country', 'SWE', [1, 2, 3]);
		store.set('religion', 'SWE', [4, 5, 6]);
		store.set('tradeGood', 'grain', [7, 8, 9]);
		store.set('religion', 'SWE', null);
		expect(store.colors.country).toEqual(new Map([['SWE', [1, 2, 3]]]));
		expect(store.colors.religion).toEqual(new Map());
		expect(store.colors.culture).toEqual(new Map());
		expect(store.colors.tradeGood).toEqual(new Map([['grain', [7, 8, 9]]]));
	});

	it('keeps its own copy of a colour', () => {
		const store = new PageColorOverrides();
		const rgb: [number, number, number] = [10, 20, 30];
		store.set('culture', 'swedish', rgb);
		rgb[0] = 99;
		expect(store.colors.culture.get('swedish')).toEqual([10, 20, 30]);
	});

	it('signals every set, a removal of a missing key and a direct change; not after unsubscribing', () => {
		const store = new PageColorOverrides();
		let calls = 0;
		const unsubscribe = store.subscribe(() => calls++);
		const before = store.version;
		store.set('country', 'SWE', [1, 2, 3]);
		store.set('country', 'SWE', [1, 2, 3]);
		store.set('country', 'DAN', null);
		store.colors.country.clear();
		store.changed();
		expect([calls, store.version - before]).toEqual([4, 4]);
		unsubscribe();
		store.set('country', 'SWE', [1, 2, 3]);
		expect(calls).toBe(4);
	});

	it('is one store for the page', () => {
		expect(pageColorOverrides()).toBe(pageColorOverrides());
	});
});
