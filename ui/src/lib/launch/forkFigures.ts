// The fork dialog's figures: byte counts as text, the free-space rule of the core and the copy's percent.
import type { ForkPlan, ForkProgress } from './launchRecords';

const KIB = 1024;
const MIB = 1024 * 1024;
/** The fixed part of the free-space margin the core asks for above the copy's size. */
const SPACE_MARGIN_BYTES = 64 * MIB;

export function formatForkSize(bytes: number): string {
	if (bytes <= 0) return '0 MB';
	const mib = bytes / MIB;
	if (mib >= 1024) return `${(mib / 1024).toFixed(2)} GB`;
	if (mib >= 1) return `${Math.round(mib)} MB`;
	return `${Math.round(bytes / KIB)} KB`;
}

/** The bytes the chosen variant copies; nothing is measured without a plan. */
export function forkSize(plan: ForkPlan | null, fullCopy: boolean): number {
	if (!plan) return 0;
	return fullCopy ? plan.sizeFull : plan.sizeSkip;
}

/** The rule `start_fork` applies; a free space of 0 means it could not be read, and then nothing is refused. */
export function hasEnoughSpace(plan: ForkPlan | null, size: number): boolean {
	if (!plan || plan.freeBytes === 0) return true;
	return plan.freeBytes >= size + Math.floor(size / 20) + SPACE_MARGIN_BYTES;
}

export function forkPercent({ copiedBytes, totalBytes }: ForkProgress): number {
	if (totalBytes === 0) return 0;
	return Math.min(100, Math.round((copiedBytes * 100) / totalBytes));
}
