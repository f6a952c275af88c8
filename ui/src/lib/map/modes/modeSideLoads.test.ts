import { describe, expect, it } from 'vitest';
import { cultureColors, loadSideData } from './modeSideLoads';

const place = { installPath: '/game', modPath: '/mod', date: '1500.1.1' };

/** Answers the listed commands; every other one fails as an unregistered command does. */
function fakeInvoke(answers: Record<string, unknown>) {
	const calls: [string, Record<string, unknown> | undefined][] = [];
	const invoke = async <T>(command: string, args?: Record<string, unknown>): Promise<T> => {
		calls.push([command, args]);
		if (command in answers) return answers[command] as T;
		throw new Error(`Unknown command: ${command}`);
	};
	return { invoke, calls };
}

describe('loadSideData', () => {
	it('asks each load of the mode with its arguments', async () => {
		const { invoke, calls } = fakeInvoke({ get_geo_network: { areas: [] }, validate: [{ severity: 'warning' }] });
		const side = await loadSideData(invoke, 'regions', place);
		expect(side).toEqual({ geoNetwork: { areas: [] }, issues: [{ severity: 'warning' }] });
		expect(calls).toEqual([
			['get_geo_network', { installPath: '/game', modPath: '/mod' }],
			['validate', { installPath: '/game', modPath: '/mod', date: '1500.1.1', domain: 'areas' }]
		]);
	});

	it.each([
		{ mode: 'trade_nodes', side: { tradeNetwork: null, iconAtlas: null, tradeDetails: [] } },
		{ mode: 'trade_companies', side: { colonialData: null, issues: [] } },
		{ mode: 'political', side: {} }
	])('$mode: failed loads leave their entries empty', async ({ mode, side }) => {
		expect(await loadSideData(fakeInvoke({}).invoke, mode, place)).toEqual(side);
	});
});

it('culture colours keep only three bytes', () => {
	const side = { cultureColors: { swedish: [1, 2, 3], danish: [1, 2], sami: [1, 2, 300], finnish: 'red' } };
	expect(cultureColors(side)).toEqual(new Map([['swedish', [1, 2, 3]]]));
	expect(cultureColors({ cultureColors: null })).toEqual(new Map());
});
