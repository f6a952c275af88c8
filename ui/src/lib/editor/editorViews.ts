// The rows of the editor's own views: the pending edits, the problems of the last validation run and the
// keyboard shortcuts.
import EditsPanel from '$lib/edits/EditsPanel.svelte';
import type { JumpTarget } from '$lib/edits/compositeJumpTarget';
import type { IssueJump } from '$lib/kit/validationIssue';
import type { Session } from '$lib/session/sessionContext';
import { toolEntry } from '$lib/workspace/viewCatalog';
import { viewRow } from '$lib/workspace/viewRow';
import type { FrameDeps } from './frameDeps';
import KeyboardShortcutsView from './KeyboardShortcutsView.svelte';
import ProblemsPanel from './ProblemsPanel.svelte';
import type { ValidationRuns } from './validationRuns.svelte';

export const editsView = viewRow({
	kind: 'edits',
	catalog: toolEntry('Edits', 'Workspace', { w: 380, h: 680 }, { dock: 'docked-left' }),
	component: EditsPanel,
	props: (_view, tab, host: { session: Session; jump(target: JumpTarget): void }) => ({
		queue: host.session.queue,
		get saved() {
			return host.session.saved;
		},
		onjump: (target: JumpTarget) => host.jump(target),
		onclose: () => tab.close()
	})
});

interface ProblemsHost {
	validation: ValidationRuns;
	/** Runs validation again. */
	rerun(): void;
	issue(jump: IssueJump): void;
}

export const problemsView = viewRow({
	kind: 'problems',
	catalog: toolEntry('Problems', 'Workspace', { w: 800, h: 600 }),
	component: ProblemsPanel,
	props: (_view, _tab, host: ProblemsHost) => ({
		get reports() {
			return host.validation.reports;
		},
		get running() {
			return host.validation.running;
		},
		get hasRun() {
			return host.validation.hasRun;
		},
		onrerun: () => host.rerun(),
		onjump: (jump: IssueJump) => host.issue(jump)
	}),
	// A run shown before the save is run again on the saved project.
	afterSave: (save: Pick<FrameDeps, 'validation' | 'session' | 'selectedDate'>, folder) => {
		if (save.validation.hasRun) void save.validation.run(save.session.installPath, folder, save.selectedDate());
	}
});

export const shortcutsView = viewRow({
	kind: 'shortcuts',
	catalog: toolEntry('Keyboard shortcuts', 'Workspace', { w: 620, h: 520 }),
	component: KeyboardShortcutsView,
	props: () => ({})
});

declare module '$lib/workspace/viewRef' {
	interface ViewRefKinds {
		edits: { kind: 'edits' };
		problems: { kind: 'problems' };
		shortcuts: { kind: 'shortcuts' };
	}
}
