// Where a stroke painted on the map goes in the province history files: the top-level statements, or a
// dated block of the selected date when the top level would not show at that date.
import type { EditComposite } from '$lib/edits/EditQueue';
import type { Invoke } from '$lib/gamedata/detailsLoad.svelte';

/** Province id → the keys its dated blocks set on or before the selected date. */
export type ShadowedKeys = Map<number, Set<string>>;

/** An empty map when the command fails: then nothing is routed at or before the start date. */
export async function loadShadowedKeys(invoke: Invoke, installPath: string, modPath: string | null, date: string | null): Promise<ShadowedKeys> {
	void invoke;
	void installPath;
	void modPath;
	void date;
	throw new Error('not built yet');
}

export interface RoutingContext {
	selectedDate: string | null;
	startDate: string | null;
	shadowed: ShadowedKeys;
}

export interface RoutedStroke {
	/** Null when nothing is left to push. */
	composite: EditComposite | null;
	/** Removals of start-state statements left out: a later date cannot undo what the start state says. */
	leftOut: number;
}

/** The stroke's composite as it is to be pushed. */
export function routeStroke(composite: EditComposite, ctx: RoutingContext): RoutedStroke {
	void composite;
	void ctx;
	throw new Error('not built yet');
}
