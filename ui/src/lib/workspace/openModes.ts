// How a click asks for a view to be opened, and which map mode a map-bound view goes with.
import type { ViewRef } from './viewRef';

export type OpenMode = 'reuse' | 'window' | 'background-tab' | 'tab';

/** Shift: a new window; middle button, Ctrl or Meta: a background tab; anything else reuses. */
export function openModeOfClick(event?: Pick<MouseEvent, 'shiftKey' | 'ctrlKey' | 'metaKey' | 'button'> | null): OpenMode {
	if (!event) return 'reuse';
	if (event.shiftKey) return 'window';
	if (event.button === 1 || event.ctrlKey || event.metaKey) return 'background-tab';
	return 'reuse';
}

export function mapModeOfView(view: ViewRef): string | null {
	switch (view.kind) {
		case 'trade-node':
			return 'trade_nodes';
		case 'area':
			return 'areas';
		case 'region':
			return 'regions';
		case 'colonial':
			return view.colonialKind;
		case 'adjacency':
			return 'provinces';
		case 'climate':
			return view.key === 'winter' ? 'winter' : 'climate';
		default:
			return null;
	}
}
