// The map modes' readers: each walks its parsed files once and keeps what the
// modes colour or group by.
#include "mode_loaders.hpp"

#include <algorithm>
#include <utility>

#include "gamedata/src/key_color.hpp"
#include "gamedata/src/province_ids.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/shared_loaders.hpp"

namespace rk::map {

namespace {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

// A keyed block: the unit every reader here walks.
const ScriptEntries* keyed_block(const ScriptEntry& entry) {
    // Returns null for an entry without a key or with a plain value, so a caller holding a pointer
    // may read *entry.key unchecked. The pointer leads into the entry and must not outlive it.
    if (!entry.key || !entry.value.is_block) return nullptr;
    return &entry.value.block;
}

// Treats an empty block like a missing one, so a key reopened with nothing inside leaves its
// earlier entry standing in the maps built below.
const ScriptEntries* non_empty_keyed_block(const ScriptEntry& entry) {
    const ScriptEntries* block = keyed_block(entry);
    return block && !block->empty() ? block : nullptr;
}

// The first entry of the key, when its value is a block.
const ScriptEntries* first_block_of(const ScriptEntries& entries, std::string_view key) {
    // When the first entry of the key holds a plain value the answer is null, even if a later
    // entry of that key is a block.
    const ScriptEntry* found = gamefiles::find_entry(entries, key);
    return found && found->value.is_block ? &found->value.block : nullptr;
}

std::optional<gamefiles::Rgb> first_color(const ScriptEntries& entries) {
    const ScriptEntries* color = first_block_of(entries, "color");
    return color ? gamefiles::parse_color_triple(*color) : std::nullopt;
}

// Takes the map by value and hands it back, so a caller can pass one map through several entry
// lists. A block without a readable colour leaves an earlier colour of its key in place.
ColorByKey colors_of_blocks(ColorByKey colors, const ScriptEntries& entries) {
    for (const ScriptEntry& entry : entries) {
        const ScriptEntries* block = non_empty_keyed_block(entry);
        if (!block) continue;
        if (auto color = first_color(*block)) colors.insert_or_assign(*entry.key, *color);
    }
    return colors;
}

}  // namespace

std::unordered_map<std::string, TradeNodeMembers> load_trade_node_members(const gamefiles::GameContext& context) {
    std::unordered_map<std::string, TradeNodeMembers> nodes;
    for (const ScriptEntry& entry : gamefiles::load_layered_folder_scripts(context, "common/tradenodes")) {
        const ScriptEntries* node = non_empty_keyed_block(entry);
        if (!node) continue;
        const ScriptEntries* members = first_block_of(*node, "members");
        if (!members) continue;
        // A node without a readable colour is still stored, with its colour empty. The entry is
        // replaced as a whole, so a later block with members but no colour also drops the earlier
        // colour.
        nodes.insert_or_assign(*entry.key, TradeNodeMembers{first_color(*node), gamedata::listed_province_ids(*members)});
    }
    return nodes;
}

namespace {

// Province id to the key of the last accepted block of map/climate.txt that
// lists it.
template <class Accept>
std::unordered_map<std::uint32_t, std::string> climate_block_of(const gamefiles::GameContext& context, Accept accept) {
    std::unordered_map<std::uint32_t, std::string> block_of;
    const std::optional<ScriptEntries> climate = gamefiles::load_layered_script(context, "map/climate.txt");
    if (!climate) return block_of;
    for (const ScriptEntry& entry : *climate) {
        const ScriptEntries* block = keyed_block(entry);
        // The test comes before the ids are read, so a rejected block cannot take a province over.
        // If accepted block A and then block B list id 12, B gets it when accepted, otherwise it
        // stays with A.
        if (!block || !accept(*entry.key)) continue;
        for (std::uint32_t id : gamedata::listed_province_ids(*block)) block_of.insert_or_assign(id, *entry.key);
    }
    return block_of;
}

}  // namespace

std::unordered_map<std::uint32_t, std::string> load_climate_zone_map(const gamefiles::GameContext& context,
                                                                     std::span<const std::string_view> zones) {
    // An empty span accepts no block and gives an empty map. The lambda refers to zones only
    // during this call.
    return climate_block_of(context, [&](const std::string& key) {
        return std::find(zones.begin(), zones.end(), key) != zones.end();
    });
}

std::unordered_map<std::uint32_t, std::string> load_climate_list_map(const gamefiles::GameContext& context) {
    return climate_block_of(context, [](const std::string&) { return true; });
}

ColorByKey load_religion_colors(const gamefiles::GameContext& context) {
    ColorByKey colors;
    // Religions sit one level below the groups. The map is moved in and out for each group, so
    // colours gather across groups and a key met again in a later group takes the later colour.
    for (const ScriptEntry& group : gamefiles::load_layered_folder_scripts(context, "common/religions"))
        if (const ScriptEntries* religions = keyed_block(group)) colors = colors_of_blocks(std::move(colors), *religions);
    return colors;
}

ColorByKey load_trade_good_colors(const gamefiles::GameContext& context) {
    // Goods are top-level blocks, so a single pass from an empty map is enough.
    return colors_of_blocks({}, gamefiles::load_layered_folder_scripts(context, "common/tradegoods"));
}

std::unordered_map<std::string, ProvinceIds> load_area_provinces(const gamefiles::GameContext& context) {
    std::unordered_map<std::string, ProvinceIds> areas;
    const std::optional<ScriptEntries> file = gamefiles::load_layered_script(context, "map/area.txt");
    if (!file) return areas;
    for (const ScriptEntry& entry : *file) {
        const ScriptEntries* block = keyed_block(entry);
        if (!block) continue;
        ProvinceIds ids = gamedata::listed_province_ids(*block);
        // Without this test, a later block of the same key that lists no ids would wipe out the
        // provinces found earlier.
        if (!ids.empty()) areas.insert_or_assign(*entry.key, std::move(ids));
    }
    return areas;
}

std::unordered_map<std::string, ProvinceIds> load_region_provinces(const gamefiles::GameContext& context) {
    std::unordered_map<std::string, ProvinceIds> regions;
    // Regions name areas, not provinces, so the areas are loaded first as the lookup table.
    const std::unordered_map<std::string, ProvinceIds> areas = load_area_provinces(context);
    const std::optional<ScriptEntries> file = gamefiles::load_layered_script(context, "map/region.txt");
    if (!file) return regions;
    for (const ScriptEntry& entry : *file) {
        const ScriptEntries* region = non_empty_keyed_block(entry);
        if (!region) continue;
        const ScriptEntries* area_keys = first_block_of(*region, "areas");
        if (!area_keys) continue;
        // Ids are appended without removing repeats: areas holding 1, 2 and 2, 3 give 1, 2, 2, 3.
        // An area name that load_area_provinces did not keep adds nothing.
        ProvinceIds ids;
        for (const std::string& area : gamefiles::keyless_values(*area_keys))
            if (auto found = areas.find(area); found != areas.end())
                ids.insert(ids.end(), found->second.begin(), found->second.end());
        if (!ids.empty()) regions.insert_or_assign(*entry.key, std::move(ids));
    }
    return regions;
}

gamedata::CountryColorMap cached_country_color_map(const gamefiles::GameContext& context) {
    return *gamedata::cached_country_tags(gamefiles::cache_key(context), context);
}

gamefiles::Rgb culture_color(const CultureColors& user_colors, std::string_view culture) {
    // The std::string is needed because a std::map with the default comparison cannot be searched
    // by string_view.
    if (auto found = user_colors.find(std::string(culture)); found != user_colors.end()) return found->second;
    return gamedata::unpack_rgb(gamedata::key_color(culture));
}

std::optional<gamefiles::Rgb> get_unknown_entry(const ColorByKey& trade_good_colors) {
    // Also empty when the good exists but its colour did not parse, since load_trade_good_colors
    // leaves such goods out.
    if (auto found = trade_good_colors.find("unknown"); found != trade_good_colors.end()) return found->second;
    return std::nullopt;
}

}  // namespace rk::map
