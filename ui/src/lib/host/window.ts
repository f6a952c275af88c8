// The main window's geometry: host operations to read and set it, host events when it changes.
import { listen, type HostEvent } from './events';
import { invoke } from './invoke';

/** Physical pixels. */
export interface Position {
	x: number;
	y: number;
}

/** Physical pixels. */
export interface Size {
	width: number;
	height: number;
}

export interface HostWindow {
	outerPosition(): Promise<Position>;
	outerSize(): Promise<Size>;
	isMaximized(): Promise<boolean>;
	maximize(): Promise<void>;
	unmaximize(): Promise<void>;
	setSize(size: Size): Promise<void>;
	setPosition(position: Position): Promise<void>;
	onMoved(handler: (e: HostEvent<Position>) => void): Promise<() => void>;
	onResized(handler: (e: HostEvent<Size>) => void): Promise<() => void>;
}

async function windowOperation(name: string, args: Record<string, unknown> = {}): Promise<void> {
	await invoke<null>(`plugin:window|${name}`, args);
}

const mainWindow: HostWindow = {
	outerPosition: () => invoke<Position>('plugin:window|outer_position'),
	outerSize: () => invoke<Size>('plugin:window|outer_size'),
	isMaximized: () => invoke<boolean>('plugin:window|is_maximized'),
	maximize: () => windowOperation('maximize'),
	unmaximize: () => windowOperation('unmaximize'),
	setSize: ({ width, height }) => windowOperation('set_size', { width, height }),
	setPosition: ({ x, y }) => windowOperation('set_position', { x, y }),
	onMoved: (handler) => listen<Position>('window:moved', handler),
	onResized: (handler) => listen<Size>('window:resized', handler)
};

/** The window the page is shown in; there is only the main window. */
export function currentWindow(): HostWindow {
	return mainWindow;
}
