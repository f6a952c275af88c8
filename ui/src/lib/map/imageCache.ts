// The page's cache of country flag images: one shared pending URL per installation, mod and tag, kept for the
// page's life (failures too, so a missing flag is asked for once) until a save writes that tag's flag.
import { invoke } from '$lib/host';

export type FlagInvoke = (command: string, args: Record<string, unknown>) => Promise<unknown>;

export interface ImageCache {
	/** Resolves to an object URL of the flag PNG, or null when the flag cannot be had. Never rejects. */
	countryFlag(installPath: string, modPath: string | null, tag: string): Promise<string | null>;
	/** Drops every entry of `tag` (all installations and mods), so that a saved flag is read again. */
	forgetFlag(tag: string): void;
}

// The fields joined with a character no path or tag holds.
const SEPARATOR = '\u0000';

/** `toUrl` turns PNG bytes into a displayable URL; tests pass their own. */
export function createImageCache(call: FlagInvoke, toUrl: (png: Blob) => string = (png) => URL.createObjectURL(png)): ImageCache {
	const flags = new Map<string, Promise<string | null>>();
	return {
		countryFlag(installPath, modPath, tag) {
			const key = [installPath, modPath ?? '', tag].join(SEPARATOR);
			let flag = flags.get(key);
			if (!flag) {
				flag = call('get_country_flag', { installPath, modPath, tag }).then(
					(bytes) => (bytes instanceof ArrayBuffer || ArrayBuffer.isView(bytes) ? toUrl(new Blob([bytes as BlobPart], { type: 'image/png' })) : null),
					() => null
				);
				flags.set(key, flag);
			}
			return flag;
		},
		forgetFlag(tag) {
			// A view may still show the old URL, so it is not revoked.
			for (const key of [...flags.keys()]) if (key.endsWith(SEPARATOR + tag)) flags.delete(key);
		}
	};
}

export const imageCache: ImageCache = createImageCache((command, args) => invoke(command, args));
