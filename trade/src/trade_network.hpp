// The trade network the map's trade-node mode reads: the trade nodes with
// their names, image-space control points and incoming routes, over the
// map's size.
#pragma once

#include <cstdint>
#include <vector>

#include "core/src/command_table.hpp"
#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/localisation.hpp"
#include "trade_nodes.hpp"

namespace rk::trade {

struct TradeNetwork {
    std::uint32_t map_width = 0;
    std::uint32_t map_height = 0;
    std::vector<TradeNode> nodes;
};

// Written node by node.
core::JsonText trade_network_json(const TradeNetwork& v);

// The nodes with their names, image-space control points and incoming
// routes, over a map of the given size.
TradeNetwork assemble_trade_network(std::vector<TradeNode> nodes, const gamefiles::LocMap& loc,
                                    std::uint32_t map_width, std::uint32_t map_height);

// The network of the context; map::read_province_bitmap_header's errors end it.
Result<TradeNetwork> load_trade_network(const gamefiles::GameContext& context, const gamefiles::LocMap& loc);

}  // namespace rk::trade
