// Tests of the save: nothing without changes, the folder of a base-game save, the steps of a success in
// order, the flag pictures a save makes stale, and a failure that keeps the queue.
import { describe, expect, it } from 'vitest';
import { trackCommit } from '$lib/edits/fieldCommits';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { frameFixture, ownerEdit } from './frameDeps.fixture';
import { flagTagsWritten, NEW_PROJECT_FOLDER_TITLE, saveProject, provinceMapChanged, savedFilesText, spritesWritten } from './saveProject';

describe('saveProject', () => {
	it('sends nothing and asks nothing while the queue is clean', async () => {
		const { deps, log } = frameFixture({ modPath: null });
		await saveProject(deps);
		expect(log).toEqual([]);
	});

	it('waits for a field still checking its text, and saves what it queues', async () => {
		const { deps, queue, invoked } = frameFixture({ answers: { save_project: ['history/provinces/151 - Uppland.txt'] } });
		// The field queues its text once its check has answered, after the save was asked for.
		void trackCommit(Promise.resolve().then(() => queue.push({ label: 'Set owner', edits: [ownerEdit] })));
		await saveProject(deps);
		expect(invoked.map(([command, args]) => [command, args?.edits])).toEqual([['save_project', [ownerEdit]]]);
	});

	it('does nothing while another save runs', async () => {
		const { deps, queue, frame, log } = frameFixture();
		queue.push({ label: 'Set owner', edits: [ownerEdit] });
		frame.saving = true;
		await saveProject(deps);
		expect(log).toEqual([]);
	});

	it('stops when the folder dialog of a base-game save is cancelled', async () => {
		const { deps, queue, frame, log } = frameFixture({ modPath: null, projectName: null, folders: [null] });
		queue.push({ label: 'Set owner', edits: [ownerEdit] });
		frame.openMenu = 'file';
		await saveProject(deps);
		expect(log).toEqual([`dialog ${NEW_PROJECT_FOLDER_TITLE}`]);
		expect([queue.dirty, frame.saving, frame.openMenu]).toEqual([true, false, null]);
	});

	it('saves a mod project in order: map, queue, status, validation, registry', async () => {
		const { deps, queue, frame, log, invoked, sessions } = frameFixture({
			answers: { save_project: ['history/provinces/151 - Uppland.txt'] },
			validationHasRun: true
		});
		const composite = { label: 'Set owner', edits: [ownerEdit] };
		queue.push(composite);
		frame.error = 'an older failure';
		await saveProject(deps);
		expect(invoked[0]).toEqual([
			'save_project',
			{ installPath: '/game', modPath: '/mods/m', targetDir: null, edits: [ownerEdit] }
		]);
		expect(log).toEqual(['save_project', 'map refresh /mods/m', 'date bar after save /mods/m', 'status Saved 1 file 3000', 'validate /mods/m', 'scripted /mods/m']);
		expect([queue.dirty, queue.canRedo, frame.saved, frame.saving, frame.error]).toEqual([false, false, [composite], false, '']);
		expect(frame.status.text).toBe('Saved 1 file');
		expect(sessions).toEqual([]);
	});

	it('saves a base-game session into the chosen folder and goes on with the new project, without remount', async () => {
		const { deps, queue, log, invoked, sessions } = frameFixture({
			modPath: null,
			projectName: null,
			folders: ['/mods/new'],
			answers: { save_project: ['descriptor.mod', 'history/provinces/151 - Uppland.txt'], validate_project: 'New Mod' }
		});
		queue.push({ label: 'Set owner', edits: [ownerEdit] });
		await saveProject(deps);
		expect(invoked[0][1]).toMatchObject({ modPath: null, targetDir: '/mods/new' });
		expect(log).toEqual([
			`dialog ${NEW_PROJECT_FOLDER_TITLE}`,
			'save_project',
			'map refresh /mods/new',
			'date bar after save /mods/new',
			'status Saved 2 files 3000',
			'scripted /mods/new',
			'validate_project',
			'session keep'
		]);
		expect(sessions).toEqual([[{ installPath: '/game', modPath: '/mods/new', projectName: 'New Mod' }, false]]);
	});

	it.each<{ name: string; edits: TypedEdit[]; reloads: string[] }>([
		{
			name: 'a month name goes to the date bar',
			edits: [{ kind: 'locOverride', key: 'March', value: 'Thaw' }],
			reloads: ['date bar after save /mods/m']
		},
		{
			name: 'the province bitmap reloads the province map',
			edits: [{ kind: 'provinceBmp', file: 'map/provinces.bmp', ops: [] }],
			reloads: ['map reload province map', 'date bar after save /mods/m']
		},
		{
			name: 'a definitions row does too, and the world year the calendar',
			edits: [
				{ kind: 'appendText', file: 'map/definition.csv', text: '9;1;2;3;x;x\n' },
				{ kind: 'locOverride', key: 'WORLD_YEAR', value: 'AR' }
			],
			reloads: ['map reload province map', 'date bar after save /mods/m']
		},
		{
			name: 'another text leaves the province map',
			edits: [{ kind: 'locOverride', key: 'SWE', value: 'Svea' }],
			reloads: ['date bar after save /mods/m']
		}
	])('$name', async ({ edits, reloads }) => {
		const { deps, queue, log } = frameFixture();
		queue.push({ label: 'Edit', edits });
		await saveProject(deps);
		expect(log.filter((step) => step.startsWith('map reload') || step.startsWith('date bar'))).toEqual(reloads);
	});

	it('keeps the queue and shows the message when the save fails', async () => {
		const { deps, queue, frame, log } = frameFixture({
			answers: {
				save_project: () => {
					throw 'history/provinces/151 - Uppland.txt: Failed to write';
				}
			}
		});
		const composite = { label: 'Set owner', edits: [ownerEdit] };
		queue.push(composite);
		await saveProject(deps);
		expect(log).toEqual(['save_project']);
		expect([queue.composites, frame.saved, frame.saving, frame.error]).toEqual([
			[composite],
			[],
			false,
			'history/provinces/151 - Uppland.txt: Failed to write'
		]);
	});

	it('forgets the cached flag of each tag whose flag the save wrote, and the sprites, before the views read again', async () => {
		const { deps, queue, frame, log } = frameFixture();
		const flag: TypedEdit = { kind: 'binaryAsset', file: 'gfx/flags/SWE.tga', bytes: [0] };
		queue.push({ label: 'Replace flag of SWE', edits: [flag] });
		const forgotten: [string, number][] = [];
		deps.images = {
			forgetFlag: (tag) => void forgotten.push([tag, frame.saved.length]),
			forgetSprites: () => void forgotten.push(['sprites', frame.saved.length])
		};
		await saveProject(deps);
		expect(forgotten).toEqual([
			['SWE', 0],
			['sprites', 0]
		]);
		expect(log).toContain('save_project');
	});

	it('forgets no flag when the save fails', async () => {
		const { deps, queue, log } = frameFixture({
			answers: {
				save_project: () => {
					throw 'gfx/flags/SWE.tga: Failed to write';
				}
			}
		});
		queue.push({ label: 'Replace flag of SWE', edits: [{ kind: 'binaryAsset', file: 'gfx/flags/SWE.tga', bytes: [0] }] });
		await saveProject(deps);
		expect(log).toEqual(['save_project']);
	});

	it('keeps an edit made while the save ran', async () => {
		let release!: () => void;
		const { deps, queue, frame } = frameFixture({
			answers: { save_project: () => new Promise<string[]>((resolve) => (release = () => resolve(['a.txt']))) }
		});
		const sent = { label: 'Set owner', edits: [ownerEdit] };
		const later = { label: 'Set controller', edits: [{ ...ownerEdit, path: ['controller'] }] };
		queue.push(sent);
		const saving = saveProject(deps);
		await Promise.resolve();
		queue.push(later);
		release();
		await saving;
		expect([frame.saved, queue.composites]).toEqual([[sent], [later]]);
	});
});

describe('provinceMapChanged', () => {
	it.each<[TypedEdit, boolean]>([
		[{ kind: 'locOverride', key: 'December', value: 'Yule' }, false],
		[{ kind: 'appendText', file: 'map/definition.csv', text: '' }, true],
		[{ kind: 'appendText', file: 'map/adjacencies.csv', text: '' }, false],
		[{ kind: 'provinceBmp', file: 'map/provinces.bmp', ops: [] }, true]
	])('%o: %s', (edit, changed) => {
		expect(provinceMapChanged([edit])).toBe(changed);
	});
});

describe('flagTagsWritten', () => {
	const asset = (file: string): TypedEdit => ({ kind: 'binaryAsset', file, bytes: [] });
	it.each<[string, TypedEdit[], string[]]>([
		['a flag', [asset('gfx/flags/SWE.tga')], ['SWE']],
		['a lower-case tag as written', [asset('gfx/flags/swe.tga')], ['swe']],
		['two edits of one flag once', [asset('gfx/flags/SWE.tga'), asset('gfx/flags/SWE.tga')], ['SWE']],
		['another binary asset', [asset('gfx/interface/SWE.tga'), asset('gfx/flags/sub/SWE.tga'), asset('gfx/flags/SWE.dds')], []],
		['a text edit of a flag path', [{ kind: 'appendText', file: 'gfx/flags/SWE.tga', text: '' }], []]
	])('%s', (_name, edits, tags) => {
		expect(flagTagsWritten(edits)).toEqual(tags);
	});
});

describe('savedFilesText', () => {
	it.each([
		[0, 'Saved 0 files'],
		[1, 'Saved 1 file'],
		[2, 'Saved 2 files']
	])('%i: %s', (count, text) => {
		expect(savedFilesText(count)).toBe(text);
	});
});

describe('spritesWritten', () => {
	it.each<[string, TypedEdit[], boolean]>([
		['a picture under gfx', [{ kind: 'binaryAsset', file: 'gfx/interface/missions/my_mission.dds', bytes: [] }], true],
		['a sprite definition', [{ kind: 'appendText', file: 'interface/Missions.GFX', text: '' }], true],
		['a script file only', [{ kind: 'appendText', file: 'missions/my_missions.txt', text: '' }], false],
		['no edit', [], false]
	])('%s', (_name, edits, written) => {
		expect(spritesWritten(edits)).toBe(written);
	});
});
