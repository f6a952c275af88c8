// The launch screen's installation choice: what start-up selects and how a folder picked by hand joins the list.
import type { Installation } from './launchRecords';

export const MANUAL_SOURCE = 'Selected manually';

export interface InstallationChoice {
	installations: Installation[];
	selected: string | null;
	error: string;
}

/**
 * Start-up: the detected installations, the saved one selected, else the first detected one. A saved
 * folder that detection did not find gets a row of its own, so that the selection is visible.
 */
export function startupChoice(
	detected: PromiseSettledResult<Installation[]>,
	saved: PromiseSettledResult<string | null>
): InstallationChoice {
	if (detected.status === 'rejected') return { installations: [], selected: null, error: String(detected.reason) };
	const savedPath = saved.status === 'fulfilled' ? saved.value : null;
	const selected = savedPath || (detected.value[0]?.path ?? null);
	return { installations: withManual(detected.value, selected), selected, error: '' };
}

/** Appends a hand-picked folder unless a row has exactly that path text already. */
export function withManual(installations: Installation[], path: string | null): Installation[] {
	if (path === null || installations.some((row) => row.path === path)) return installations;
	return [...installations, { path, source: MANUAL_SOURCE }];
}
