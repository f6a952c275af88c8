// Tests of the country details read: the details first, then the top level of each file they name; a file
// that does not read leaves the details shown with its error.
import { describe, expect, it } from 'vitest';
import { COUNTRY_FILE, HISTORY, historyTop, leaf, sweden } from './countryDetails.fixture';
import { readCountryDetails, type CountryRequest } from './detailsLoad.svelte';

const request: CountryRequest = { installPath: '/i', modPath: '/m', tag: 'SWE', date: '1500.1.1' };
const countryTop = [leaf('graphical_culture', 'westerngfx')];
const parseArgs = (file: string) => ({ installPath: '/i', modPath: '/m', file, path: [] });

function deferredInvoke() {
	const pending: { command: string; args: Record<string, unknown>; settle: (ok: boolean, value: unknown) => void }[] = [];
	const invoke = <T>(command: string, args: Record<string, unknown> = {}) =>
		new Promise<T>((resolve, reject) =>
			pending.push({ command, args, settle: (ok, value) => (ok ? resolve(value as T) : reject(value)) })
		);
	return { invoke, pending };
}

/** Lets the read go on to the calls that follow an answer. */
const settled = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('readCountryDetails', () => {
	it.each([
		{
			name: 'both files read',
			details: sweden(),
			failing: [],
			calls: [HISTORY, COUNTRY_FILE],
			read: { historyTop: historyTop(), countryTop, readErrors: [] }
		},
		{
			name: 'a history file that does not parse: no nodes and its error, the details still come',
			details: sweden(),
			failing: [HISTORY],
			calls: [HISTORY, COUNTRY_FILE],
			read: { historyTop: null, countryTop, readErrors: [`${HISTORY}: Unexpected "}" at line 3`] }
		},
		{
			name: 'a country file that does not parse',
			details: sweden(),
			failing: [COUNTRY_FILE],
			calls: [HISTORY, COUNTRY_FILE],
			read: { historyTop: historyTop(), countryTop: null, readErrors: [`${COUNTRY_FILE}: Unexpected "}" at line 3`] }
		},
		{
			name: 'no history file: it is not asked for',
			details: sweden({ values: { history_file: null } }),
			failing: [],
			calls: [COUNTRY_FILE],
			read: { historyTop: null, countryTop, readErrors: [] }
		}
	])('$name', async ({ details, failing, calls, read }) => {
		const { invoke, pending } = deferredInvoke();
		const reading = readCountryDetails(invoke, request);
		expect(pending.map((call) => [call.command, call.args])).toEqual([['get_country_details', request]]);
		pending[0].settle(true, details);
		await settled();
		expect(pending.slice(1).map((call) => [call.command, call.args])).toEqual(calls.map((file) => ['parse_script_block', parseArgs(file)]));
		const failed = new Set<string>(failing);
		for (const call of pending.slice(1)) {
			const file = call.args.file as string;
			if (failed.has(file)) call.settle(false, 'Unexpected "}" at line 3');
			else call.settle(true, { nodes: file === HISTORY ? historyTop() : countryTop, raw: '', span: [0, 0] });
		}
		expect(await reading).toEqual({ details, ...read });
	});

	it('rejects with the error text when the details do not come, and reads no file', async () => {
		const { invoke, pending } = deferredInvoke();
		const reading = readCountryDetails(invoke, request);
		pending[0].settle(false, 'Unknown country: SWE');
		await expect(reading).rejects.toBe('Unknown country: SWE');
		expect(pending).toHaveLength(1);
	});
});
