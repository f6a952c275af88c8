// The view a selected map group opens: the entity behind the group's key in the shown mode, by its row.
import type { ViewRef } from '$lib/workspace/viewRef';
import { modeRecord } from '../modes/modeTable';

/** Null for a mode whose groups open nothing. */
export function groupView(mode: string, key: string): ViewRef | null {
	return modeRecord(mode).groupView?.(key) ?? null;
}
