// The operations the editor frame calls on the map canvas: the only coupling between the frame and the map,
// so a new canvas replaces the old one without the frame changing.

export interface RenderOptions {
	/** Fit the whole map into the view once the image is shown. */
	fit?: boolean;
	/** The answer of `render_map_mode` for this mode and date, when it was asked for already. */
	answer?: Promise<ArrayBuffer>;
}

export interface MapCanvasOps {
	/**
	 * Renders `mode` at `date`. Resolves once the image is shown, or at once when a later render superseded this
	 * one; rejects with the error text of a failed render.
	 */
	render(mode: string, date: string | null, options?: RenderOptions): Promise<void>;
	/**
	 * Switches the tools and data to `mode` and renders it at `date`; `select` names a trade node, colonial
	 * entry or area to select once the mode's data has loaded. Settles as `render` does.
	 */
	switchMode(mode: string, date: string | null, select?: string): Promise<void>;
	/** Fits the whole map into the view, centred; nothing before an image exists. */
	fit(): void;
	/** Scale 1 about the centre of the view. */
	zoomActual(): void;
	/**
	 * Centres the province on the view, zoomed in to at least the province zoom scale; nothing before an image
	 * exists or for a province without a pixel on the map.
	 */
	zoomToProvince(id: number): Promise<void>;
	/** The provinces to mark in the political mode until the next call; null clears them. */
	highlightMembers(ids: readonly number[] | null): void;
	/** Cancels the armed tool or the current selection; true when something was cancelled. */
	cancel(): boolean;
	/** Clears the selected group. */
	clearSelection(): void;
	/** Whether a brush tool is armed, for the bracket keys. */
	brushArmed(): boolean;
	/** One brush size step: -1 smaller, 1 larger. */
	brushStep(step: -1 | 1): void;
	/** Whether a trade route is selected, for Delete and Backspace in the trade-node mode. */
	tradeRouteSelected(): boolean;
	/** Removes the last control point of the selected route's curve while it has more than two. */
	removeRouteControlPoint(): void;
	/** Whether a map image is shown. */
	hasImage(): boolean;
	/** Forgets the cached province states, as after a date change. */
	forgetProvinceStates(): void;
	/**
	 * Takes `date` as the view date of a map rendered at no date, once the date bar has read the start date the core
	 * rendered it at; a map rendered at a date keeps its own.
	 */
	settleViewDate(date: string | null): void;
	/** After a save into `folder`: reloads the current mode's data and the provinces' states at `date`. */
	refreshAfterSave(folder: string, date: string | null): void;
	/**
	 * After a save that changed the province map: drops the province raster and reloads and revalidates the
	 * adjacency rows when they were loaded; the frame renders again afterwards.
	 */
	forgetProvinceMap(): void;
	/** Attaches the wheel zoom and the resize observer to the map area; returns their removal. */
	attach(area: HTMLElement): () => void;
}
