// Tests of the editor's keyboard rules, in their order, and of the project-name field's own keys.
import { describe, expect, it } from 'vitest';
import { editorKeyAction, nameFieldKeyAction, type KeyAction, type KeyPress, type KeyState } from './keyboardRules';

const idle: KeyState = { mapMode: 'provinces', tradeRouteSelected: false, workspaceFocused: false, brushArmed: false };

function press(key: string, mods: Partial<Omit<KeyPress, 'key'>> = {}): KeyPress {
	return { key, ctrlKey: false, metaKey: false, shiftKey: false, ...mods };
}

const ctrl = { ctrlKey: true };
const meta = { metaKey: true };
const ctrlShift = { ctrlKey: true, shiftKey: true };

describe('editorKeyAction', () => {
	it.each<{ name: string; event: KeyPress; state?: Partial<KeyState>; action: KeyAction | null }>([
		{ name: 'Ctrl+S saves', event: press('s', ctrl), action: { kind: 'save' } },
		{ name: 'Ctrl+Shift+S saves too', event: press('S', ctrlShift), action: { kind: 'save' } },
		{ name: 'Command+S counts as Ctrl+S', event: press('s', meta), action: { kind: 'save' } },
		{ name: 'Ctrl+Z undoes', event: press('z', ctrl), action: { kind: 'undo' } },
		{ name: 'Ctrl+Z with Caps Lock undoes', event: press('Z', ctrl), action: { kind: 'undo' } },
		{ name: 'Ctrl+Shift+Z redoes', event: press('Z', ctrlShift), action: { kind: 'redo' } },
		{ name: 'Ctrl+Y redoes', event: press('y', ctrl), action: { kind: 'redo' } },
		{ name: 'Ctrl+Shift+F finds', event: press('F', ctrlShift), action: { kind: 'find' } },
		{ name: 'Ctrl+F alone is the web view’s', event: press('f', ctrl), action: null },
		{ name: 'Ctrl+T is the workspace’s', event: press('t', ctrl), action: null },
		{ name: 'a plain letter is left alone', event: press('s'), action: null },
		{ name: 'Escape with no focused window cancels the map tool', event: press('Escape'), action: { kind: 'cancel-map-tool' } },
		{
			name: 'Escape with a focused workspace window is the window’s',
			event: press('Escape'),
			state: { workspaceFocused: true, brushArmed: true },
			action: null
		},
		{ name: '[ with a brush armed makes it smaller', event: press('['), state: { brushArmed: true }, action: { kind: 'brush', step: -1 } },
		{ name: '] with a brush armed makes it larger', event: press(']'), state: { brushArmed: true }, action: { kind: 'brush', step: 1 } },
		{ name: '] without a brush is left alone', event: press(']'), action: null },
		{ name: 'Ctrl+] is no brush step', event: press(']', ctrl), state: { brushArmed: true }, action: null },
		{
			name: 'Delete in the trade-node mode with a selected route removes a control point',
			event: press('Delete'),
			state: { mapMode: 'trade_nodes', tradeRouteSelected: true },
			action: { kind: 'remove-route-point' }
		},
		{
			name: 'Backspace does the same, before any Ctrl rule',
			event: press('Backspace', ctrl),
			state: { mapMode: 'trade_nodes', tradeRouteSelected: true },
			action: { kind: 'remove-route-point' }
		},
		{
			name: 'Delete without a selected route is left alone',
			event: press('Delete'),
			state: { mapMode: 'trade_nodes' },
			action: null
		},
		{
			name: 'Delete with a route selected in another mode is left alone',
			event: press('Delete'),
			state: { mapMode: 'provinces', tradeRouteSelected: true },
			action: null
		}
	])('$name', ({ event, state, action }) => {
		expect(editorKeyAction(event, { ...idle, ...state })).toEqual(action);
	});
});

/** A key pressed in the name field reaches the window's handler only when the field lets it bubble. */
function deliverFromNameField(event: KeyPress) {
	let stopped = false;
	const fieldAction = nameFieldKeyAction({ ...event, stopPropagation: () => (stopped = true) });
	return { fieldAction, editorAction: stopped ? null : editorKeyAction(event, idle) };
}

describe('the project-name field', () => {
	it.each<{ name: string; event: KeyPress; fieldAction: 'commit' | 'close' | null }>([
		{ name: 'Ctrl+Z edits the text and does not undo', event: press('z', ctrl), fieldAction: null },
		{ name: 'Ctrl+S does not save', event: press('s', ctrl), fieldAction: null },
		{ name: 'Enter commits', event: press('Enter'), fieldAction: 'commit' },
		{ name: 'Escape closes the field and cancels no map tool', event: press('Escape'), fieldAction: 'close' }
	])('$name', ({ event, fieldAction }) => {
		expect(deliverFromNameField(event)).toEqual({ fieldAction, editorAction: null });
	});
});
