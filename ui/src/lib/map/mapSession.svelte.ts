// The map's part of the open session: the feature states the map's tools share with their panels, and the
// view toggles the tools follow. The editor opens it with the session; the map's tools and panels read it
// through `useSession().map`, the views elsewhere the same way.
import type { EditQueue } from '$lib/edits/EditQueue';
import type { Invoke } from '$lib/host';
import { AdjacencyModel } from './adjacency/adjacencyModel.svelte';
import type { ClimateBrush } from './climate/climateBrush';
import { ColonialState } from './colonial/colonialState.svelte';
import { PendingCountries } from './countries/pendingCountries.svelte';
import { GeographyState } from './geography/geographyState.svelte';
import { PageColorOverrides } from './modes/colorOverrides.svelte';
import { ProvincePick } from './surface/provincePick.svelte';
import { TradeState } from './trade/tradeState.svelte';
import { CreatedGoods } from './tradeGoods/createdGoods.svelte';

export interface MapSession {
	/** The adjacency rows, drawn and edited in the provinces mode. */
	readonly adjacencies: AdjacencyModel;
	/** The geography of the areas and regions modes. */
	readonly geography: GeographyState;
	/** The trade network of the trade-node mode. */
	readonly trade: TradeState;
	/** The colonial regions or trade companies of the two colonial modes. */
	readonly colonial: ColonialState;
	/** The colours set in the panels before saving, which the map paints its groups in. */
	readonly colorOverrides: PageColorOverrides;
	/** The countries created on the map since the last save. */
	readonly pendingCountries: PendingCountries;
	/** The trade goods created since the last save. */
	readonly createdGoods: CreatedGoods;
	/** The province pick a view arms and the map answers. */
	readonly provincePick: ProvincePick;
	/** The climate tool while the climate or winter mode shows, so a workspace tab's climate panel can reach it. */
	readonly climate: { brush: ClimateBrush | null };
	/** The "Trade details" view toggle. */
	readonly tradeDetails: boolean;
	/** The "Straits/Canals" view toggle. */
	readonly straits: boolean;
}

declare module '$lib/session/sessionContext' {
	interface Session {
		/** The map's part (this folder lies above the session's, which cannot name its types). */
		readonly map: MapSession;
	}
}

export interface MapSessionDeps {
	invoke: Invoke;
	queue: EditQueue;
	installPath: () => string;
	modPath: () => string | null;
	tradeDetails: () => boolean;
	straits: () => boolean;
}

/** The map's part of a session just opened: nothing loaded, nothing pending. */
export function openMapSession(deps: MapSessionDeps): MapSession {
	const { invoke, queue } = deps;
	const climate = $state<{ brush: ClimateBrush | null }>({ brush: null });
	return {
		adjacencies: new AdjacencyModel(invoke, queue, deps.installPath, deps.modPath),
		geography: new GeographyState(invoke, queue),
		trade: new TradeState(invoke, queue),
		colonial: new ColonialState(invoke, queue),
		colorOverrides: new PageColorOverrides(),
		pendingCountries: new PendingCountries(),
		createdGoods: new CreatedGoods(),
		provincePick: new ProvincePick(),
		climate,
		get tradeDetails() {
			return deps.tradeDetails();
		},
		get straits() {
			return deps.straits();
		}
	};
}
