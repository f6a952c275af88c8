// Tests of the session host's session changes: the mirror, the recording, the editor generation and the opening
// each fresh editor takes over.
import { describe, expect, it } from 'vitest';
import type { ProjectOpening } from './projectOpening';
import type { ProjectSession } from './projectSession';
import { SessionHostState } from './sessionHostState.svelte';

function memoryStorage(initial: Record<string, string> = {}) {
	const items = new Map(Object.entries(initial));
	return {
		items,
		getItem: (key: string) => items.get(key) ?? null,
		setItem: (key: string, value: string) => void items.set(key, value),
		removeItem: (key: string) => void items.delete(key)
	};
}

function makeHost(initial: Record<string, string> = {}, recordResult: () => Promise<unknown> = async () => null) {
	const storage = memoryStorage(initial);
	const recorded: [string, string | null][] = [];
	const opened: ProjectSession[] = [];
	const host = new SessionHostState({
		storage,
		record: (installPath, projectPath) => {
			recorded.push([installPath, projectPath]);
			return recordResult();
		},
		open: (session) => {
			opened.push(session);
			return { emptied: Promise.resolve(), session } as unknown as ProjectOpening;
		}
	});
	/** The session of the opening the next editor takes, or null. */
	const openingFor = () => (host.opening as unknown as { session: ProjectSession } | null)?.session ?? null;
	return { host, storage, recorded, opened, openingFor };
}

const mod: ProjectSession = { installPath: '/game', modPath: '/mods/m', projectName: 'My Mod' };
const base: ProjectSession = { installPath: '/game', modPath: null, projectName: null };

describe('SessionHostState', () => {
	it('starts from the mirror without recording it or changing the generation, and begins its opening', () => {
		const { host, recorded, openingFor } = makeHost({ rkSession: JSON.stringify(mod) });
		expect(host.session).toEqual(mod);
		expect(host.editorGeneration).toBe(0);
		expect(recorded).toEqual([]);
		expect(openingFor()).toEqual(mod);
	});

	it('starts with no session and no opening from a bad mirror', () => {
		const { host, opened } = makeHost({ rkSession: '{"installPath":""}' });
		expect(host.session).toBeNull();
		expect([host.opening, opened]).toEqual([null, []]);
	});

	it('opening takes the session, mirrors it, records it and builds a fresh editor', () => {
		const { host, storage, recorded } = makeHost();
		host.open(base);
		expect(host.session).toEqual(base);
		expect(host.editorGeneration).toBe(1);
		expect(storage.items.get('rkSession')).toBe('{"installPath":"/game","modPath":null,"projectName":null}');
		expect(recorded).toEqual([['/game', null]]);
	});

	it.each([
		{ remount: true, generation: 2 },
		{ remount: false, generation: 1 }
	])('switching with remount $remount leaves the generation at $generation and records again', ({ remount, generation }) => {
		const { host, storage, recorded, opened, openingFor } = makeHost();
		host.open(base);
		host.switchTo(mod, remount);
		expect(host.session).toEqual(mod);
		expect(host.editorGeneration).toBe(generation);
		// Only a fresh editor opens the project again: a kept one has read it already.
		expect(opened).toEqual(remount ? [base, mod] : [base]);
		expect(openingFor()).toEqual(remount ? mod : base);
		expect(JSON.parse(storage.items.get('rkSession')!)).toEqual(mod);
		expect(recorded).toEqual([
			['/game', null],
			['/game', '/mods/m']
		]);
	});

	it('going home clears the session and the mirror and records nothing', () => {
		const { host, storage, recorded } = makeHost({ rkSession: JSON.stringify(mod) });
		host.home();
		expect(host.session).toBeNull();
		expect(host.opening).toBeNull();
		expect(storage.items.has('rkSession')).toBe(false);
		expect(recorded).toEqual([]);
	});

	it('a failed recording changes nothing', async () => {
		const { host } = makeHost({}, () => Promise.reject('Failed to save setting recent_projects: disk full'));
		host.open(mod);
		await new Promise((resolve) => setTimeout(resolve, 0));
		expect(host.session).toEqual(mod);
	});
});
