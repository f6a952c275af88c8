// A country panel's flag replacement: the image chooser, the conversion into the game's flag file, the queued
// step and the previews this panel made of the flags it queued.
import type { EditComposite, EditQueue } from '$lib/edits/EditQueue';
import { answerBytes, type Invoke, type OpenDialogOptions } from '$lib/host';

export const FLAG_DIALOG: OpenDialogOptions = {
	title: 'Choose a flag image (PNG / JPG / BMP / TGA)',
	directory: false,
	multiple: false,
	filters: [{ name: 'Image', extensions: ['png', 'jpg', 'jpeg', 'bmp', 'tga'] }]
};

/** The answer of `convert_flag`: both files as the host writes byte fields, read with `answerBytes`. */
export interface FlagImages {
	tga: string;
	preview: string;
}

export function flagFile(tag: string): string {
	return `gfx/flags/${tag}.tga`;
}

/** The queue holds a step that writes the tag's flag. */
export function flagQueued(composites: readonly EditComposite[], tag: string): boolean {
	const file = flagFile(tag);
	return composites.some((composite) => composite.edits.some((edit) => edit.kind === 'binaryAsset' && edit.file === file));
}

export interface FlagReplacementDeps {
	invoke: Invoke;
	openDialog: (options: OpenDialogOptions) => Promise<string | string[] | null>;
	queue: EditQueue;
	toUrl?: (png: Blob) => string;
	revoke?: (url: string) => void;
}

export class FlagReplacement {
	converting = $state(false);
	error = $state('');
	/** Per flag file, the object URL of the preview of the flag this panel converted last. */
	#previews = $state<Record<string, string>>({});
	// Kept whole, not copied: the panel's queue is read through it at each use.
	#deps: FlagReplacementDeps;
	#toUrl: (png: Blob) => string;
	#revoke: (url: string) => void;

	constructor(deps: FlagReplacementDeps) {
		this.#deps = deps;
		this.#toUrl = deps.toUrl ?? ((png) => URL.createObjectURL(png));
		this.#revoke = deps.revoke ?? ((url) => URL.revokeObjectURL(url));
	}

	/** The preview of the tag's queued flag when this panel converted it, else null. */
	pendingPreview(tag: string): string | null {
		return flagQueued(this.#deps.queue.composites, tag) ? (this.#previews[flagFile(tag)] ?? null) : null;
	}

	/** Asks for an image, converts it and queues it as the tag's flag; a failure is shown, nothing is queued. */
	async replace(tag: string): Promise<void> {
		if (this.converting) return;
		this.error = '';
		const { invoke, openDialog } = this.#deps;
		try {
			const path = await openDialog(FLAG_DIALOG);
			if (typeof path !== 'string') return;
			this.converting = true;
			const images = await invoke<FlagImages>('convert_flag', { path });
			const file = flagFile(tag);
			const earlier = this.#previews[file];
			if (earlier !== undefined) this.#revoke(earlier);
			this.#previews = { ...this.#previews, [file]: this.#toUrl(new Blob([answerBytes(images.preview)], { type: 'image/png' })) };
			const bytes = Array.from(answerBytes(images.tga));
			this.#deps.queue.push({ label: `Replace flag of ${tag}`, edits: [{ kind: 'binaryAsset', file, bytes }] });
		} catch (error) {
			this.error = String(error);
		} finally {
			this.converting = false;
		}
	}

	/** Revokes every preview: the panel is closing. */
	dispose(): void {
		for (const url of Object.values(this.#previews)) this.#revoke(url);
		this.#previews = {};
	}
}
