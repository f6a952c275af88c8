// How a click asks for a view to be opened.

export type OpenMode = 'reuse' | 'window' | 'background-tab' | 'tab';

/** Shift: a new window; middle button, Ctrl or Meta: a background tab; anything else reuses. */
export function openModeOfClick(event?: Pick<MouseEvent, 'shiftKey' | 'ctrlKey' | 'metaKey' | 'button'> | null): OpenMode {
	if (!event) return 'reuse';
	if (event.shiftKey) return 'window';
	if (event.button === 1 || event.ctrlKey || event.metaKey) return 'background-tab';
	return 'reuse';
}
