// A panel's read of its details, of which only the latest request's answer counts; each answer remembers the
// date it was read at and how many saved steps it holds.
import { invoke as hostInvoke, type Invoke } from '$lib/host';
import { LatestLoad } from '$lib/kit/latestAnswer.svelte';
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

/** One taken answer with what it was asked at. */
interface DatedDetails<T> {
	details: T | null;
	date: string | null;
	savedCount: number;
}

export class DetailsLoad<R extends ProjectRequest, T> {
	#read: (invoke: Invoke, request: R) => Promise<T>;
	#invoke: Invoke;
	// Kept while a newer request runs and after a failed one, so that the panel does not blank.
	#answers = new LatestLoad<DatedDetails<T>>({ initial: { details: null, date: null, savedCount: 0 } });

	constructor(read: (invoke: Invoke, request: R) => Promise<T>, invoke: Invoke = hostInvoke) {
		this.#read = read;
		this.#invoke = invoke;
	}

	/** The latest answer. */
	get details(): T | null {
		return this.#answers.value.details;
	}

	/** The date the details were read at. */
	get date(): string | null {
		return this.#answers.value.date;
	}

	/** How many of the session's saved steps had been saved when the details were asked for. */
	get savedCount(): number {
		return this.#answers.value.savedCount;
	}

	/** The error text of the latest answer; null when it succeeded. */
	get error(): string | null {
		return this.#answers.error;
	}

	/** Never rejects. */
	async load(request: R, savedCount: number): Promise<void> {
		await this.#answers.load(async () => ({ details: await this.#read(this.#invoke, request), date: request.date ?? null, savedCount }));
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
