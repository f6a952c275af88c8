// The save of the pending edits into the project ("Save Project", Ctrl+S and the launch prompt), and what
// the editor reloads once it has succeeded.
import { commitsSettled } from '$lib/edits/fieldCommits';
import { asciiLower, type TypedEdit } from '$lib/edits/typedEdit';
import { pickFolder, type FrameDeps } from './frameDeps';
import { VIEW_ROWS } from './viewRows';

export const NEW_PROJECT_FOLDER_TITLE = 'Select or create a folder for your new mod project';

/** The province bitmap or its definitions changed: the map drops its province raster after the save. */
export function provinceMapChanged(edits: readonly TypedEdit[]): boolean {
	return edits.some(
		(edit) => edit.kind === 'provinceBmp' || (edit.kind === 'appendText' && edit.file === 'map/definition.csv')
	);
}

const FLAG_FILE = /^gfx\/flags\/([^/]+)\.tga$/;

/** The tags whose flag file the edits write: their cached flag pictures are out of date after the save. */
export function flagTagsWritten(edits: readonly TypedEdit[]): string[] {
	const tags = edits.flatMap((edit) => (edit.kind === 'binaryAsset' ? (FLAG_FILE.exec(edit.file)?.slice(1, 2) ?? []) : []));
	return [...new Set(tags)];
}

/**
 * Whether the edits write a picture under gfx/ or a sprite definition (a .gfx file): the cached sprites may then
 * be out of date after the save.
 */
export function spritesWritten(edits: readonly TypedEdit[]): boolean {
	return edits.some((edit) => {
		if (!('file' in edit) || typeof edit.file !== 'string') return false;
		const file = asciiLower(edit.file.replaceAll('\\', '/'));
		return file.startsWith('gfx/') || file.endsWith('.gfx');
	});
}

export function savedFilesText(count: number): string {
	return count === 1 ? 'Saved 1 file' : `Saved ${count} files`;
}

export const SAVED_STATUS_MS = 3000;

/** Saves the queue; a failed save keeps the queue and shows the message. Never rejects. */
export async function saveProject(deps: FrameDeps): Promise<void> {
	const { frame, queue, session, invoke } = deps;
	// A field just left may still be checking its text before it queues it.
	await commitsSettled();
	if (!queue.dirty || frame.saving) return;
	frame.openMenu = null;
	const modPath = session.modPath();
	let folder: string;
	if (modPath === null) {
		let chosen: string | null;
		try {
			chosen = await pickFolder(deps, NEW_PROJECT_FOLDER_TITLE);
		} catch (error) {
			frame.error = String(error);
			return;
		}
		if (chosen === null) return;
		// Another save may have started while the dialog was open.
		if (frame.saving || !queue.dirty) return;
		folder = chosen;
	} else {
		folder = modPath;
	}
	frame.saving = true;
	frame.error = '';
	const sent = queue.composites;
	const edits = queue.serialize();
	const provinceMap = provinceMapChanged(edits);
	try {
		const written = await invoke<string[]>('save_project', {
			installPath: session.installPath,
			modPath,
			targetDir: modPath === null ? folder : null,
			edits
		});
		deps.map.refreshAfterSave(folder);
		for (const tag of flagTagsWritten(edits)) deps.images.forgetFlag(tag);
		if (spritesWritten(edits)) deps.images.forgetSprites();
		frame.saved = [...frame.saved, ...sent];
		// Only what was sent leaves the queue: an edit made while the save ran stays pending.
		const sentSet = new Set(sent);
		queue.removeWhere((composite) => sentSet.has(composite));
		if (provinceMap) void deps.map.reloadProvinceMap();
		// The date bar reads again what the saved edits changed of it: month names, year label, range.
		void deps.dateBar.afterSave(edits, folder);
		frame.status.show(savedFilesText(written.length), SAVED_STATUS_MS);
		for (const row of VIEW_ROWS) row.afterSave?.(deps, folder);
		void deps.scripted.load(session.installPath, folder);
		if (modPath === null) {
			const projectName = await invoke<string>('validate_project', { path: folder });
			session.onsession({ installPath: session.installPath, modPath: folder, projectName }, false);
		}
	} catch (error) {
		frame.error = String(error);
	}
	frame.saving = false;
}
