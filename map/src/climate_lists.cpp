// Reading the zone and winter memberships out of map/climate.txt.
#include "climate_lists.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "gamedata/src/province_ids.hpp"
#include "gamefiles/src/shared_loaders.hpp"

namespace rk::map {

namespace {

// Sorts the top-level blocks of the climate script into zones and winters by matching their keys
// against two fixed name lists. Each id in a matching block becomes a pair of id and key, so a
// province listed under two keys appears twice. A block with another key adds no ids, but its name
// is still recorded.
constexpr std::array<std::string_view, 4> kZoneLists = {"tropical", "arid", "arctic", "impassable"};
constexpr std::array<std::string_view, 3> kWinterLists = {"mild_winter", "normal_winter", "severe_winter"};

template <std::size_t N>
bool is_one_of(const std::array<std::string_view, N>& keys, std::string_view key) {
    return std::ranges::find(keys, key) != keys.end();
}

void add_members(std::vector<ProvinceZone>& into, const std::string& key, const gamefiles::ScriptEntries& block) {
    for (std::uint32_t id : gamedata::listed_province_ids(block)) into.push_back({id, key});
}

}  // namespace

void to_json(Json& j, const ProvinceZone& v) {
    j = Json::object();
    j["id"] = v.id;
    j["key"] = v.key;
}

void to_json(Json& j, const ClimateLists& v) {
    j = Json::object();
    j["file"] = v.file;
    j["zones"] = v.zones;
    j["winters"] = v.winters;
    j["existingLists"] = v.existing_lists;
}

ClimateLists load_climate_lists(const gamefiles::GameContext& context) {
    ClimateLists lists;
    const std::optional<gamefiles::ScriptEntries> file = gamefiles::load_layered_script(context, lists.file);
    // The result still carries its default file path, so the caller knows which file was meant.
    if (!file) return lists;
    for (const gamefiles::ScriptEntry& entry : *file) {
        // Entries without a key and plain values cannot hold a list of ids.
        if (!entry.key || !entry.value.is_block) continue;
        const auto& key = *entry.key;
        // Recorded before the key is matched, so an empty list counts as existing although it adds
        // no ids.
        lists.existing_lists.push_back(key);
        if (is_one_of(kZoneLists, key)) add_members(lists.zones, key, entry.value.block);
        else if (is_one_of(kWinterLists, key)) add_members(lists.winters, key, entry.value.block);
    }
    return lists;
}

}  // namespace rk::map
