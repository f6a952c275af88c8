// Tests of the country details read: the details first, then the top level of each file they name; a file
// that does not read leaves the details shown with its error.
import { describe, expect, it } from 'vitest';
import { COUNTRY_FILE, HISTORY, historyTop, leaf, sweden } from './countryDetails.fixture';
import type { CountryDetails } from './countryDetails';
import { readCountryDetails, type CountryRequest } from './detailsLoad.svelte';

const request: CountryRequest = { installPath: '/i', modPath: '/m', tag: 'SWE', date: '1500.1.1' };
const countryTop = [leaf('graphical_culture', 'westerngfx')];
const parseArgs = (file: string) => ({ installPath: '/i', modPath: '/m', file, path: [] });

/** An invoke that answers at once, the files in `failing` with a parse error, and keeps every call. */
function answering(details: CountryDetails | string, failing: readonly string[] = []) {
	const calls: [string, Record<string, unknown>][] = [];
	const invoke = async <T>(command: string, args: Record<string, unknown> = {}): Promise<T> => {
		calls.push([command, args]);
		if (command === 'get_country_details') {
			if (typeof details === 'string') throw details;
			return details as T;
		}
		const file = args.file as string;
		if (failing.includes(file)) throw 'Unexpected "}" at line 3';
		return { nodes: file === HISTORY ? historyTop() : countryTop, raw: '', span: [0, 0] } as T;
	};
	return { invoke, calls };
}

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
		const { invoke, calls: made } = answering(details, failing);
		expect(await readCountryDetails(invoke, request)).toEqual({ details, ...read });
		expect(made).toEqual([['get_country_details', request], ...calls.map((file) => ['parse_script_block', parseArgs(file)])]);
	});

	it('rejects with the error text when the details do not come, and reads no file', async () => {
		const { invoke, calls } = answering('Unknown country: SWE');
		await expect(readCountryDetails(invoke, request)).rejects.toBe('Unknown country: SWE');
		expect(calls).toHaveLength(1);
	});
});
