// What the frame's action sequences (saving, the project actions, renaming) need of the editor around them,
// passed in whole so that tests drive the sequences with their own.
import type { EditQueue } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { chooseFolder, type Invoke, type OpenDialogOptions } from '$lib/host';
import type { ImageCache } from '$lib/icons/imageCache';
import type { ProjectSession } from '$lib/session/projectSession';
import type { EditorFrame } from './editorFrame.svelte';
import type { MapHosting } from './mapHosting.svelte';
import type { ValidationRuns } from './validationRuns.svelte';

/** The session the editor shows, read at each call: a base-game session gets its folder on its first save. */
export interface FrameSession {
	installPath: string;
	modPath: () => string | null;
	projectName: () => string | null;
	onsession: (session: ProjectSession, remount: boolean) => void;
	onhome: () => void;
}

export interface FrameDeps {
	invoke: Invoke;
	openDialog: (options: OpenDialogOptions) => Promise<string | string[] | null>;
	/** The web view's OK / Cancel prompt: true on OK. */
	confirm: (text: string) => boolean;
	session: FrameSession;
	queue: EditQueue;
	frame: EditorFrame;
	map: Pick<MapHosting, 'refreshAfterSave' | 'reloadProvinceMap'>;
	dateBar: { afterSave: (edits: TypedEdit[], folder: string) => Promise<void> };
	validation: Pick<ValidationRuns, 'hasRun' | 'run'>;
	scripted: { load: (installPath: string, modPath: string | null) => Promise<void> };
	selectedDate: () => string | null;
	images: Pick<ImageCache, 'forgetFlag' | 'forgetSprites'>;
}

/** The folder chosen in the folder dialog titled `title`, or null when it was cancelled. */
export function pickFolder(deps: Pick<FrameDeps, 'openDialog'>, title: string): Promise<string | null> {
	return chooseFolder(title, deps.openDialog);
}
