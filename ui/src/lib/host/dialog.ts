// The host's open-file/folder chooser.
import { invoke } from './invoke';

export interface DialogFilter {
	name: string;
	extensions: string[];
}

export interface OpenDialogOptions {
	title?: string;
	directory?: boolean;
	multiple?: boolean;
	defaultPath?: string;
	filters?: DialogFilter[];
}

/** Resolves with the chosen path, the chosen paths when `multiple`, or null when cancelled. */
export function openDialog(options: OpenDialogOptions = {}): Promise<string | string[] | null> {
	return invoke<string | string[] | null>('plugin:dialog|open', { ...options });
}

/** The folder chosen in the folder chooser titled `title`, or null when it was cancelled. */
export async function chooseFolder(
	title: string,
	open: (options: OpenDialogOptions) => Promise<string | string[] | null> = openDialog
): Promise<string | null> {
	const picked = await open({ title, directory: true });
	return typeof picked === 'string' ? picked : null;
}
