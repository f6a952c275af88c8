// The trade-node check: the trade network of common/tradenodes.
#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gamedata/src/trade_nodes.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/localisation.hpp"
#include "issue.hpp"

namespace rk::validation {

// Node key to its place in the node list.
using TradeNodeIndex = std::unordered_map<std::string_view, std::size_t>;

// Every route's target node, looked up once: the routes of node n are
// target[first[n]] to target[first[n + 1] - 1], in file order; kNoNode
// where the target is no node key.
struct ResolvedRoutes {
    static constexpr std::size_t kNoNode = static_cast<std::size_t>(-1);
    std::vector<std::size_t> first;
    std::vector<std::size_t> target;
};
ResolvedRoutes resolve_routes(const std::vector<gamedata::TradeNode>& nodes, const TradeNodeIndex& index);

// For every node, whether some chain of routes through known nodes leads
// from it to an end node (an end node reaches itself). Worked out once for
// the whole network, backwards from the end nodes, so that cycles and long
// chains cost one visit per node and route.
std::vector<bool> can_reach_end_node(const std::vector<gamedata::TradeNode>& nodes, const ResolvedRoutes& routes);

// The findings on a node list as parse_trade_nodes gives it.
std::vector<Issue> check_trade_network(const std::vector<gamedata::TradeNode>& nodes, const gamefiles::LocMap& loc);

std::vector<Issue> validate_trade_nodes(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                        const gamefiles::GameDate& date);

}  // namespace rk::validation
