// The records the launch screen and the fork dialog exchange with the core and with the session host.

/** One editing session: what opening something hands to the session host. */
export type { ProjectSession } from '$lib/session/projectSession';

export interface Installation {
	path: string;
	source: string;
}

export interface RecentProject {
	projectPath: string | null;
	installPath: string;
	displayName: string;
	lastOpened: number;
	pinned: boolean;
	missing: boolean;
}

/** How the fork dialog opens: warning about a chosen Workshop folder, or browsing the Workshop items. */
export type ForkMode = 'warn' | 'browse';

export interface WorkshopMod {
	id: string;
	path: string;
	name: string;
	sizeBytes: number;
}

export interface ForkPlan {
	name: string;
	slug: string;
	sizeSkip: number;
	sizeFull: number;
	freeBytes: number;
}

export interface ForkProgress {
	copiedBytes: number;
	totalBytes: number;
	currentFile: string;
}

export interface ForkFinished {
	error: string | null;
	canceled: boolean;
	path: string | null;
	name: string | null;
}
