// The trade network the trade-node mode shows, shared by its map tools and the trade-node panel: the saved
// network and trade details while the mode is loaded, the working network with the pending edits, the selected
// route and the click tool armed from the panel or the tool bar.
import type { EditQueue } from '$lib/edits/EditQueue';
import type { Invoke } from '$lib/host';
import type { ProvinceKeys } from '../geography/geographyModel';
import type { TradeDetailsEntry } from '../icons/iconLayer';
import type { SideData } from '../modes/modeSideLoads';
import { PendingNetwork } from '../modes/pendingNetwork.svelte';
import { findNode, tradeMemberships, tradeNetworkModel, type TradeNetwork, type WorkingTradeNetwork } from './tradeNetwork';

/** The click tools of the mode: set a node's location, add a route from it, create a node. */
export type TradeClickTool = 'tn_location' | 'tn_route' | 'tn_create';

export interface SelectedRoute {
	node: string;
	index: number;
}

function detailList(answer: unknown): TradeDetailsEntry[] {
	return Array.isArray(answer) ? answer.filter((entry): entry is TradeDetailsEntry => typeof entry?.id === 'number') : [];
}

function networkOf(answer: unknown): TradeNetwork | null {
	const network = answer as TradeNetwork | null | undefined;
	return network && Array.isArray(network.nodes) ? network : null;
}

export class TradeState extends PendingNetwork<TradeNetwork, WorkingTradeNetwork> {
	details = $state.raw<TradeDetailsEntry[]>([]);
	route = $state.raw<SelectedRoute | null>(null);
	/** The click tool armed, with the node it acts for (none for creating). */
	armed = $state.raw<{ tool: TradeClickTool; node: string | null } | null>(null);

	constructor(invoke: Invoke, queue: EditQueue) {
		super(invoke, queue, tradeNetworkModel);
	}

	readonly memberships: ProvinceKeys | null = $derived(this.working && tradeMemberships(this.working));

	/** A mode's data loaded: the network and details of its side loads in the trade-node mode, nothing in others. */
	shown(mode: string, side: SideData): void {
		this.reads.supersede();
		const network = mode === 'trade_nodes' ? networkOf(side.tradeNetwork) : null;
		this.base = network;
		this.details = network ? detailList(side.tradeDetails) : [];
		this.route = null;
		this.armed = null;
	}

	/** Selects a route (null: none); a route whose node or index is gone selects nothing. */
	selectRoute(route: SelectedRoute | null): void {
		const node = route && findNode(this.working, route.node);
		this.route = route && node && route.index < node.outgoing.length ? { ...route } : null;
	}

	arm(tool: TradeClickTool | null, node: string | null = null): void {
		this.armed = tool === null ? null : { tool, node };
	}

	/**
	 * After a save while the network is held: the working network stands for the saved files until they are read
	 * again; then the network and the details at `date` are fetched. A failure keeps what is held.
	 */
	async afterSave(installPath: string, folder: string, date: string | null, onfresh?: (network: TradeNetwork) => void): Promise<void> {
		this.route = null;
		const fresh = await this.reread(async () => networkOf(await this.invoke<unknown>('get_trade_network', { installPath, modPath: folder })));
		if (fresh === null) return;
		onfresh?.(fresh.network);
		const details = await this.invoke<unknown>('get_trade_details', { installPath, modPath: folder, date }).catch(() => null);
		if (details !== null && this.reads.isCurrent(fresh.request)) this.details = detailList(details);
	}
}
