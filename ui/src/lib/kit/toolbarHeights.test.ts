// Tests of the page-wide table of bottom tool bar heights.
import { describe, expect, it } from 'vitest';
import { createToolbarHeightRegistry } from './toolbarHeights';

function fakeRoot() {
	const props = new Map<string, string>();
	return {
		props,
		setProperty: (name: string, value: string) => void props.set(name, value),
		removeProperty: (name: string) => {
			const old = props.get(name) ?? '';
			props.delete(name);
			return old;
		}
	};
}

describe('tool bar height registry', () => {
	it('sets the tallest of the shown bars and removes the variable when none is left', () => {
		const root = fakeRoot();
		const registry = createToolbarHeightRegistry(root);
		const a = {};
		const b = {};
		registry.set(a, 40);
		registry.set(b, 56);
		expect(root.props.get('--bottom-toolbar-h')).toBe('56px');
		registry.remove(b);
		expect(root.props.get('--bottom-toolbar-h')).toBe('40px');
		registry.set(a, 30);
		expect(root.props.get('--bottom-toolbar-h')).toBe('30px');
		registry.remove(a);
		expect(root.props.has('--bottom-toolbar-h')).toBe(false);
	});

	it('follows a bar that shrinks below another', () => {
		const root = fakeRoot();
		const registry = createToolbarHeightRegistry(root);
		const a = {};
		const b = {};
		registry.set(a, 60);
		registry.set(b, 40);
		registry.set(a, 20);
		expect(root.props.get('--bottom-toolbar-h')).toBe('40px');
	});
});
