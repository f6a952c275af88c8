// Every land province on a continent and every continent with provinces.
// The blocks of map/continent.txt are taken one by one in file order rather
// than through the merged continent table: a repeated key is two continents
// here, and an empty one must still be seen.
#include "continents_check.hpp"

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/src/province_ids.hpp"
#include "gamefiles/src/shared_loaders.hpp"
#include "province_readers.hpp"

namespace rk::validation {

std::vector<Issue> check_continents(const std::optional<gamefiles::ScriptEntries>& continents,
                                    const ProvinceIdSet& defined, const ProvinceIdSet& non_land,
                                    const gamefiles::LocMap& loc) {
    std::vector<std::string> empty_continents;
    ProvinceIdSet on_continent;
    if (continents) {
        for (const gamefiles::ScriptEntry& entry : *continents) {
            if (!gamefiles::is_keyed_block(entry) || *entry.key == "island_check_provinces") continue;
            const std::vector<std::uint32_t> ids = gamedata::listed_province_ids(entry.value.block);
            on_continent.insert(ids.begin(), ids.end());
            if (ids.empty() && *entry.key != "new_world") empty_continents.push_back(*entry.key);
        }
    }

    std::vector<Issue> issues;
    for (std::uint32_t id : sorted_unplaced_land(defined, non_land, on_continent)) {
        issues.push_back({Severity::Error, "Land province " + province_label(loc, id) + " is not on any continent",
                          province_jump(id)});
    }
    for (const std::string& key : empty_continents) {
        issues.push_back({Severity::Error,
                          "Continent \"" + gamefiles::loc_or_humanized(loc, key) + "\" has no provinces", std::nullopt});
    }
    return issues;
}

std::vector<Issue> validate_continents(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                       const gamefiles::GameDate&) {
    // Impassable provinces are land here: the game still wants them on a continent.
    return check_continents(gamefiles::load_layered_script(context, "map/continent.txt"),
                            read_defined_provinces(context), read_water_provinces(context), loc);
}

}  // namespace rk::validation
