// The trade node reader and the merge of nodes across the folder's files.
#include "trade_nodes.hpp"

#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/src/json_optional.hpp"
#include "gamedata/src/numbers.hpp"
#include "gamedata/src/province_ids.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/shared_loaders.hpp"
#include "gamefiles/src/text_case.hpp"

namespace rk::trade {

namespace {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

// Reads the node files of one folder into trade nodes and merges them by key. Each file is parsed
// to script entries, keyed blocks that look like nodes become records, and the merge then keeps
// one record per key. Small helpers pick single fields out of a block and go by the first entry of
// a key, while outgoing blocks are all collected. Name, image-space control points and incoming
// routes stay empty here, since they need the localisation, the map height and the full node list.
// The folder path serves both the listing and the source path stored in each node.
constexpr std::string_view kFolder = "common/tradenodes";

// The first entry of the key, when its value is a block.
const ScriptEntries* first_block(const ScriptEntries& entries, std::string_view key) {
    // A scalar in first place gives null even if a block of the same key follows. The pointer
    // refers into the caller's entries and must not outlive them.
    const ScriptEntry* found = gamefiles::find_entry(entries, key);
    return found && found->value.is_block ? &found->value.block : nullptr;
}

std::vector<std::uint32_t> first_id_list(const ScriptEntries& entries, std::string_view key) {
    const ScriptEntries* block = first_block(entries, key);
    return block ? gamedata::listed_province_ids(*block) : std::vector<std::uint32_t>{};
}

bool first_is_yes(const ScriptEntries& entries, std::string_view key) {
    return gamefiles::find_scalar(entries, key) == "yes";
}

// Keyless numbers in pairs; an odd last number is dropped.
std::vector<Point> control_points(const ScriptEntries& route) {
    std::vector<Point> points;
    const ScriptEntries* control = first_block(route, "control");
    if (!control) return points;
    std::vector<double> numbers;
    // Entries that are no plain number are left out before the pairing, so they don't hold a
    // place: "1 x 2 3" reads as 1 2 3, which gives the point (1, 2) and drops the 3.
    for (const ScriptEntry& item : *control)
        if (!item.key && !item.value.is_block)
            if (const std::optional<double> number = gamedata::parse_f64(item.value.scalar)) numbers.push_back(*number);
    // Testing i + 1 keeps the bound right for an empty list, where size() - 1 would wrap around to
    // a huge value.
    for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) points.push_back({numbers[i], numbers[i + 1]});
    return points;
}

std::vector<TradeRoute> outgoing_routes(const ScriptEntries& node) {
    std::vector<TradeRoute> routes;
    for (const ScriptEntry& entry : node) {
        if (entry.key != "outgoing" || !entry.value.is_block) continue;
        const ScriptEntries& block = entry.value.block;
        TradeRoute route;
        // Taken before the push, so it counts the blocks kept so far; an "outgoing" written as a
        // scalar uses up no index.
        route.index = routes.size();
        // A route without a name keeps an empty target and still takes its index, so later routes
        // keep their numbers.
        route.target = gamefiles::find_scalar(block, "name").value_or("");
        route.path = first_id_list(block, "path");
        route.control_file = control_points(block);
        routes.push_back(std::move(route));
    }
    return routes;
}

// These are the keys the reader turns into fields. A key added here without a field to hold it
// would vanish from raw_extra as well.
bool is_modelled_key(std::string_view key) {
    return key == "location" || key == "color" || key == "inland" || key == "end" || key == "members" ||
           key == "outgoing";
}

std::vector<std::string> unmodelled_keys(const ScriptEntries& node) {
    std::vector<std::string> keys;
    // The views point into the node's own entries, which outlive the set. Views into the result
    // vector could dangle when it grows.
    std::unordered_set<std::string_view> seen;
    for (const ScriptEntry& entry : node)
        if (entry.key && !is_modelled_key(*entry.key) && seen.insert(*entry.key).second) keys.push_back(*entry.key);
    return keys;
}

}  // namespace

std::vector<TradeNode> read_trade_node_entries(const ScriptEntries& entries, const std::string& source_file) {
    std::vector<TradeNode> nodes;
    for (const ScriptEntry& entry : entries) {
        if (!gamefiles::is_keyed_block(entry)) continue;
        const ScriptEntries& block = entry.value.block;
        const std::optional<std::uint32_t> location = gamedata::first_number(block, "location", gamedata::parse_u32);
        const ScriptEntry* members = gamefiles::find_entry(block, "members");
        // One of the two marks is enough: a location that reads as a number, or a members block,
        // even an empty one. Other keyed blocks are not taken for nodes.
        if (!location && !(members && members->value.is_block)) continue;
        TradeNode node;
        node.key = *entry.key;
        if (const ScriptEntries* color = first_block(block, "color")) node.color = gamefiles::parse_color_triple(*color);
        node.location = location;
        node.inland = first_is_yes(block, "inland");
        node.end = first_is_yes(block, "end");
        node.members = first_id_list(block, "members");
        node.source_file = source_file;
        node.outgoing = outgoing_routes(block);
        node.raw_extra = unmodelled_keys(block);
        nodes.push_back(std::move(node));
    }
    return nodes;
}

std::vector<TradeNode> parse_trade_nodes(const gamefiles::GameContext& context) {
    std::vector<TradeNode> nodes;
    std::unordered_map<std::string, std::size_t> position;
    for (const gamefiles::LayeredDirEntry& file : gamefiles::list_layered_dir(context, kFolder)) {
        if (!gamefiles::to_unicode_lower(file.name).ends_with(".txt")) continue;
        const std::optional<ScriptEntries> entries = gamefiles::read_and_parse_file(file.path);
        if (!entries) continue;
        std::string source_file(kFolder);
        source_file += '/';
        source_file += file.name;
        for (TradeNode& node : read_trade_node_entries(*entries, source_file)) {
            // Positions are stored rather than pointers, because the node vector moves its
            // elements as it grows. With the keys a, b, a the second a finds position 0 and
            // overwrites that slot, leaving two nodes.
            const auto [at, added] = position.try_emplace(node.key, nodes.size());
            if (added) nodes.push_back(std::move(node));
            else nodes[at->second] = std::move(node);
        }
    }
    return nodes;
}

Point flip_y(const Point& point, double height) { return {point[0], height - point[1]}; }

void to_json(Json& j, const TradeRoute& v) {
    j = Json::object();
    j["index"] = v.index;
    j["target"] = v.target;
    j["path"] = v.path;
    j["control"] = v.control;
    j["control_file"] = v.control_file;
}

void to_json(Json& j, const IncomingRoute& v) {
    j = Json::object();
    j["from"] = v.from;
    j["outgoing_index"] = v.outgoing_index;
}

void to_json(Json& j, const TradeNode& v) {
    j = Json::object();
    j["key"] = v.key;
    j["name"] = v.name;
    put_optional(j, "color", v.color);
    put_optional(j, "location", v.location);
    j["inland"] = v.inland;
    j["end"] = v.end;
    j["members"] = v.members;
    j["source_file"] = v.source_file;
    j["outgoing"] = v.outgoing;
    j["incoming"] = v.incoming;
    j["raw_extra"] = v.raw_extra;
}

}  // namespace rk::trade
