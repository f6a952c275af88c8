// The project actions the frame starts (export, launch, a new project, open, fork, home, rename), the
// unsaved-changes guard in front of them and the fork dialog's answers.
import { pickFolder, type FrameDeps } from './frameDeps';
import type { ProjectActionName } from './menuModel';
import { saveProject } from './saveProject';

export const DISCARD_PROMPT = 'You have unsaved changes. Discard them?';
export const SAVE_BEFORE_LAUNCH_PROMPT = 'You have unsaved changes. Save the project before launching?';
export const BLANK_FOLDER_TITLE = 'Select or create an empty folder for your blank-world mod project';
export const OPEN_FOLDER_TITLE = 'Select an RK4 mod project folder';
export const EXPORTED_STATUS_MS = 4000;
export const LAUNCHED_STATUS_MS = 5000;

/** The answer of `export_and_launch`: the fields the editor reads. */
export interface LaunchResult {
	name: string;
	launched: boolean;
}

/** Passes at once without unsaved changes; otherwise only when the user agrees to lose them. */
export function discardGuard(deps: Pick<FrameDeps, 'queue' | 'confirm'>): boolean {
	return !deps.queue.dirty || deps.confirm(DISCARD_PROMPT);
}

/** Runs `action`; a failure's message goes to the error surface. */
async function reporting(deps: FrameDeps, action: () => Promise<void>): Promise<void> {
	try {
		await action();
	} catch (error) {
		deps.frame.error = String(error);
	}
}

async function exportToGame(deps: FrameDeps): Promise<void> {
	const { frame, session } = deps;
	frame.error = '';
	await reporting(deps, async () => {
		const name = await deps.invoke<string>('export_to_game', { installPath: session.installPath, modPath: session.modPath() });
		frame.status.show(`"${name}" registered with the game launcher`, EXPORTED_STATUS_MS);
	});
}

async function launch(deps: FrameDeps): Promise<void> {
	const { frame, queue, session } = deps;
	if (queue.dirty) {
		if (!deps.confirm(SAVE_BEFORE_LAUNCH_PROMPT)) return;
		await saveProject(deps);
		if (queue.dirty) return;
	}
	frame.error = '';
	await reporting(deps, async () => {
		const result = await deps.invoke<LaunchResult>('export_and_launch', {
			installPath: session.installPath,
			modPath: session.modPath(),
			dryRun: false
		});
		if (result.launched) frame.status.show(`Launching RK4 with "${result.name}"…`, LAUNCHED_STATUS_MS);
	});
}

async function openProjectFolder(deps: FrameDeps, folder: string): Promise<void> {
	const projectName = await deps.invoke<string>('validate_project', { path: folder });
	deps.session.onsession({ installPath: deps.session.installPath, modPath: folder, projectName }, true);
}

async function startBlank(deps: FrameDeps): Promise<void> {
	if (!discardGuard(deps)) return;
	await reporting(deps, async () => {
		const folder = await pickFolder(deps, BLANK_FOLDER_TITLE);
		if (folder === null) return;
		deps.frame.error = '';
		const installPath = deps.session.installPath;
		const projectName = await deps.invoke<string>('scaffold_blank_project', { installPath, targetDir: folder });
		deps.session.onsession({ installPath, modPath: folder, projectName }, true);
	});
}

async function openProject(deps: FrameDeps): Promise<void> {
	if (!discardGuard(deps)) return;
	await reporting(deps, async () => {
		const folder = await pickFolder(deps, OPEN_FOLDER_TITLE);
		if (folder === null) return;
		const inWorkshop = await deps.invoke<boolean>('is_workshop_path', { path: folder }).catch(() => false);
		if (inWorkshop) {
			deps.frame.fork = { mode: 'warn', source: folder };
			deps.frame.forkFolder = folder;
			return;
		}
		await openProjectFolder(deps, folder);
	});
}

/** One project action of the menus; the menu is already closed. Never rejects. */
export async function runProjectAction(deps: FrameDeps, action: ProjectActionName): Promise<void> {
	const { frame, session } = deps;
	switch (action) {
		case 'export':
			return exportToGame(deps);
		case 'launch':
			return launch(deps);
		case 'base-game':
			if (discardGuard(deps)) session.onsession({ installPath: session.installPath, modPath: null, projectName: null }, true);
			return;
		case 'blank':
			return startBlank(deps);
		case 'open':
			return openProject(deps);
		case 'fork':
			if (frame.steamBacked && discardGuard(deps)) frame.fork = { mode: 'browse', source: null };
			return;
		case 'home':
			if (discardGuard(deps)) session.onhome();
			return;
	}
}

/** The fork dialog's "Fork" answer: the new project opens in a fresh editor. */
export function forkFinished(deps: FrameDeps, fork: { path: string; name: string }): void {
	deps.frame.closeFork();
	deps.session.onsession({ installPath: deps.session.installPath, modPath: fork.path, projectName: fork.name }, true);
}

/** The fork dialog's "open anyway": the warned folder opens as it is. Never rejects. */
export async function openWarnedFolder(deps: FrameDeps): Promise<void> {
	const folder = deps.frame.forkFolder;
	deps.frame.closeFork();
	if (folder === null) return;
	await reporting(deps, () => openProjectFolder(deps, folder));
}

/** Commits the project-name field's text; the queue, the windows and the map stay. Never rejects. */
export async function renameProject(deps: FrameDeps, text: string): Promise<void> {
	const { session } = deps;
	const name = text.trim();
	const modPath = session.modPath();
	if (modPath === null || name === '' || name === session.projectName()) return;
	await reporting(deps, async () => {
		const projectName = await deps.invoke<string>('rename_project', { modPath, name });
		session.onsession({ installPath: session.installPath, modPath, projectName }, false);
	});
}
