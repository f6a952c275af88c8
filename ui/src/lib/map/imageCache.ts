// The page's cache of country flag images: one shared pending URL per installation, mod and tag, kept for the
// page's life (failures too, so a missing flag is asked for once).
import { invoke } from '$lib/host';

export type FlagInvoke = (command: string, args: Record<string, unknown>) => Promise<unknown>;

export interface ImageCache {
	/** Resolves to an object URL of the flag PNG, or null when the flag cannot be had. Never rejects. */
	countryFlag(installPath: string, modPath: string | null, tag: string): Promise<string | null>;
}

/** `toUrl` turns PNG bytes into a displayable URL; tests pass their own. */
export function createImageCache(call: FlagInvoke, toUrl: (png: Blob) => string = (png) => URL.createObjectURL(png)): ImageCache {
	const flags = new Map<string, Promise<string | null>>();
	return {
		countryFlag(installPath, modPath, tag) {
			const key = JSON.stringify([installPath, modPath ?? '', tag]);
			let flag = flags.get(key);
			if (!flag) {
				flag = call('get_country_flag', { installPath, modPath, tag }).then(
					(bytes) => (bytes instanceof ArrayBuffer || ArrayBuffer.isView(bytes) ? toUrl(new Blob([bytes as BlobPart], { type: 'image/png' })) : null),
					() => null
				);
				flags.set(key, flag);
			}
			return flag;
		}
	};
}

export const imageCache: ImageCache = createImageCache((command, args) => invoke(command, args));
