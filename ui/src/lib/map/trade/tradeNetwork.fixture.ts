// A small trade network for the model's, the edits' and the tools' tests: a map 100 pixels high.
import type { RoutePoint, TradeNetwork, TradeNode, TradeRoute } from './tradeNetwork';

export const NODE_FILE = 'common/tradenodes/00_tradenodes.txt';
export const MAP_HEIGHT = 100;

export function route(target: string, control: RoutePoint[] = [[0, 10], [50, 10], [100, 10]], path: number[] = [7]): TradeRoute {
	return { index: 0, target, path, control, control_file: control.map(([x, y]) => [x, MAP_HEIGHT - y]) };
}

export function node(key: string, members: number[], outgoing: TradeRoute[] = [], extra: Partial<TradeNode> = {}): TradeNode {
	return {
		key,
		name: key.toUpperCase(),
		color: [10, 20, 30],
		location: members[0] ?? null,
		inland: false,
		end: false,
		members,
		source_file: NODE_FILE,
		outgoing: outgoing.map((r, index) => ({ ...r, index })),
		incoming: [],
		raw_extra: [],
		...extra
	};
}

/** Node a (1, 2) with routes to b, c and d; b (3) with a route to a; c (4); d (5). */
export function smallTradeNetwork(): TradeNetwork {
	return {
		map_width: 200,
		map_height: MAP_HEIGHT,
		nodes: [node('a', [1, 2], [route('b'), route('c'), route('d')]), node('b', [3], [route('a')]), node('c', [4]), node('d', [5])]
	};
}
