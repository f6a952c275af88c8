// The editor's keyboard rules: which action a key press on the window asks for, worked through in a fixed
// order that stops at the first rule that applies; and the keys the project-name field keeps to itself.

/** The parts of a key event the rules read. */
export interface KeyPress {
	key: string;
	ctrlKey: boolean;
	metaKey: boolean;
	shiftKey: boolean;
}

/** What the rules need to know of the editor at the time of the key. */
export interface KeyState {
	mapMode: string;
	tradeRouteSelected: boolean;
	/** A workspace window is the focused window: its own keys come first. */
	workspaceFocused: boolean;
	brushArmed: boolean;
}

export type KeyAction =
	| { kind: 'remove-route-point' }
	/** Consumed only when the canvas answers that something was cancelled. */
	| { kind: 'cancel-map-tool' }
	| { kind: 'brush'; step: -1 | 1 }
	| { kind: 'find' }
	| { kind: 'save' }
	| { kind: 'undo' }
	| { kind: 'redo' };

/** The action of a key press, or null when the editor leaves the key alone. */
export function editorKeyAction(event: KeyPress, state: KeyState): KeyAction | null {
	const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
	// The Command key counts as Ctrl.
	const ctrl = event.ctrlKey || event.metaKey;
	if ((key === 'Delete' || key === 'Backspace') && state.mapMode === 'trade_nodes' && state.tradeRouteSelected) {
		return { kind: 'remove-route-point' };
	}
	if (key === 'Escape' && !state.workspaceFocused) return { kind: 'cancel-map-tool' };
	if (!ctrl && state.brushArmed && (key === '[' || key === ']')) return { kind: 'brush', step: key === '[' ? -1 : 1 };
	if (!ctrl) return null;
	if (key === 'f' && event.shiftKey) return { kind: 'find' };
	if (key === 's') return { kind: 'save' };
	if (key === 'z' && !event.shiftKey) return { kind: 'undo' };
	if (key === 'y' || (key === 'z' && event.shiftKey)) return { kind: 'redo' };
	return null;
}

export type NameFieldAction = 'commit' | 'close';

/**
 * The project-name field's keys: Enter commits, Escape closes without change. The field stops every key
 * from reaching the editor's handler, so Ctrl+Z there edits the text instead of undoing an edit.
 */
export function nameFieldKeyAction(event: KeyPress & { stopPropagation(): void }): NameFieldAction | null {
	event.stopPropagation();
	if (event.key === 'Enter') return 'commit';
	if (event.key === 'Escape') return 'close';
	return null;
}
