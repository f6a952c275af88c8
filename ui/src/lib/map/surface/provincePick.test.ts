// Tests of the map's province pick: a picked province goes to the view that armed the pick, only once.
import { describe, expect, it } from 'vitest';
import { ProvincePick } from './provincePick.svelte';

describe('the province pick', () => {
	it('hands the clicked province to the view that armed it alone, until it takes it', () => {
		const pick = new ProvincePick();
		const country = pick.forView();
		const culture = pick.forView();
		country.arm();
		expect(pick.armed).toBe(true);
		pick.pick(7);
		expect(pick.armed).toBe(false);
		expect([country.request, culture.request]).toEqual([7, null]);
		culture.consume();
		expect(country.request).toBe(7);
		country.consume();
		expect(country.request).toBeNull();
	});

	it('goes to the view that armed it last', () => {
		const pick = new ProvincePick();
		const country = pick.forView();
		const culture = pick.forView();
		country.arm();
		culture.arm();
		pick.pick(3);
		expect([country.request, culture.request]).toEqual([null, 3]);
	});

	it.each([
		['a click while not armed gives nothing', false],
		['a cancelled pick gives nothing', true]
	])('%s', (_case, armFirst) => {
		const pick = new ProvincePick();
		const view = pick.forView();
		if (armFirst) {
			view.arm();
			expect(pick.cancel()).toBe(true);
		}
		expect(pick.cancel()).toBe(false);
		pick.pick(5);
		expect(view.request).toBeNull();
	});

	it('forgets an untaken province when armed again', () => {
		const pick = new ProvincePick();
		const view = pick.forView();
		view.arm();
		pick.pick(5);
		view.arm();
		expect(view.request).toBeNull();
	});
});
