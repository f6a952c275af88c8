// The water provinces of map/default.map.
#include "water_provinces.hpp"


#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/shared_loaders.hpp"
#include "province_ids.hpp"

namespace rk::gamedata {

namespace {

// The ids of the first entry keyed `key`; a later entry never counts, and a
// first one that is not a block adds nothing.
void add_first_block_ids(const gamefiles::ScriptEntries& entries, std::string_view key,
                         std::unordered_set<std::uint32_t>& into) {
    const gamefiles::ScriptEntry* first = gamefiles::find_entry(entries, key);
    if (!first || !first->value.is_block) return;
    for (std::uint32_t id : listed_province_ids(first->value.block)) into.insert(id);
}

}  // namespace

std::unordered_set<std::uint32_t> water_province_set(const gamefiles::ScriptEntries& default_map) {
    std::unordered_set<std::uint32_t> water;
    add_first_block_ids(default_map, "sea_starts", water);
    add_first_block_ids(default_map, "lakes", water);
    return water;
}

std::unordered_set<std::uint32_t> load_water_province_set(const gamefiles::GameContext& context) {
    const std::optional<gamefiles::ScriptEntries> map = gamefiles::load_layered_script(context, "map/default.map");
    if (!map) return {};
    return water_province_set(*map);
}

}  // namespace rk::gamedata
