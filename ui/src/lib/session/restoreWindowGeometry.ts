// The main window's placement across runs: restored once from the stored geometry, then written back
// 250 ms after the last move or resize.
import { currentWindow, invoke, type HostWindow } from '$lib/host';

/** The stored form; `x`, `y`, `width` and `height` are the outer frame's, in physical pixels. */
export interface WindowGeometry {
	x: number;
	y: number;
	width: number;
	height: number;
	maximized: boolean;
}

export const SAVE_DELAY_MS = 250;
const MIN_WIDTH = 800;
const MIN_HEIGHT = 600;

type Call = (name: string, args?: Record<string, unknown>) => Promise<unknown>;

/** What a stored text asks of the window: maximise, a placement, or nothing (too small, or not a geometry). */
export function plannedRestore(
	text: unknown
): { kind: 'maximize' } | { kind: 'place'; geometry: WindowGeometry } | null {
	if (typeof text !== 'string' || text === '') return null;
	const geometry = JSON.parse(text) as Partial<WindowGeometry> | null;
	if (geometry?.maximized === true) return { kind: 'maximize' };
	const { x, y, width, height } = geometry ?? {};
	if (typeof width !== 'number' || typeof height !== 'number' || width < MIN_WIDTH || height < MIN_HEIGHT)
		return null;
	if (typeof x !== 'number' || typeof y !== 'number') return null;
	return { kind: 'place', geometry: { x, y, width, height, maximized: false } };
}

async function restore(window: HostWindow, call: Call) {
	const plan = plannedRestore(await call('get_window_geometry'));
	if (plan?.kind === 'maximize') {
		await window.maximize();
	} else if (plan?.kind === 'place') {
		const { x, y, width, height } = plan.geometry;
		await window.unmaximize();
		await window.setSize({ width, height });
		await window.setPosition({ x, y });
	}
}

async function save(window: HostWindow, call: Call) {
	const [position, size, maximized] = await Promise.all([
		window.outerPosition(),
		window.outerSize(),
		window.isMaximized()
	]);
	// Built field by field: the stored text keeps this order.
	const geometry: WindowGeometry = {
		x: position.x,
		y: position.y,
		width: size.width,
		height: size.height,
		maximized
	};
	await call('set_window_geometry', { value: JSON.stringify(geometry) });
}

/**
 * Restores the stored geometry, then keeps it up to date. Resolves with the stop operation, which cancels
 * a pending write and ends both subscriptions.
 */
export async function restoreWindowGeometry(
	window: HostWindow = currentWindow(),
	call: Call = invoke
): Promise<() => void> {
	// Any failure ends the restore silently; saving is set up all the same.
	await restore(window, call).catch(() => {});

	let timer: ReturnType<typeof setTimeout> | undefined;
	let stopped = false;
	const unsubscribes: (() => void)[] = [];
	const schedule = () => {
		clearTimeout(timer);
		timer = setTimeout(() => {
			timer = undefined;
			save(window, call).catch(() => {});
		}, SAVE_DELAY_MS);
	};
	// Subscribing only now keeps the restore itself from being saved back.
	try {
		unsubscribes.push(await window.onMoved(schedule));
		unsubscribes.push(await window.onResized(schedule));
	} catch {
		// Without both subscriptions nothing is saved for this run.
		unsubscribes.splice(0).forEach((unsubscribe) => unsubscribe());
	}
	return () => {
		if (stopped) return;
		stopped = true;
		clearTimeout(timer);
		unsubscribes.splice(0).forEach((unsubscribe) => unsubscribe());
	};
}
