// Tests of the scripted-definitions registry: loading, its failure, the order of answers and the callback slot.
import { describe, expect, it } from 'vitest';
import { ScriptedRegistry, type ScriptedDefinition } from './scriptedRegistry.svelte';

function definition(name: string, kind: 'trigger' | 'effect' = 'trigger'): ScriptedDefinition {
	return { name, kind, file: `common/scripted_${kind}s/x.txt`, origin: 'mod', path: [name], params: [], lineCount: 1 };
}

describe('ScriptedRegistry', () => {
	it('loads the definitions of the installation and project and finds them by name', async () => {
		const calls: unknown[] = [];
		const registry = new ScriptedRegistry(async <T>(command: string, args?: Record<string, unknown>) => {
			calls.push([command, args]);
			return [definition('is_big'), definition('grow', 'effect')] as T;
		});
		await registry.load('/game', '/mods/m');
		expect(calls).toEqual([['get_scripted_definitions', { installPath: '/game', modPath: '/mods/m' }]]);
		expect(registry.definitions.map((d) => d.name)).toEqual(['is_big', 'grow']);
		expect(registry.byName('grow')?.kind).toBe('effect');
		expect(registry.byName('missing')).toBeUndefined();
	});

	it('is empty after a failed load, also when an earlier load had filled it', async () => {
		let fail = false;
		const registry = new ScriptedRegistry(async <T>() => {
			if (fail) throw 'Command get_scripted_definitions not found';
			return [definition('is_big')] as T;
		});
		await registry.load('/game', null);
		fail = true;
		await expect(registry.load('/game', null)).resolves.toBeUndefined();
		expect(registry.definitions).toEqual([]);
		expect(registry.byName('is_big')).toBeUndefined();
	});

	it('keeps the newest load when an older one answers last', async () => {
		const answers: ((value: ScriptedDefinition[]) => void)[] = [];
		const registry = new ScriptedRegistry(<T>() => new Promise<T>((resolve) => answers.push(resolve as never)));
		const older = registry.load('/game', '/old');
		const newer = registry.load('/game', '/new');
		answers[1]([definition('new_one')]);
		answers[0]([definition('old_one')]);
		await Promise.all([older, newer]);
		expect(registry.definitions.map((d) => d.name)).toEqual(['new_one']);
	});

	it('calls the registered callback, one at a time, and nothing once it is unregistered', () => {
		const registry = new ScriptedRegistry(async <T>() => [] as T);
		const followed: string[] = [];
		const first = (d: ScriptedDefinition) => followed.push(`first ${d.name}`);
		const second = (d: ScriptedDefinition) => followed.push(`second ${d.name}`);
		registry.follow(definition('a'));
		registry.register(first);
		registry.follow(definition('b'));
		registry.register(second);
		registry.unregister(first);
		registry.follow(definition('c'));
		registry.unregister(second);
		registry.follow(definition('d'));
		expect(followed).toEqual(['first b', 'second c']);
	});
});
