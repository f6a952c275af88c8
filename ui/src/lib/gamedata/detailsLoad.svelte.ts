// A panel's read of its details: requests are numbered and an answer that is not the latest is dropped; each
// answer remembers the date it was read at and how many saved steps it holds.
import { invoke as hostInvoke, type Invoke } from '$lib/host';
import type { ParsedBlock, ScriptNode } from '$lib/script/scriptBlock';
import type { CountryDetails } from './countryDetails';
import type { CultureDetails, ReligionDetails } from './groupDetails';
import type { ProvinceDetails } from './provinceDetails';

/** What every details request carries. */
export interface ProjectRequest {
	installPath: string;
	modPath: string | null;
	/** For details at a date; null: the default view date. */
	date?: string | null;
}

export interface DatedRequest extends ProjectRequest {
	date: string | null;
}

export interface ProvinceRequest extends DatedRequest {
	id: number;
}

export interface KeyRequest extends ProjectRequest {
	key: string;
}

export const readCultureDetails = (invoke: Invoke, request: KeyRequest) =>
	invoke<CultureDetails>('get_culture_details', { ...request });

export const readReligionDetails = (invoke: Invoke, request: KeyRequest) =>
	invoke<ReligionDetails>('get_religion_details', { ...request });

export const readProvinceDetails = (invoke: Invoke, request: ProvinceRequest) =>
	invoke<ProvinceDetails>('get_province_details', { ...request });

export class DetailsLoad<R extends ProjectRequest, T> {
	#read: (invoke: Invoke, request: R) => Promise<T>;
	#invoke: Invoke;
	#sequence = 0;
	/** The latest answer; kept while a newer request runs and after a failed one. */
	details = $state.raw<T | null>(null);
	/** The date the details were read at. */
	date = $state<string | null>(null);
	/** How many of the session's saved steps had been saved when the details were asked for. */
	savedCount = $state(0);
	/** The error text of the latest answer; null when it succeeded. */
	error = $state<string | null>(null);

	constructor(read: (invoke: Invoke, request: R) => Promise<T>, invoke: Invoke = hostInvoke) {
		this.#read = read;
		this.#invoke = invoke;
	}

	/** Never rejects. */
	async load(request: R, savedCount: number): Promise<void> {
		const sequence = ++this.#sequence;
		try {
			const details = await this.#read(this.#invoke, request);
			if (sequence !== this.#sequence) return;
			this.details = details;
			this.date = request.date ?? null;
			this.savedCount = savedCount;
			this.error = null;
		} catch (error) {
			if (sequence !== this.#sequence) return;
			this.error = String(error);
		}
	}
}

export interface CountryRequest extends DatedRequest {
	tag: string;
}

/** The country details with the top-level entries of its two files, which tell the edits what is there. */
export interface CountryRead {
	details: CountryDetails;
	/** Null when the country has no history file, or when it could not be read. */
	historyTop: ScriptNode[] | null;
	countryTop: ScriptNode[] | null;
	/** Why a file the details name could not be read for editing. */
	readErrors: string[];
}

export async function readCountryDetails(invoke: Invoke, request: CountryRequest): Promise<CountryRead> {
	const details = await invoke<CountryDetails>('get_country_details', { ...request });
	const readErrors: string[] = [];
	const top = async (file: string | null) => {
		if (file === null) return null;
		try {
			const block = await invoke<ParsedBlock>('parse_script_block', { installPath: request.installPath, modPath: request.modPath, file, path: [] });
			return block.nodes;
		} catch (error) {
			readErrors.push(`${file}: ${String(error)}`);
			return null;
		}
	};
	const [historyTop, countryTop] = await Promise.all([top(details.history_file), top(details.country_file)]);
	return { details, historyTop, countryTop, readErrors };
}
