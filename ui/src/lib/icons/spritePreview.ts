// What the sprite picker's preview shows: the hovered sprite, else the selected one, in the state of its picture.
import type { Thumbnail } from './spriteThumbnails.svelte';

export const PREVIEW_HINT = 'Hover or select a sprite to preview at native size.';

export type SpritePreview =
	| { kind: 'hint'; text: string }
	| { kind: 'loading'; name: string; text: string }
	| { kind: 'image'; name: string; url: string }
	| { kind: 'error'; name: string; text: string };

/** The sprite to preview: the hovered one, else the selected one, else none. */
export function previewedName(hovered: string | null, selected: string | null): string | null {
	return hovered || selected || null;
}

export function spritePreview(name: string | null, thumbnail: Thumbnail | undefined): SpritePreview {
	if (name === null) return { kind: 'hint', text: PREVIEW_HINT };
	if (thumbnail?.state === 'ok') return { kind: 'image', name, url: thumbnail.url };
	if (thumbnail?.state === 'error') return { kind: 'error', name, text: `Unsupported / undecodable sprite: ${thumbnail.error}` };
	return { kind: 'loading', name, text: 'Loading…' };
}
