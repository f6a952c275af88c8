// One icon import button's work: the picture chooser, `import_icon` on top of the strip's pending edit, the queued
// strip and the preview of the imported frame.
import type { EditQueue } from '$lib/edits/EditQueue';
import { answerBytes, type Invoke, type OpenDialogOptions } from '$lib/host';
import { browserObjectUrls, pngBlob, type ObjectUrls } from './objectUrlLoad';

export type ImportKind = 'religions' | 'trade_goods';

export const ICON_DIALOG: OpenDialogOptions = {
	title: 'Choose icon art (PNG / JPG / TGA / DDS)',
	multiple: false,
	directory: false,
	filters: [{ name: 'Image', extensions: ['png', 'jpg', 'jpeg', 'bmp', 'tga', 'dds'] }]
};

const STRIPS: Record<string, string> = {
	trade_goods: 'gfx/interface/resources.dds',
	religions: 'gfx/interface/icon_religion.dds'
};

/** The answer of `import_icon`; the byte fields as the host writes them, read with `answerBytes`. */
export interface ImportedIcon {
	file: string;
	strip: string;
	tilePng: string;
	frameW: number;
	frameH: number;
	frame: number;
}

/** The strip file a kind's icons live in, or null for a kind without one. */
export function stripPath(kind: string): string | null {
	return STRIPS[kind] ?? null;
}

export function importLabel(kind: string): string {
	return kind === 'religions' ? 'Import religion icon' : 'Import trade good icon';
}

/** The strip as the queue's newest pending write of it leaves it, or null when none is pending. */
export function pendingStrip(queue: EditQueue, file: string): number[] | null {
	const edit = queue.findLast((candidate) => candidate.kind === 'binaryAsset' && candidate.file === file);
	return edit?.kind === 'binaryAsset' ? edit.bytes : null;
}

export interface IconImportDeps {
	invoke: Invoke;
	openDialog: (options: OpenDialogOptions) => Promise<string | string[] | null>;
	urls?: ObjectUrls;
}

export interface IconImportTarget {
	installPath: string;
	modPath: string | null;
	queue: EditQueue;
	kind: string;
	frame: number;
}

export class IconImport {
	running = $state(false);
	error = $state<string | null>(null);
	/** Object URL of the frame imported last. */
	preview = $state<string | null>(null);
	#deps: IconImportDeps;
	#urls: ObjectUrls;
	#disposed = false;

	constructor(deps: IconImportDeps) {
		this.#deps = deps;
		this.#urls = deps.urls ?? browserObjectUrls;
	}

	disabled(frame: number, disabled: boolean): boolean {
		return this.running || disabled || frame < 0;
	}

	/** Asks for a picture and queues the strip with it in `frame`; a failure is kept as `error`, nothing is queued. */
	async run({ installPath, modPath, queue, kind, frame }: IconImportTarget): Promise<void> {
		const file = stripPath(kind);
		if (this.running || frame < 0 || file === null) return;
		this.error = null;
		try {
			const sourcePath = await this.#deps.openDialog(ICON_DIALOG);
			if (typeof sourcePath !== 'string') return;
			this.running = true;
			const icon = await this.#deps.invoke<ImportedIcon>('import_icon', {
				installPath,
				modPath,
				kind,
				frame,
				sourcePath,
				pendingStrip: pendingStrip(queue, file)
			});
			const tile = pngBlob(answerBytes(icon.tilePng));
			// A button gone meanwhile keeps no preview; the import itself still counts.
			if (tile && !this.#disposed) this.#showPreview(this.#urls.create(tile));
			const strip = Array.from(answerBytes(icon.strip));
			queue.push({ label: importLabel(kind), edits: [{ kind: 'binaryAsset', file: icon.file, bytes: strip }] });
		} catch (error) {
			this.error = String(error);
		} finally {
			this.running = false;
		}
	}

	/** Releases the preview: the button is going away. */
	dispose(): void {
		this.#disposed = true;
		this.#showPreview(null);
	}

	#showPreview(url: string | null): void {
		if (this.preview !== null) this.#urls.revoke(this.preview);
		this.preview = url;
	}
}
