// Every view kind's row, collected from the feature folders: the workspace lays windows out by the rows' catalogue,
// the view host mounts a tab's view from its row, the Tools menu lists the rows' lines, the jumps lead where the
// rows say and a save runs the rows' refreshes.
import { decisionsView } from '$lib/content/decisions/decisionsView';
import { eventsView } from '$lib/content/events/eventsView';
import { missionsView } from '$lib/content/missions/missionsView';
import { onActionsView } from '$lib/content/onactions/onActionsView';
import { scriptedView } from '$lib/content/scripted/scriptedView';
import { definesView } from '$lib/defines/definesView';
import type { JumpTarget } from '$lib/edits/compositeJumpTarget';
import { empiresView } from '$lib/empires/empiresView';
import { countryEntityView, cultureEntityView, provinceEntityView, religionEntityView } from '$lib/gamedata/entityViews';
import { governmentNamesView } from '$lib/gamedata/governmentNames/governmentNamesView';
import type { IssueJump } from '$lib/kit/validationIssue';
import { localisationView } from '$lib/localisation/localisationView';
import { adjacencyEntityView } from '$lib/map/adjacency/adjacencyView';
import { climateEntityView } from '$lib/map/climate/climateEntityView';
import { colonialEntityView } from '$lib/map/colonial/colonialView';
import { areaEntityView, regionEntityView } from '$lib/map/geography/geographyViews';
import { colorPoolsView } from '$lib/map/provinceColors/colorPoolsView';
import { tradeNodeEntityView } from '$lib/map/trade/tradeNodeView';
import { estatesView } from '$lib/mechanics/estates/estatesView';
import { mechanicsView } from '$lib/mechanics/mechanicsView';
import { technologyView } from '$lib/mechanics/technology/technologyView';
import type { FindRoute } from '$lib/project/hitRoute';
import { projectChangesView, searchView } from '$lib/project/projectViews';
import { rebelsView } from '$lib/rebels/rebelsView';
import type { Session } from '$lib/session/sessionContext';
import { launcherView } from '$lib/workspace/launcherView';
import type { ViewKind, ViewRef } from '$lib/workspace/viewRef';
import { ViewCatalog } from '$lib/workspace/viewCatalog';
import type { ViewRow } from '$lib/workspace/viewRow';
import type { Workspace } from '$lib/workspace/workspace.svelte';
import { editsView, problemsView, shortcutsView } from './editorViews';
import type { FrameDeps } from './frameDeps';
import type { ValidationRuns } from './validationRuns.svelte';

/** What the editor gives the views beyond their tab: every row takes the part it names. */
export interface EditorViewHost {
	readonly session: Session;
	readonly workspace: Workspace;
	readonly validation: ValidationRuns;
	/** Opens a map-bound view with its map mode. */
	openMapView(view: ViewRef): void;
	/** Selects a trade node on the map and shows its view. */
	selectTradeNode(key: string): void;
	/** Switches the map to a mode. */
	mapMode(mode: string): void;
	/** Renders the map again from the files and settings when it shows `mode`. */
	refreshMode(mode: string): void;
	/** Marks provinces on the political map; null clears them. */
	highlightMembers(ids: number[] | null): void;
	/** Clears the map's selected group. */
	clearSelection(): void;
	/** Centres the map on a province, zoomed in. */
	zoomToProvince(id: number): void;
	/** A problem's jump. */
	issue(jump: IssueJump): void;
	/** Runs validation again. */
	rerun(): void;
	/** The Edits view's jumps. */
	jump(target: JumpTarget): void;
	/** The Find in Project view's routes. */
	route(route: FindRoute): void;
	/** The catalogue's open hook. */
	launcherOpen(view: ViewRef, open: () => void): void;
}

export type EditorViewRow = ViewRow<ViewKind, EditorViewHost, FrameDeps>;

const ROWS = [
	countryEntityView,
	provinceEntityView,
	religionEntityView,
	cultureEntityView,
	tradeNodeEntityView,
	areaEntityView,
	regionEntityView,
	colonialEntityView,
	adjacencyEntityView,
	climateEntityView,
	decisionsView,
	eventsView,
	missionsView,
	governmentNamesView,
	estatesView,
	rebelsView,
	mechanicsView,
	colorPoolsView,
	empiresView,
	technologyView,
	scriptedView,
	onActionsView,
	localisationView,
	definesView,
	editsView,
	problemsView,
	searchView,
	projectChangesView,
	launcherView,
	shortcutsView
] as const;

/** The rows, in the catalogue's order (the launcher lists a group's kinds in it). */
export const VIEW_ROWS: readonly EditorViewRow[] = ROWS;

/** The kinds declared in `ViewRefKinds` that no row shows: `never` while each has its row. */
export type KindsWithoutRow = Exclude<ViewKind, (typeof ROWS)[number]['kind']>;

/** The rows' catalogue entries, which the editor hands to the page's workspace. */
export const VIEW_CATALOG = new ViewCatalog(VIEW_ROWS);

const BY_KIND = new Map<string, EditorViewRow>(VIEW_ROWS.map((row) => [row.kind, row]));

/** The row of a kind; undefined for a kind no row has (a stored layout's unknown kind). */
export function viewRowOf(kind: string): EditorViewRow | undefined {
	return BY_KIND.get(kind);
}
