// How the frame hosts the map canvas: the list of map modes, the current mode, the zoom it reports, and the
// renders the frame starts, with their "Rendering map…" states and the message of a failed one, which the map
// area shows (the frame's own actions report elsewhere, so that "Retry" only ever renders again).
import { LatestRequest } from '$lib/kit/latestAnswer.svelte';
import type { MapCanvasOps } from '$lib/map/canvas/mapCanvas';
import type { MessageTimers } from '$lib/kit/timedMessage.svelte';
import type { ModeFacts } from '$lib/map/modes/modeFacts';
import { FIRST_MAP_MODE } from '$lib/session/projectOpening';

/** A re-render quicker than this shows no scrim, so quick renders do not flash. */
export const SCRIM_DELAY_MS = 150;

export interface MapHostingEnvironment {
	canvas: () => MapCanvasOps | undefined;
	/** The selected date of the date bar. */
	date: () => string | null;
	/** Empties the core's caches, so that the next render reads the files as they are now on disk. */
	invalidate: () => Promise<unknown>;
	timers: MessageTimers;
}

export class MapHosting {
	modes = $state<ModeFacts[]>([]);
	mode = $state(FIRST_MAP_MODE);
	/** True from the start until the first render ends, and during every render. */
	rendering = $state(true);
	/** The re-render scrim over a shown map. */
	scrim = $state(false);
	/** The message of the last render when it failed; empty while a render runs and after one succeeded. */
	error = $state('');
	zoom = $state(100);
	#env: MapHostingEnvironment;
	// A later render supersedes an earlier one: only the newest one's end clears the flags.
	#renders = new LatestRequest();
	#scrimTimer: unknown = null;

	constructor(env: MapHostingEnvironment) {
		this.#env = env;
	}

	async #run(start: (canvas: MapCanvasOps) => Promise<void>): Promise<void> {
		const canvas = this.#env.canvas();
		if (!canvas) return;
		const ticket = this.#renders.begin();
		this.error = '';
		this.rendering = true;
		this.#stopScrim();
		if (canvas.hasImage()) {
			this.#scrimTimer = this.#env.timers.setTimer(() => {
				if (this.#renders.isCurrent(ticket)) this.scrim = true;
			}, SCRIM_DELAY_MS);
		}
		try {
			await start(canvas);
		} catch (error) {
			if (this.#renders.isCurrent(ticket)) this.error = String(error);
		}
		if (!this.#renders.isCurrent(ticket)) return;
		this.rendering = false;
		this.#stopScrim();
	}

	#stopScrim(): void {
		if (this.#scrimTimer !== null) this.#env.timers.clearTimer(this.#scrimTimer);
		this.#scrimTimer = null;
		this.scrim = false;
	}

	/**
	 * Renders the current mode at `date` (the selected date when not given); `answer` is the image's answer when it
	 * was asked for already. Never rejects.
	 */
	render(options: { fit?: boolean; date?: string | null; answer?: Promise<ArrayBuffer> } = {}): Promise<void> {
		const date = options.date === undefined ? this.#env.date() : options.date;
		return this.#run((canvas) => canvas.render(this.mode, date, { fit: options.fit, answer: options.answer }));
	}

	/**
	 * The failed render's "Retry": the same render again can only fail the same way unless the files changed, so
	 * the core first forgets what it read (a file added or mended on disk since is then found), and the map is
	 * fitted when no image exists yet. Never rejects.
	 */
	async retry(): Promise<void> {
		this.error = '';
		const before = this.#renders.current;
		await this.#env.invalidate().catch(() => {});
		// A mode picked meanwhile has rendered afresh already.
		if (!this.#renders.isCurrent(before)) return;
		return this.render({ fit: !(this.#env.canvas()?.hasImage() ?? false) });
	}

	/** Shows another mode; `select` is a key to select once the mode's data has loaded. Never rejects. */
	switchMode(mode: string, select?: string): Promise<void> {
		this.mode = mode;
		return this.#run((canvas) => canvas.switchMode(mode, this.#env.date(), select));
	}

	/** After a save into `folder`: the canvas reloads the current mode's data and the provinces' states. */
	refreshAfterSave(folder: string): void {
		this.#env.canvas()?.refreshAfterSave(folder, this.#env.date());
	}

	/** After a save that changed the province map: the canvas drops its raster and the map is rendered again. */
	reloadProvinceMap(): Promise<void> {
		this.#env.canvas()?.forgetProvinceMap();
		return this.render();
	}

	dispose(): void {
		this.#stopScrim();
	}
}
