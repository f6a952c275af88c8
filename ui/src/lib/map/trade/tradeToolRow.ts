// The trade-node mode's tool: the network's overlay and its editing, over the session's trade network.
import type { MapToolRow } from '../surface/mapTool';
import { adoptSavedTrade } from './savedTrade';
import TradeNodeTools from './TradeNodeTools.svelte';

export const tradeToolRow: MapToolRow = {
	component: TradeNodeTools,
	shown: (session, mode, side) => session.map.trade.shown(mode, side),
	afterSave: ({ session, folder, date, adoptColors }) =>
		void session.map.trade.afterSave(session.installPath, folder, date, (network) =>
			adoptColors((_mode, data, groupIndex) => adoptSavedTrade(data, groupIndex, network))
		)
};
