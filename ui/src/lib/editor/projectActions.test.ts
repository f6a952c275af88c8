// Tests of the project actions: the discard guard, the launch prompt, opening (a Workshop folder too), a
// blank project, the fork dialog's answers, export and rename.
import { describe, expect, it } from 'vitest';
import { frameFixture, ownerEdit } from './frameDeps.fixture';
import {
	BLANK_FOLDER_TITLE,
	DISCARD_PROMPT,
	OPEN_FOLDER_TITLE,
	SAVE_BEFORE_LAUNCH_PROMPT,
	forkFinished,
	openWarnedFolder,
	renameProject,
	runProjectAction
} from './projectActions';

const dirtyFixture = (options: Parameters<typeof frameFixture>[0] = {}) => {
	const fixture = frameFixture(options);
	fixture.queue.push({ label: 'Set owner', edits: [ownerEdit] });
	return fixture;
};

describe('the discard guard', () => {
	it.each([
		{ action: 'home', done: 'home' },
		{ action: 'base-game', done: 'session remount' },
		{ action: 'open', done: `dialog ${OPEN_FOLDER_TITLE}` },
		{ action: 'blank', done: `dialog ${BLANK_FOLDER_TITLE}` }
	] as const)('with unsaved changes, Cancel keeps everything and OK goes on: $action', async ({ action, done }) => {
		const cancelled = dirtyFixture({ confirms: [false] });
		await runProjectAction(cancelled.deps, action);
		expect(cancelled.log).toEqual(['confirm']);
		expect(cancelled.prompts).toEqual([DISCARD_PROMPT]);
		expect(cancelled.queue.dirty).toBe(true);

		const agreed = dirtyFixture({ confirms: [true] });
		await runProjectAction(agreed.deps, action);
		expect(agreed.log.slice(0, 2)).toEqual(['confirm', done]);
	});

	it('asks nothing without unsaved changes', async () => {
		const { deps, log } = frameFixture();
		await runProjectAction(deps, 'home');
		expect(log).toEqual(['home']);
	});

	it('guards the fork dialog, which opens only on a Steam-backed install', async () => {
		const notSteam = frameFixture();
		await runProjectAction(notSteam.deps, 'fork');
		expect(notSteam.frame.fork).toBeNull();

		const steam = dirtyFixture({ confirms: [true] });
		steam.frame.steamBacked = true;
		await runProjectAction(steam.deps, 'fork');
		expect(steam.log).toEqual(['confirm']);
		expect(steam.frame.fork).toEqual({ mode: 'browse', source: null });
	});
});

describe('the launch', () => {
	const launched = { name: 'My Mod', launched: true };

	it('launches at once without unsaved changes and shows it for 5 s', async () => {
		const { deps, log, invoked, frame } = frameFixture({ answers: { export_and_launch: launched } });
		frame.error = 'older';
		await runProjectAction(deps, 'launch');
		expect(invoked).toEqual([['export_and_launch', { installPath: '/game', modPath: '/mods/m', dryRun: false }]]);
		expect(log).toEqual(['export_and_launch', 'status Launching RK4 with "My Mod"… 5000']);
		expect(frame.error).toBe('');
	});

	it('shows nothing when the game was not started', async () => {
		const { deps, log } = frameFixture({ answers: { export_and_launch: { name: 'My Mod', launched: false } } });
		await runProjectAction(deps, 'launch');
		expect(log).toEqual(['export_and_launch']);
	});

	it('asks to save first; Cancel stops the launch', async () => {
		const { deps, log, prompts } = dirtyFixture({ confirms: [false], answers: { export_and_launch: launched } });
		await runProjectAction(deps, 'launch');
		expect(prompts).toEqual([SAVE_BEFORE_LAUNCH_PROMPT]);
		expect(log).toEqual(['confirm']);
	});

	it('saves on OK and launches after the save', async () => {
		const { deps, log } = dirtyFixture({ confirms: [true], answers: { save_project: ['a.txt'], export_and_launch: launched } });
		await runProjectAction(deps, 'launch');
		expect(log.filter((step) => !step.startsWith('map') && !step.startsWith('scripted') && !step.startsWith('date bar'))).toEqual([
			'confirm',
			'save_project',
			'status Saved 1 file 3000',
			'export_and_launch',
			'status Launching RK4 with "My Mod"… 5000'
		]);
	});

	it('launches nothing when the save fails, and shows the save’s error', async () => {
		const { deps, log, frame, queue } = dirtyFixture({
			confirms: [true],
			answers: {
				save_project: () => {
					throw 'Failed to create project folder: denied';
				},
				export_and_launch: launched
			}
		});
		await runProjectAction(deps, 'launch');
		expect(log).toEqual(['confirm', 'save_project']);
		expect([frame.error, queue.dirty]).toEqual(['Failed to create project folder: denied', true]);
	});

	it('shows the launch’s own error', async () => {
		const message = 'Realmkeeper IV is already running. Close it before launching with the mod.';
		const { deps, frame } = frameFixture({
			answers: {
				export_and_launch: () => {
					throw message;
				}
			}
		});
		await runProjectAction(deps, 'launch');
		expect(frame.error).toBe(message);
	});
});

describe('export', () => {
	it('shows the registered name for 4 s', async () => {
		const { deps, log, invoked } = frameFixture({ answers: { export_to_game: 'My Mod' } });
		await runProjectAction(deps, 'export');
		expect(invoked).toEqual([['export_to_game', { installPath: '/game', modPath: '/mods/m' }]]);
		expect(log).toEqual(['export_to_game', 'status "My Mod" registered with the game launcher 4000']);
	});

	it('shows a command that is not built as its error', async () => {
		const { deps, frame } = frameFixture();
		await runProjectAction(deps, 'export');
		expect(frame.error).toBe('Command export_to_game not found');
	});
});

describe('opening a project', () => {
	it('opens a folder in a fresh editor with the validated name', async () => {
		const { deps, sessions, log } = frameFixture({
			folders: ['/mods/other'],
			answers: { is_workshop_path: false, validate_project: 'Other' }
		});
		await runProjectAction(deps, 'open');
		expect(log).toEqual([`dialog ${OPEN_FOLDER_TITLE}`, 'is_workshop_path', 'validate_project', 'session remount']);
		expect(sessions).toEqual([[{ installPath: '/game', modPath: '/mods/other', projectName: 'Other' }, true]]);
	});

	it('warns about a Workshop folder instead of opening it, and "open anyway" opens it', async () => {
		const folder = '/steam/steamapps/workshop/content/417093/123';
		const { deps, frame, sessions } = frameFixture({
			folders: [folder],
			answers: { is_workshop_path: true, validate_project: 'Workshop Mod' }
		});
		await runProjectAction(deps, 'open');
		expect([frame.fork, sessions]).toEqual([{ mode: 'warn', source: folder }, []]);
		await openWarnedFolder(deps);
		expect(frame.fork).toBeNull();
		expect(sessions).toEqual([[{ installPath: '/game', modPath: folder, projectName: 'Workshop Mod' }, true]]);
	});

	it('counts a failed Workshop test as no Workshop folder', async () => {
		const { deps, sessions } = frameFixture({ folders: ['/mods/x'], answers: { validate_project: 'X' } });
		await runProjectAction(deps, 'open');
		expect(sessions).toEqual([[{ installPath: '/game', modPath: '/mods/x', projectName: 'X' }, true]]);
	});

	it('stops silently when the dialog is cancelled, and shows a folder that is no project', async () => {
		const cancelled = frameFixture({ folders: [null] });
		await runProjectAction(cancelled.deps, 'open');
		expect([cancelled.log, cancelled.frame.error]).toEqual([[`dialog ${OPEN_FOLDER_TITLE}`], '']);

		const message = '/tmp/x does not look like an RK4 mod project (no .mod descriptor or game folders like common/, map/, history/).';
		const invalid = frameFixture({
			folders: ['/tmp/x'],
			answers: {
				is_workshop_path: false,
				validate_project: () => {
					throw message;
				}
			}
		});
		await runProjectAction(invalid.deps, 'open');
		expect([invalid.frame.error, invalid.sessions]).toEqual([message, []]);
	});
});

describe('the other session changes', () => {
	it('opens the base game in a fresh editor', async () => {
		const { deps, sessions } = frameFixture();
		await runProjectAction(deps, 'base-game');
		expect(sessions).toEqual([[{ installPath: '/game', modPath: null, projectName: null }, true]]);
	});

	it('scaffolds a blank project in the chosen folder and opens it', async () => {
		const { deps, sessions, invoked } = frameFixture({ folders: ['/mods/blank'], answers: { scaffold_blank_project: 'Blank' } });
		await runProjectAction(deps, 'blank');
		expect(invoked).toEqual([['scaffold_blank_project', { installPath: '/game', targetDir: '/mods/blank' }]]);
		expect(sessions).toEqual([[{ installPath: '/game', modPath: '/mods/blank', projectName: 'Blank' }, true]]);
	});

	it('opens a finished fork in a fresh editor and forgets the warned folder', async () => {
		const { deps, frame, sessions } = frameFixture();
		frame.fork = { mode: 'warn', source: '/w/1' };
		frame.forkFolder = '/w/1';
		forkFinished(deps, { path: '/mods/fork', name: 'Fork' });
		expect([frame.fork, frame.forkFolder]).toEqual([null, null]);
		expect(sessions).toEqual([[{ installPath: '/game', modPath: '/mods/fork', projectName: 'Fork' }, true]]);
	});

	it('opens nothing anyway without a warned folder', async () => {
		const { deps, log } = frameFixture();
		await openWarnedFolder(deps);
		expect(log).toEqual([]);
	});
});

describe('renameProject', () => {
	it.each([
		{ name: 'the trimmed text is sent', text: '  New Name ', sent: 'New Name' },
		{ name: 'an empty text does nothing', text: '   ', sent: null },
		{ name: 'the unchanged name does nothing', text: 'My Mod', sent: null },
		{ name: 'the unchanged name with blanks does nothing', text: ' My Mod ', sent: null }
	])('$name', async ({ text, sent }) => {
		const { deps, invoked, sessions } = frameFixture({ answers: { rename_project: (args: { name: string }) => args.name } });
		await renameProject(deps, text);
		if (sent === null) {
			expect(invoked).toEqual([]);
		} else {
			expect(invoked).toEqual([['rename_project', { modPath: '/mods/m', name: sent }]]);
			expect(sessions).toEqual([[{ installPath: '/game', modPath: '/mods/m', projectName: sent }, false]]);
		}
	});

	it('renames nothing without a mod project', async () => {
		const { deps, invoked } = frameFixture({ modPath: null, projectName: null });
		await renameProject(deps, 'Name');
		expect(invoked).toEqual([]);
	});

	it('keeps the queue and shows a failure', async () => {
		const { deps, queue, frame, sessions } = dirtyFixture({
			answers: {
				rename_project: () => {
					throw 'This project has no .mod descriptor to rename.';
				}
			}
		});
		await renameProject(deps, 'Other');
		expect([frame.error, sessions, queue.dirty]).toEqual(['This project has no .mod descriptor to rename.', [], true]);
	});
});
