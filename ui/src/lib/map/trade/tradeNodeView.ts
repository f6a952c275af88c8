// The trade-node view's row: shown while the map holds the trade network (in its trade-node mode).
import { invoke } from '$lib/host';
import type { IssueJump } from '$lib/kit/validationIssue';
import type { Session } from '$lib/session/sessionContext';
import { projectArgs } from '$lib/workspace/entitySearchProviders';
import { keyedView, mechanicsView } from '$lib/workspace/viewRef';
import { entityEntry, keyCaption } from '$lib/workspace/viewCatalog';
import { viewRow, withSession } from '$lib/workspace/viewRow';
import TradeNodePanel from './TradeNodePanel.svelte';

interface TradeHost {
	session: Session;
	/** Selects a trade node on the map and shows its view. */
	selectTradeNode(key: string): void;
	issue(jump: IssueJump): void;
	clearSelection(): void;
}

export const tradeNodeEntityView = viewRow({
	kind: 'trade-node',
	catalog: entityEntry('Trade node', keyCaption, {
		placeholder: 'Search trade nodes…',
		load: async (call, project) =>
			((await call<{ nodes?: { key: string; name: string; members?: number[] }[] }>('get_trade_network', projectArgs(project))).nodes ?? []).map(
				(n) => ({ id: n.key, label: n.name, hint: `${n.members?.length ?? 0} provinces`, view: keyedView('trade-node', n.key) })
			)
	}),
	component: TradeNodePanel,
	shows: (_view, host: TradeHost) => host.session.map.trade.working !== null,
	props: (view, tab, host: TradeHost) =>
		withSession(host.session, {
			embedded: true,
			invoke,
			trade: host.session.map.trade,
			nodeKey: view.key,
			onselectnode: (key: string) => host.selectTradeNode(key),
			onjump: (jump: IssueJump) => host.issue(jump),
			onopenmechanics: (family: string) => tab.open(mechanicsView(family)),
			ondeleted: () => host.clearSelection(),
			onclose: () => tab.close()
		}),
	mapMode: (view) => ({ mode: 'trade_nodes', select: view.key }),
	jumps: { issue: { node: (id) => keyedView('trade-node', id) } }
});

declare module '$lib/workspace/viewRef' {
	interface ViewRefKinds {
		'trade-node': { kind: 'trade-node'; key: string };
	}
}
