// Tests of the session mirror: which stored texts give a session, the field order, and storage that fails.
import { describe, expect, it } from 'vitest';
import { parseStoredSession, readSessionMirror, sessionJson, writeSessionMirror } from './projectSession';

describe('parseStoredSession', () => {
	it.each([
		{ name: 'a full session', text: '{"installPath":"/g","modPath":"/m","projectName":"M"}', session: { installPath: '/g', modPath: '/m', projectName: 'M' } },
		{ name: 'only an installation', text: '{"installPath":"/g"}', session: { installPath: '/g' } },
		{ name: 'other fields as they are', text: '{"installPath":"/g","modPath":7,"extra":true}', session: { installPath: '/g', modPath: 7, extra: true } },
		{ name: 'no text', text: null, session: null },
		{ name: 'text that does not parse', text: '{"installPath":', session: null },
		{ name: 'an empty installPath', text: '{"installPath":"","modPath":"/m"}', session: null },
		{ name: 'no installPath', text: '{"modPath":"/m"}', session: null },
		{ name: 'an installPath that is no text', text: '{"installPath":5}', session: null },
		{ name: 'a bare string', text: '"/g"', session: null },
		{ name: 'null', text: 'null', session: null },
		{ name: 'an array', text: '[{"installPath":"/g"}]', session: null }
	])('$name', ({ text, session }) => {
		expect(parseStoredSession(text)).toEqual(session);
	});
});

it('writes the fields in the order installPath, modPath, projectName', () => {
	expect(sessionJson({ projectName: null, modPath: null, installPath: '/g' } as never)).toBe(
		'{"installPath":"/g","modPath":null,"projectName":null}'
	);
});

describe('storage that fails', () => {
	const broken = {
		getItem: () => {
			throw new Error('denied');
		},
		setItem: () => {
			throw new Error('quota');
		},
		removeItem: () => {
			throw new Error('denied');
		}
	};

	it('reads as no session and writes without a word', () => {
		expect(readSessionMirror(broken)).toBeNull();
		expect(() => writeSessionMirror(broken, { installPath: '/g', modPath: null, projectName: null })).not.toThrow();
		expect(() => writeSessionMirror(broken, null)).not.toThrow();
		expect(readSessionMirror(undefined)).toBeNull();
	});
});
