// Tests of the sprite picker's preview: which sprite it shows and the text of each state.
import { describe, expect, it } from 'vitest';
import { PREVIEW_HINT, previewedName, spritePreview } from './spritePreview';

describe('previewedName', () => {
	it.each([
		{ hovered: 'GFX_h', selected: 'GFX_s', name: 'GFX_h' },
		{ hovered: null, selected: 'GFX_s', name: 'GFX_s' },
		{ hovered: null, selected: '', name: null },
		{ hovered: null, selected: null, name: null }
	])('hovered $hovered, selected $selected: $name', ({ hovered, selected, name }) => {
		expect(previewedName(hovered, selected)).toBe(name);
	});
});

describe('spritePreview', () => {
	it.each([
		{ name: 'no sprite: the hint', sprite: null, thumbnail: undefined, preview: { kind: 'hint', text: PREVIEW_HINT } },
		{ name: 'not asked yet: loading', sprite: 'GFX_a', thumbnail: undefined, preview: { kind: 'loading', name: 'GFX_a', text: 'Loading…' } },
		{ name: 'loading', sprite: 'GFX_a', thumbnail: { state: 'loading' as const }, preview: { kind: 'loading', name: 'GFX_a', text: 'Loading…' } },
		{ name: 'loaded: the image', sprite: 'GFX_a', thumbnail: { state: 'ok' as const, url: 'blob:1' }, preview: { kind: 'image', name: 'GFX_a', url: 'blob:1' } },
		{
			name: 'failed: the error',
			sprite: 'GFX_a',
			thumbnail: { state: 'error' as const, error: 'Unsupported DDS format' },
			preview: { kind: 'error', name: 'GFX_a', text: 'Unsupported / undecodable sprite: Unsupported DDS format' }
		}
	])('$name', ({ sprite, thumbnail, preview }) => {
		expect(spritePreview(sprite, thumbnail)).toEqual(preview);
	});
});
