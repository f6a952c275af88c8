// The province panel's read of `get_province_details`: requests are numbered and an answer that is not the
// latest is dropped; each answer remembers the date it was read at and how many saved steps it holds.
import { invoke as hostInvoke } from '$lib/host';
import type { ProvinceDetails } from './provinceDetails';

export interface ProvinceRequest {
	installPath: string;
	modPath: string | null;
	id: number;
	/** Null: the default view date. */
	date: string | null;
}

type Invoke = <T>(command: string, args?: Record<string, unknown>) => Promise<T>;

export class ProvinceDetailsLoad {
	#invoke: Invoke;
	#sequence = 0;
	/** The latest answer; kept while a newer request runs and after a failed one. */
	details = $state.raw<ProvinceDetails | null>(null);
	/** The date the details were read at. */
	date = $state<string | null>(null);
	/** How many of the session's saved steps had been saved when the details were asked for. */
	savedCount = $state(0);
	/** The error text of the latest answer; null when it succeeded. */
	error = $state<string | null>(null);

	constructor(invoke: Invoke = hostInvoke) {
		this.#invoke = invoke;
	}

	/** Never rejects. */
	async load(request: ProvinceRequest, savedCount: number): Promise<void> {
		const sequence = ++this.#sequence;
		try {
			const details = await this.#invoke<ProvinceDetails>('get_province_details', { ...request });
			if (sequence !== this.#sequence) return;
			this.details = details;
			this.date = request.date;
			this.savedCount = savedCount;
			this.error = null;
		} catch (error) {
			if (sequence !== this.#sequence) return;
			this.error = String(error);
		}
	}
}
