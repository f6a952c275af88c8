// The page's cache of country flags, modifier icons and sprites: one shared pending URL per installation, mod and
// name, kept for the page's life (failures too, so a missing picture is asked for once); a flag until a save
// writes it, the sprites until a save writes a picture or a sprite definition.
import { invoke } from '$lib/host';
import { pngBlob } from '$lib/icons/objectUrlLoad';

export type PictureInvoke = (command: string, args: Record<string, unknown>) => Promise<unknown>;

export interface ImageCache {
	/** Resolves to an object URL of the flag PNG, or null when the flag cannot be had. Never rejects. */
	countryFlag(installPath: string, modPath: string | null, tag: string): Promise<string | null>;
	/** Drops every entry of `tag` (all installations and mods), so that a saved flag is read again. */
	forgetFlag(tag: string): void;
	/** Resolves to an object URL of the modifier key's icon PNG, or null when it has none. Never rejects. */
	modifierIcon(installPath: string, modPath: string | null, key: string): Promise<string | null>;
	/** Resolves to an object URL of the named sprite's PNG, or null when it cannot be had. Never rejects. */
	sprite(installPath: string, modPath: string | null, name: string): Promise<string | null>;
	/** Drops every sprite, so that sprites a save may have changed are read again. */
	forgetSprites(): void;
}

// The fields joined with a character no path or tag holds.
const SEPARATOR = '\u0000';

/** `toUrl` turns PNG bytes into a displayable URL; tests pass their own. */
export function createImageCache(call: PictureInvoke, toUrl: (png: Blob) => string = (png) => URL.createObjectURL(png)): ImageCache {
	const flags = new Map<string, Promise<string | null>>();
	const modifierIcons = new Map<string, Promise<string | null>>();
	const sprites = new Map<string, Promise<string | null>>();

	// The promise is stored before it settles, so widgets asking at the same time share one call.
	function cached(entries: Map<string, Promise<string | null>>, key: string, command: string, args: Record<string, unknown>) {
		let picture = entries.get(key);
		if (!picture) {
			picture = call(command, args).then(
				(bytes) => {
					const blob = pngBlob(bytes);
					return blob ? toUrl(blob) : null;
				},
				() => null
			);
			entries.set(key, picture);
		}
		return picture;
	}

	return {
		countryFlag(installPath, modPath, tag) {
			const key = [installPath, modPath ?? '', tag].join(SEPARATOR);
			return cached(flags, key, 'get_country_flag', { installPath, modPath, tag });
		},
		forgetFlag(tag) {
			// A view may still show the old URL, so it is not revoked.
			for (const key of [...flags.keys()]) if (key.endsWith(SEPARATOR + tag)) flags.delete(key);
		},
		modifierIcon(installPath, modPath, key) {
			return cached(modifierIcons, [installPath, modPath ?? '', key].join(SEPARATOR), 'get_modifier_icon', { installPath, modPath, key });
		},
		sprite(installPath, modPath, name) {
			return cached(sprites, [installPath, modPath ?? '', name].join(SEPARATOR), 'get_sprite', { installPath, modPath, name });
		},
		forgetSprites() {
			// Views may still show the old URLs, so they are not revoked.
			sprites.clear();
		}
	};
}

export const imageCache: ImageCache = createImageCache((command, args) => invoke(command, args));
