// Where the jump links of the views lead: a problem's jump, the Edits view's jump, a Find in Project route
// and a pick from the new-tab catalogue, each turned into a view to open or a map mode to show.
import type { JumpTarget } from '$lib/edits/compositeJumpTarget';
import type { IssueJump } from '$lib/kit/validationIssue';
import type { FindRoute } from '$lib/project/hitRoute';
import { countryView, provinceView, type ViewRef } from '$lib/workspace/viewRef';
import { VIEW_ROWS, viewRowOf } from './viewRows';

/** What a jump does in the frame. */
export type FrameJump = { kind: 'open'; view: ViewRef } | { kind: 'mode'; mode: string };

const open = (view: ViewRef): FrameJump => ({ kind: 'open', view });

/** Each problem target kind's view, from the rows' jumps. */
const ISSUE_VIEWS: Record<string, (id: string) => ViewRef> = Object.assign({}, ...VIEW_ROWS.map((row) => row.jumps?.issue ?? {}));

export function issueJump(target: IssueJump): FrameJump | null {
	const view = Object.hasOwn(ISSUE_VIEWS, target.kind) ? ISSUE_VIEWS[target.kind] : undefined;
	return view ? open(view(String(target.id))) : null;
}

export function editsJump(target: JumpTarget): FrameJump {
	if (target.kind === 'province') return open(provinceView(target.id));
	if (target.kind === 'country') return open(countryView(target.tag));
	return { kind: 'mode', mode: target.mode };
}

/** The view each overlay name of a route opens, from the rows' jumps. */
const OVERLAY_VIEWS: Record<string, (family?: string) => ViewRef> = Object.assign(
	{},
	...VIEW_ROWS.map((row) => row.jumps?.overlay ?? {})
);

export function findRoute(route: FindRoute): FrameJump | null {
	if (route.kind === 'overlay') {
		const view = Object.hasOwn(OVERLAY_VIEWS, route.overlay) ? OVERLAY_VIEWS[route.overlay] : undefined;
		return view ? open(view(route.family)) : null;
	}
	return editsJump(route);
}

/** The map switch a pick from the catalogue asks for before the view opens (its row's map mode), or null when none. */
export function launcherModeSwitch(view: ViewRef, currentMode: string): { mode: string; select?: string } | null {
	const modeSwitch = viewRowOf(view.kind)?.mapMode?.(view) ?? null;
	return modeSwitch === null || modeSwitch.mode === currentMode ? null : modeSwitch;
}
