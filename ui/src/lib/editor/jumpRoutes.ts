// Where the jump links of the views lead: a problem's jump, the Edits view's jump, a Find in Project route
// and a pick from the new-tab catalogue, each turned into a view to open or a map mode to show.
import type { JumpTarget } from '$lib/edits/compositeJumpTarget';
import type { IssueJump } from '$lib/kit/validationIssue';
import type { FindRoute } from '$lib/project/hitRoute';
import { mapModeOfView } from '$lib/workspace/openModes';
import {
	colonialView,
	countryView,
	focusView,
	keyedView,
	mechanicsView,
	missionsView,
	plainView,
	provinceView,
	type ViewRef
} from '$lib/workspace/viewRef';

/** What a jump does in the frame. */
export type FrameJump = { kind: 'open'; view: ViewRef } | { kind: 'mode'; mode: string };

const open = (view: ViewRef): FrameJump => ({ kind: 'open', view });

export function issueJump(target: IssueJump): FrameJump | null {
	const key = String(target.id);
	switch (target.kind) {
		case 'province':
			return open(provinceView(Number(target.id)));
		case 'country':
			return open(countryView(key));
		case 'area':
			return open(keyedView('area', key));
		case 'node':
			return open(keyedView('trade-node', key));
		case 'colonial_region':
			return open(colonialView('colonial_regions', key));
		case 'trade_company':
			return open(colonialView('trade_companies', key));
		default:
			return null;
	}
}

export function editsJump(target: JumpTarget): FrameJump {
	if (target.kind === 'province') return open(provinceView(target.id));
	if (target.kind === 'country') return open(countryView(target.tag));
	return { kind: 'mode', mode: target.mode };
}

/** The view each overlay name of a route opens. */
const OVERLAY_VIEWS: Record<string, (family?: string) => ViewRef> = {
	decisions: () => plainView('decisions'),
	events: () => plainView('events'),
	missions: () => missionsView(),
	govnames: () => focusView('government-names'),
	estates: () => focusView('estates'),
	rebels: () => plainView('rebels'),
	technology: () => plainView('technology'),
	mechanics: (family) => mechanicsView(family),
	empires: () => plainView('empires'),
	scripted: () => focusView('scripted'),
	onactions: () => plainView('on-actions'),
	localisation: () => plainView('localisation'),
	defines: () => plainView('defines')
};

export function findRoute(route: FindRoute): FrameJump | null {
	if (route.kind === 'overlay') {
		const view = Object.hasOwn(OVERLAY_VIEWS, route.overlay) ? OVERLAY_VIEWS[route.overlay] : undefined;
		return view ? open(view(route.family)) : null;
	}
	return editsJump(route);
}

/** The map switch a pick from the catalogue asks for before the view opens, or null when none. */
export function launcherModeSwitch(view: ViewRef, currentMode: string): { mode: string; select?: string } | null {
	const mode = mapModeOfView(view);
	if (mode === null || mode === currentMode) return null;
	// The map selects these once the mode's data has loaded.
	if (view.kind === 'trade-node' || view.kind === 'colonial' || view.kind === 'area') return { mode, select: view.key };
	return { mode };
}
