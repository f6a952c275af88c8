// The trade nodes of common/tradenodes with their members and outgoing
// routes, merged by key across the folder's files, as the route commands
// and the trade-node check read them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/src/json.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/script_queries.hpp"

namespace rk::trade {

// [x, y] in pixels of map/provinces.bmp. File coordinates count y up from
// the bottom edge, image coordinates down from the top edge.
using Point = std::array<double, 2>;

// File to image coordinates and back: y becomes height - y, unrounded.
Point flip_y(const Point& point, double height);

struct TradeRoute {
    // Among the node's "outgoing" blocks, from 0.
    std::uint64_t index = 0;
    std::string target;
    std::vector<std::uint32_t> path;
    // Image coordinates; empty as the reader returns a route.
    std::vector<Point> control;
    // As written in the file.
    std::vector<Point> control_file;
};

struct IncomingRoute {
    std::string from;
    std::uint64_t outgoing_index = 0;
};

struct TradeNode {
    std::string key;
    // Empty as the reader returns a node.
    std::string name;
    std::optional<gamefiles::Rgb> color;
    std::optional<std::uint32_t> location;
    bool inland = false;
    bool end = false;
    std::vector<std::uint32_t> members;
    std::string source_file;
    std::vector<TradeRoute> outgoing;
    // Empty as the reader returns a node.
    std::vector<IncomingRoute> incoming;
    std::vector<std::string> raw_extra;
};

void to_json(Json& j, const TradeRoute& v);
void to_json(Json& j, const IncomingRoute& v);
void to_json(Json& j, const TradeNode& v);

// The nodes of one parsed file, in file order, repeats kept; source_file is
// the relative path they are given.
std::vector<TradeNode> read_trade_node_entries(const gamefiles::ScriptEntries& entries,
                                               const std::string& source_file);

// Every ".txt" file (extension in any letter case) of the layered folder in
// name order; a key defined again replaces the whole earlier node at the
// place of its first definition. Unreadable files are skipped; never fails.
std::vector<TradeNode> parse_trade_nodes(const gamefiles::GameContext& context);

}  // namespace rk::trade
