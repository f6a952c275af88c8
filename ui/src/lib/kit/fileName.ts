// The last part of a relative path from the back end, which always separates with "/".

/** The last part of a relative path: the whole path when it has no "/". */
export function fileName(path: string): string {
	return path.slice(path.lastIndexOf('/') + 1);
}
