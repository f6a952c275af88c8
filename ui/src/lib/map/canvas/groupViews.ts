// The view a selected map group opens: the entity behind the group's key in the shown mode.
import { colonialView, countryView, keyedView, provinceView, type KeyedKind, type ViewRef } from '$lib/workspace/viewRef';

/** The modes whose keys name an entity of one keyed view kind. */
const KEYED_KIND_OF_MODE: Readonly<Record<string, KeyedKind>> = {
	religion: 'religion',
	culture: 'culture',
	trade_nodes: 'trade-node',
	areas: 'area',
	regions: 'region'
};

/** Null for a mode whose groups open nothing. */
export function groupView(mode: string, key: string): ViewRef | null {
	if (mode === 'political') return countryView(key);
	if (mode === 'colonial_regions' || mode === 'trade_companies') return colonialView(mode, key);
	if (mode === 'provinces') return /^\d+$/.test(key) ? provinceView(Number(key)) : null;
	return Object.hasOwn(KEYED_KIND_OF_MODE, mode) ? keyedView(KEYED_KIND_OF_MODE[mode], key) : null;
}
