// Ambient types of the UI: the host client exposed on the page for the browser tests.
declare global {
	var __rkHost: typeof import('$lib/host');
}

export {};
