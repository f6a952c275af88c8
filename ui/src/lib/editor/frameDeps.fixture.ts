// A test editor around the frame's action sequences: scripted command answers and dialog choices, and one
// log of every call in the order it was made.
import { EditQueue } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import type { ProjectSession } from '$lib/session/projectSession';
import { EditorFrame } from './editorFrame.svelte';
import type { FrameDeps } from './frameDeps';

export interface FixtureOptions {
	modPath?: string | null;
	projectName?: string | null;
	/** Per command: the answer, or a function of the arguments that answers or throws. */
	answers?: Record<string, unknown>;
	/** What the folder dialog answers, in turn. */
	folders?: (string | null)[];
	/** What the OK / Cancel prompts answer, in turn. */
	confirms?: boolean[];
	validationHasRun?: boolean;
}

export function frameFixture(options: FixtureOptions = {}) {
	const log: string[] = [];
	const invoked: [string, Record<string, unknown> | undefined][] = [];
	const sessions: [ProjectSession, boolean][] = [];
	const prompts: string[] = [];
	const folders = [...(options.folders ?? [])];
	const confirms = [...(options.confirms ?? [])];
	let modPath = options.modPath === undefined ? '/mods/m' : options.modPath;
	let projectName = options.projectName === undefined ? 'My Mod' : options.projectName;
	const answers: Record<string, unknown> = { save_project: [], ...options.answers };
	const queue = new EditQueue();
	const frame = new EditorFrame({ setTimer: () => 0, clearTimer: () => {} });
	const statusShow = frame.status.show.bind(frame.status);
	frame.status.show = (text, ms) => {
		log.push(`status ${text} ${ms}`);
		statusShow(text, ms);
	};

	const deps: FrameDeps = {
		invoke: async <T>(command: string, args?: Record<string, unknown>) => {
			log.push(command);
			invoked.push([command, args]);
			if (!(command in answers)) throw `Command ${command} not found`;
			const answer = answers[command];
			return (typeof answer === 'function' ? await answer(args) : answer) as T;
		},
		openDialog: async (dialog) => {
			log.push(`dialog ${dialog.title}`);
			return folders.shift() ?? null;
		},
		confirm: (text) => {
			log.push('confirm');
			prompts.push(text);
			return confirms.shift() ?? false;
		},
		session: {
			installPath: '/game',
			modPath: () => modPath,
			projectName: () => projectName,
			onsession: (session, remount) => {
				log.push(`session ${remount ? 'remount' : 'keep'}`);
				sessions.push([session, remount]);
				modPath = session.modPath;
				projectName = session.projectName;
			},
			onhome: () => log.push('home')
		},
		queue,
		frame,
		map: {
			refreshAfterSave: (folder) => void log.push(`map refresh ${folder}`),
			reloadProvinceMap: async () => void log.push('map reload province map')
		},
		dateBar: { afterSave: async (_edits: TypedEdit[], folder: string) => void log.push(`date bar after save ${folder}`) },
		validation: {
			hasRun: options.validationHasRun ?? false,
			run: async (_installPath, folder) => void log.push(`validate ${folder}`)
		},
		scripted: { load: async (_installPath, folder) => void log.push(`scripted ${folder}`) },
		selectedDate: () => '1444.11.11',
		images: { forgetFlag: (tag) => void log.push(`forget flag ${tag}`), forgetSprites: () => void log.push('forget sprites') }
	};

	return { deps, queue, frame, log, invoked, sessions, prompts };
}

export const ownerEdit: TypedEdit = {
	kind: 'setScalar',
	file: 'history/provinces/151 - Uppland.txt',
	path: ['owner'],
	value: 'SWE',
	quoted: false
};
