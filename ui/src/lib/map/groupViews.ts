// The view a selected map group opens: the entity behind the group's key in the shown mode.
import type { ViewRef } from '$lib/workspace/viewRef';

/** Null for a mode whose groups open nothing. */
export function groupView(mode: string, key: string): ViewRef | null {
	void mode;
	void key;
	throw new Error('not built yet');
}
