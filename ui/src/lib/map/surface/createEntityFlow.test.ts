// Tests of the create tools' arm → click → name flow: its phases, refused clicks, the default name and cancelling.
import { describe, expect, it } from 'vitest';
import { createEntityFlow, type CreateFlowPhase } from './createEntityFlow';

function flow() {
	return createEntityFlow<number, { provinceId: number; name: string }>({
		tool: 'create_country',
		defaultName: 'New Country',
		args: (provinceId, name) => ({ provinceId, name })
	});
}

describe('createEntityFlow', () => {
	it('goes from arming through the click and the name to done', () => {
		const f = flow();
		const phases: CreateFlowPhase[] = [f.phase];
		f.arm();
		phases.push(f.phase);
		expect(f.armed).toBe(true);
		expect(f.click(7, 10, 20)).toBe(true);
		phases.push(f.phase);
		expect(f.target).toEqual({ item: 7, x: 10, y: 20 });
		expect(f.accept('Saxony')).toEqual({ provinceId: 7, name: 'Saxony' });
		phases.push(f.phase);
		expect(f.armed).toBe(false);
		f.reset();
		phases.push(f.phase);
		expect(phases).toEqual(['idle', 'awaiting-click', 'naming', 'done', 'idle']);
	});

	it.each([
		{ typed: '', name: 'New Country' },
		{ typed: '   ', name: '   ' },
		{ typed: ' Osaka ', name: ' Osaka ' }
	])('accepts "$typed" as the name "$name"', ({ typed, name }) => {
		const f = flow();
		f.arm();
		f.click(3, 0, 0);
		expect(f.accept(typed)?.name).toBe(name);
	});

	it('stays waiting after a refused click and counts the refusal', () => {
		const f = flow();
		f.arm();
		expect(f.click(null, 1, 1)).toBe(false);
		expect(f.phase).toBe('awaiting-click');
		expect(f.target).toBeNull();
		expect(f.refusals).toBe(1);
		expect(f.click(4, 1, 1)).toBe(true);
	});

	it.each([
		{ when: 'waiting for the click', steps: (f: ReturnType<typeof flow>) => f.arm() },
		{ when: 'naming', steps: (f: ReturnType<typeof flow>) => (f.arm(), f.click(2, 0, 0)) }
	])('cancels while $when', ({ steps }) => {
		const f = flow();
		steps(f);
		expect(f.cancel()).toBe(true);
		expect(f.phase).toBe('cancelled');
		expect(f.accept('Late')).toBeNull();
		f.reset();
		expect(f.phase).toBe('idle');
	});

	it('takes no click, name or cancel unless armed', () => {
		const f = flow();
		expect(f.click(5, 0, 0)).toBe(false);
		expect(f.accept('X')).toBeNull();
		expect(f.cancel()).toBe(false);
		expect(f.phase).toBe('idle');
	});

	it('arming again drops the clicked province', () => {
		const f = flow();
		f.arm();
		f.click(5, 0, 0);
		f.arm();
		expect(f.phase).toBe('awaiting-click');
		expect(f.target).toBeNull();
	});
});
