// What the core says of each map mode, its row of `list_map_modes`: the facts both halves need. The core's mode
// table is the one place they are set; the UI's rows (modeTable.ts) hold only what the map does with a mode.
import { invoke } from '$lib/host';

export interface ModeFacts {
	id: string;
	label: string;
	/** The bitmap is shown as it is, with nothing to pick or recolour. */
	viewOnly: boolean;
	/** Read from the province history at the view date. */
	dated: boolean;
	/** Its groups stand for game keys that pending edits, jumps and new groups look up. */
	indexed: boolean;
	/** Its panel colours are the groups' own, kept in the settings rather than in the files. */
	userColors: boolean;
}

let listed: Promise<readonly ModeFacts[]> | null = null;

/** The core's modes in its order. The table is the core's own: it is asked once a page, again after a failure. */
export function listMapModes(): Promise<readonly ModeFacts[]> {
	if (listed === null) {
		const asked = invoke<ModeFacts[]>('list_map_modes');
		listed = asked;
		asked.catch(() => {
			if (listed === asked) listed = null;
		});
	}
	return listed;
}

/** The facts of mode `id`; null for a mode the core does not list. */
export async function modeFacts(id: string): Promise<ModeFacts | null> {
	return (await listMapModes()).find((mode) => mode.id === id) ?? null;
}
