// The network's assembly from the trade nodes and the map's size.
#include "trade_network.hpp"

#include <unordered_map>
#include <utility>

#include "core/src/json_text_writer.hpp"
#include "map/src/province_map.hpp"

namespace rk::trade {

// Turns parsed trade nodes into a network that can be written as JSON. A first pass over the nodes
// sets names, flips the control points by the map height and notes where each key sits; a second
// pass adds each matched route to its target's incoming list. The passes can't be merged, because
// a route may name a node that comes later in the list.
TradeNetwork assemble_trade_network(std::vector<TradeNode> nodes, const gamefiles::LocMap& loc,
                                    std::uint32_t map_width, std::uint32_t map_height) {
    const double height = map_height;
    std::unordered_map<std::string, std::size_t> position;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        TradeNode& node = nodes[i];
        node.name = gamefiles::loc_or_humanized(loc, node.key);
        for (TradeRoute& route : node.outgoing) {
            route.control.clear();
            for (const Point& point : route.control_file) route.control.push_back(gamedata::flip_y(point, height));
        }
        // A repeated key keeps its first position, so incoming routes go to the first node of that
        // key.
        position.try_emplace(node.key, i);
    }
    // A route without a target arrives nowhere, even at a node written with
    // an empty quoted key.
    for (const TradeNode& node : nodes)
        for (const TradeRoute& route : node.outgoing)
            if (const auto target = position.find(route.target); !route.target.empty() && target != position.end())
                nodes[target->second].incoming.push_back({node.key, route.index});
    // The pushes above grew the incoming lists, not the node list itself, so the loop's references
    // stayed valid.
    return TradeNetwork{map_width, map_height, std::move(nodes)};
}

Result<TradeNetwork> load_trade_network(const gamefiles::GameContext& context, const gamefiles::LocMap& loc) {
    // Read first, so that a bad header ends the load before the node files are parsed.
    Result<map::BmpHeader> size = map::read_province_bitmap_header(context);
    if (!size) return size.failure();
    return assemble_trade_network(gamedata::parse_trade_nodes(context), loc, size->width, size->height);
}

core::JsonText trade_network_json(const TradeNetwork& v) {
    core::JsonObjectWriter out;
    out.field("map_width", v.map_width);
    out.field("map_height", v.map_height);
    out.list("nodes", v.nodes);
    return std::move(out).finish();
}

}  // namespace rk::trade
