// The editor frame's own state for one editor: the open menu, the error and status texts, the save flag,
// the fork dialog, the dynasty manager and the steps saved this session. Discarded with the editor.
import type { EditComposite } from '$lib/edits/EditQueue';
import type { ForkMode } from '$lib/launch/launchRecords';
import type { MenuId } from './menuModel';
import { TimedMessage, type MessageTimers } from '$lib/kit/timedMessage.svelte';

export interface ForkDialogState {
	mode: ForkMode;
	/** The warned folder (mode "warn"). */
	source: string | null;
}

export class EditorFrame {
	openMenu = $state<MenuId | null>(null);
	/** The message of the last failed save or project action, shown in the menu bar; empty when none. */
	error = $state('');
	saving = $state(false);
	/** Whether the installation has a Workshop folder, which "Fork from Steam…" needs. */
	steamBacked = $state(false);
	fork = $state<ForkDialogState | null>(null);
	/** The folder "open anyway" opens: the one the fork dialog warned about. */
	forkFolder: string | null = null;
	dynastiesOpen = $state(false);
	/** The composites that saves moved out of the queue, oldest first. */
	saved = $state.raw<EditComposite[]>([]);
	/** The menu bar's status text. */
	readonly status: TimedMessage;
	/** The map tools' notice over the map. */
	readonly notice: TimedMessage;

	constructor(timers?: MessageTimers) {
		this.status = new TimedMessage(timers);
		this.notice = new TimedMessage(timers);
	}

	closeFork(): void {
		this.fork = null;
		this.forkFolder = null;
	}

	dispose(): void {
		this.status.dispose();
		this.notice.dispose();
	}
}
