import { describe, expect, it } from 'vitest';
import { ideaIconFrame } from './ideaIcon';
import { pickerLabel } from './pickerLabel';

describe('ideaIconFrame', () => {
	// FNV-1a of "" is 0x811c9dc5 = 2166136261, of "a" 0xe40c292c = 3826002220.
	it.each([
		['', 2166136261 % 18],
		['a', 3826002220 % 18]
	])('%j', (key, frame) => {
		expect(ideaIconFrame(key)).toBe(frame);
	});

	it('stays among the 18 frames for any key', () => {
		for (const key of ['adm_idea_1', 'Ünïcode_idée', 'x'.repeat(300)]) expect(ideaIconFrame(key)).toBeLessThan(18);
	});
});

describe('pickerLabel', () => {
	it.each([
		['subject_type', 'subject type'],
		['peace_treaty_kind', 'peace treaty_kind'],
		['building', 'building']
	])('%j', (picker, label) => {
		expect(pickerLabel(picker)).toBe(label);
	});
});
