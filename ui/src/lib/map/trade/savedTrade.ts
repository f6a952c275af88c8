// After a save in the trade-node mode: the mode data takes its groups and values from the network read back from
// the files, so that a node made or recoloured on the map shows in its own colour without a reload.
import type { Rgb } from '$lib/edits/typedEdit';
import type { ModeData } from '../modes/modeData';
import { adoptSavedGroups } from '../modes/savedGroups';
import { NODE_GREY, tradeMemberships, type TradeNetwork } from './tradeNetwork';

/**
 * Gives the group of every node with a colour that colour, appends a group {key, name, colour or grey} for every
 * node without one, and sets every province's value from the network's membership.
 */
export function adoptSavedTrade(data: ModeData, groupIndex: Map<string, number>, network: TradeNetwork): Map<number, Rgb> {
	const entries = network.nodes.map((node) => ({ key: node.key, label: node.name, color: node.color ?? NODE_GREY, recolor: node.color !== null }));
	const memberships = tradeMemberships(network);
	return adoptSavedGroups(data, groupIndex, entries, (id) => memberships.get(id));
}
