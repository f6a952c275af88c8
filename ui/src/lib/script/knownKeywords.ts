// The built-in trigger and effect keywords a script view hands its block fields; a table that cannot be read
// is empty, so the fields still show and edit their blocks.
import type { Invoke } from '$lib/host';
import type { KnownKeyword } from './scriptBlock';

export interface KnownKeywords {
	triggers: KnownKeyword[];
	effects: KnownKeyword[];
}

/** Never rejects. */
export async function readKnownKeywords(invoke: Invoke): Promise<KnownKeywords> {
	const read = (command: string) => invoke<KnownKeyword[]>(command).catch((): KnownKeyword[] => []);
	const [triggers, effects] = await Promise.all([read('get_known_triggers'), read('get_known_effects')]);
	return { triggers, effects };
}
