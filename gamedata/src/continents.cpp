// Reading the continent file.
#include "continents.hpp"

#include <optional>

#include "gamefiles/src/shared_loaders.hpp"
#include "province_ids.hpp"

namespace rk::gamedata {

// Builds a lookup from continent key to province set out of one layered script file. Keyed blocks
// count and other statements are skipped; the set drops ids repeated within a block.
ContinentTable load_continents(const gamefiles::GameContext& context) {
    ContinentTable continents;
    std::optional<gamefiles::ScriptEntries> entries = gamefiles::load_layered_script(context, "map/continent.txt");
    if (!entries) return continents;
    for (const gamefiles::ScriptEntry& entry : *entries) {
        if (!entry.key || !entry.value.is_block) continue;
        const std::vector<std::uint32_t> ids = listed_province_ids(entry.value.block);
        // Assigning instead of inserting lets a later block win: europe = { 1 2 } followed by
        // europe = { 3 } leaves only 3.
        continents[*entry.key] = std::unordered_set<std::uint32_t>(ids.begin(), ids.end());
    }
    return continents;
}

}  // namespace rk::gamedata
