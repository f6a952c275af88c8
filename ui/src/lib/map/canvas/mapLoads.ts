// What the map asks the core for: a mode's image, the province raster, the political rows and the mode's data.
// Each request has a token; a superseded request asks for nothing more, and what it was answered is dropped.
import type { Invoke } from '$lib/host';
import { LatestRequest } from '$lib/kit/latestAnswer.svelte';
import { computeCentroids, type MapPoint } from '../surface/centroids';
import { decodeMapImage, releaseMapImage, type MapImage } from '../surface/mapImage';
import { measured } from '../surface/mapTimeline';
import { parseModeData, type ModeData } from '../modes/modeData';
import { loadSideData, type SideData } from '../modes/modeSideLoads';
import { modeRecord } from '../modes/modeTable';
import { loadShadowedKeys, type ShadowedKeys } from '../surface/paintRouting';
import { loadPoliticalRows, type PoliticalRows } from '../modes/politicalRows';
import { prepareProvinceBoxes } from '../surface/provinceBoxes';
import { readProvinceIdRaster, type ProvinceIdRaster } from '../surface/provinceIdRaster';
import { RecolorLayer } from '../surface/recolorLayer';

/** Where the map is read from. */
export interface MapPlace {
	installPath: string;
	modPath: string | null;
}

/** What a mode loads beside its image, asked for at once. */
export interface ModeLoads {
	data: Promise<ModeData>;
	side: Promise<SideData>;
	rows: Promise<void>;
}

/** A mode's image, newly shown. */
export interface ShownImage {
	/** No image was shown before it. */
	first: boolean;
	/** Its mode's loads, under way since the image was answered. */
	loads: ModeLoads;
}

/** A mode's data with what it is drawn and edited with. */
export interface LoadedMode {
	data: ModeData;
	/** The recoloured image of a mode whose provinces repaint; null for a plain picture. */
	layer: RecolorLayer | null;
	side: SideData;
}

const NO_KEYS: ReadonlySet<string> = new Set();

export class MapLoads {
	/** The shown mode's image. */
	image: MapImage | null = null;
	/** Kept across modes once loaded: the province map does not change with them. */
	raster: ProvinceIdRaster | null = null;
	/** Of the view date; null until loaded. */
	rows: PoliticalRows | null = null;
	readonly #requests = new LatestRequest();
	#centres: { raster: ProvinceIdRaster; points: Map<number, MapPoint> } | null = null;
	#shadowed: ShadowedKeys = new Map();
	#shadowedPlace = '';
	readonly #invoke: Invoke;
	readonly #place: () => MapPlace;

	constructor(invoke: Invoke, place: () => MapPlace) {
		this.#invoke = invoke;
		this.#place = place;
	}

	/** Starts a request: every earlier one is superseded. */
	begin(): number {
		return this.#requests.begin();
	}

	/** The latest request's token. */
	get token(): number {
		return this.#requests.current;
	}

	isCurrent(my: number): boolean {
		return this.#requests.isCurrent(my);
	}

	/** Supersedes every request and lets go of the image: the map is taken down. */
	close(): void {
		this.#requests.supersede();
		if (this.image) releaseMapImage(this.image);
		this.image = null;
	}

	/**
	 * Renders `mode` and shows its image in place of the held one, its data asked for while the image decodes;
	 * null when the request was superseded meanwhile. `answer` is the render's answer when it was asked for already.
	 */
	async showImage(my: number, mode: string, date: string | null, answer?: Promise<ArrayBuffer>): Promise<ShownImage | null> {
		const { installPath, modPath } = this.#place();
		const png = await (answer ?? this.#invoke<ArrayBuffer>('render_map_mode', { installPath, modPath, mode, date }));
		// A superseded request asks for nothing more; the current one's data is built while its image decodes,
		// which starts first as the map waits for it.
		if (!this.#requests.isCurrent(my)) return null;
		const decoding = decodeMapImage(png);
		decoding.catch(() => {});
		const loads = this.#startModeLoads(mode, my, date);
		const decoded = await decoding;
		if (!this.#requests.isCurrent(my)) {
			releaseMapImage(decoded);
			return null;
		}
		const first = this.image === null;
		if (this.image) releaseMapImage(this.image);
		this.image = decoded;
		return { first, loads };
	}

	#startModeLoads(mode: string, my: number, date: string | null): ModeLoads {
		const { installPath, modPath } = this.#place();
		const data = this.#invoke<ArrayBuffer>('get_mode_data', { installPath, modPath, mode, date }).then(parseModeData);
		// An image that fails to decode ends the render before its data is awaited; the data's own failure is not a second error.
		data.catch(() => {});
		return {
			data,
			side: loadSideData(this.#invoke, mode, { installPath, modPath, date }),
			rows: modeRecord(mode).rows ? this.#ensureRows(my, date) : Promise.resolve()
		};
	}

	/** The shown image's mode data, layer and side loads; null when the request was superseded meanwhile. */
	async modeData(my: number, mode: string, loads: ModeLoads): Promise<LoadedMode | null> {
		const data = await loads.data;
		if (!this.#requests.isCurrent(my)) return null;
		let layer: RecolorLayer | null = null;
		if (data.kind === 'categorical' || modeRecord(mode).repaint !== null) {
			await this.ensureRaster(my);
			const { raster, image } = this;
			if (!this.#requests.isCurrent(my) || !raster || !image) return null;
			if (raster.width !== image.width || raster.height !== image.height) {
				throw new Error(`The province map is ${raster.width} × ${raster.height} but the ${mode} image is ${image.width} × ${image.height}`);
			}
			layer = new RecolorLayer(image, raster);
		}
		// The province-colours tools read the province of each bitmap colour from the raster.
		if (modeRecord(mode).tools === 'provinceColors') await this.ensureRaster(my);
		const [, side] = await Promise.all([loads.rows, loads.side]);
		if (!this.#requests.isCurrent(my)) {
			layer?.release();
			return null;
		}
		return { data, layer, side };
	}

	/** Loads the raster unless held; a superseded request's answer is dropped. */
	async ensureRaster(my: number): Promise<void> {
		if (this.raster) return;
		const start = performance.now();
		const { installPath, modPath } = this.#place();
		const answer = await this.#invoke<ArrayBuffer>('get_province_ids', { installPath, modPath });
		if (!this.#requests.isCurrent(my)) return;
		this.raster = readProvinceIdRaster(answer);
		performance.measure('map raster', { start });
		prepareProvinceBoxes(this.raster);
	}

	async #ensureRows(my: number, date: string | null): Promise<void> {
		if (this.rows) return;
		const { installPath, modPath } = this.#place();
		try {
			const fresh = await loadPoliticalRows(this.#invoke, installPath, modPath, date);
			if (this.#requests.isCurrent(my)) this.rows = fresh;
		} catch {
			// The mode works without them: nothing is known to be water or occupied.
		}
	}

	/** After a save: the rows of the saved folder, taken unless a newer request came meanwhile; true when taken. */
	async rowsAfterSave(folder: string, date: string | null): Promise<boolean> {
		const my = this.#requests.current;
		const fresh = await loadPoliticalRows(this.#invoke, this.#place().installPath, folder, date);
		if (!this.#requests.isCurrent(my)) return false;
		this.rows = fresh;
		return true;
	}

	/** Province centres of the raster, computed once per raster; null without one. */
	centres(): Map<number, MapPoint> | null {
		const held = this.raster;
		if (!held) return null;
		if (this.#centres?.raster !== held) {
			this.#centres = { raster: held, points: measured('map centres', () => computeCentroids(held.ids, held.width, held.height)) };
		}
		return this.#centres.points;
	}

	forgetRaster(): void {
		this.raster = null;
		this.#centres = null;
	}

	/** Asks again for the keys dated blocks set, when the place or the date changed. */
	reloadShadowedKeys(date: string | null): void {
		const { installPath, modPath } = this.#place();
		const place = JSON.stringify([installPath, modPath, date]);
		if (place === this.#shadowedPlace) return;
		this.#shadowedPlace = place;
		void loadShadowedKeys(this.#invoke, installPath, modPath, date).then((keys) => {
			if (this.#shadowedPlace === place) this.#shadowed = keys;
		});
	}

	get shadowed(): ShadowedKeys {
		return this.#shadowed;
	}

	shadowedKeys(id: number): ReadonlySet<string> {
		return this.#shadowed.get(id) ?? NO_KEYS;
	}
}
