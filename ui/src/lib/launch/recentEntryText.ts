// How a recent entry's paths are shown: the project path shortened in the middle, the installation as a badge.

const SHORTEN_ABOVE = 52;
const KEEP_HEAD = 26;
const KEEP_TAIL = 25;

/** Counted in code points, so a character outside the basic plane is never cut in two. */
export function shortenPath(path: string): string {
	const chars = [...path];
	if (chars.length <= SHORTEN_ABOVE) return path;
	return `${chars.slice(0, KEEP_HEAD).join('')}…${chars.slice(-KEEP_TAIL).join('')}`;
}

/** The installation folder's own name; the whole text when it has none. */
export function installBadge(installPath: string): string {
	const parts = installPath.replace(/[/\\]+$/, '').split(/[/\\]/);
	const last = parts[parts.length - 1];
	return last === '' ? installPath : last;
}
