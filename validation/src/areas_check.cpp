// Every land province in an area, every area with provinces in a region,
// every region in a superregion. All findings are warnings; each file is
// read once and membership is hashed.
#include "areas_check.hpp"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "gamedata/src/province_ids.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/shared_loaders.hpp"
#include "province_readers.hpp"

namespace rk::validation {

namespace {

// Walks the map hierarchy upwards, from provinces to areas to regions to superregions, and warns
// about each member that the level above does not list. Every level is read into a record of what
// exists and a set of what is listed, and the two are then compared. The area records serve twice:
// has_ids sends an area either to the warning about having no provinces or to the region check, so
// it never gets both.
struct AreaRecord {
    std::string key;
    bool has_ids = false;
};

std::string quoted_name(const gamefiles::LocMap& loc, std::string_view key) {
    return "\"" + gamefiles::loc_or_humanized(loc, key) + "\"";
}

}  // namespace

// Issues come out grouped by check, from land provinces up to regions. The date is unnamed because
// the result does not depend on it.
std::vector<Issue> validate_areas(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                  const gamefiles::GameDate&) {
    const ProvinceIdSet defined = read_defined_provinces(context);
    // Impassable provinces join the water ones here, so neither kind needs an area.
    ProvinceIdSet non_land = read_water_provinces(context);
    non_land.merge(collect_listed_ids(gamefiles::load_layered_script(context, "map/climate.txt"), "impassable"));

    // Two entries of one key are two areas, each checked on its own.
    std::vector<AreaRecord> areas;
    // Being a set, it does not tell a province listed in two areas from one listed once.
    ProvinceIdSet placed;
    if (const auto file = gamefiles::load_layered_script(context, "map/area.txt")) {
        for (const gamefiles::ScriptEntry& entry : *file) {
            if (!gamefiles::is_keyed_block(entry)) continue;
            const std::vector<std::uint32_t> ids = gamedata::listed_province_ids(entry.value.block);
            placed.insert(ids.begin(), ids.end());
            areas.push_back({*entry.key, !ids.empty()});
        }
    }

    std::vector<Issue> issues;
    for (std::uint32_t id : sorted_unplaced_land(defined, non_land, placed)) {
        issues.push_back({Severity::Warning, "Land province " + province_label(loc, id) + " is not assigned to any area",
                          province_jump(id)});
    }
    for (const AreaRecord& area : areas) {
        if (area.has_ids) continue;
        issues.push_back({Severity::Warning, "Area " + quoted_name(loc, area.key) + " has no provinces",
                          area_jump(area.key)});
    }

    std::unordered_set<std::string> region_listed_areas;
    std::vector<std::string> regions;
    if (const auto file = gamefiles::load_layered_script(context, "map/region.txt")) {
        for (const gamefiles::ScriptEntry& entry : *file) {
            if (!gamefiles::is_keyed_block(entry)) continue;
            const gamefiles::ScriptEntry* listed = gamefiles::find_entry(entry.value.block, "areas");
            // A region whose "areas" is missing or is not a block lists nothing, but it is still
            // recorded below and must still belong to a superregion.
            if (listed && listed->value.is_block) {
                for (std::string& key : gamefiles::keyless_values(listed->value.block)) {
                    region_listed_areas.insert(std::move(key));
                }
            }
            regions.push_back(*entry.key);
        }
    }
    for (const AreaRecord& area : areas) {
        // Areas are matched by exact key, so two records of one key that no region lists give two
        // warnings.
        if (!area.has_ids || region_listed_areas.contains(area.key)) continue;
        issues.push_back({Severity::Warning, "Area " + quoted_name(loc, area.key) + " belongs to no region",
                          area_jump(area.key)});
    }

    std::unordered_set<std::string> superregion_listed_regions;
    if (const auto file = gamefiles::load_layered_script(context, "map/superregion.txt")) {
        for (const gamefiles::ScriptEntry& entry : *file) {
            if (!gamefiles::is_keyed_block(entry)) continue;
            // Superregions list their regions directly in the block, unlike regions, which nest
            // their areas one level deeper.
            for (std::string& key : gamefiles::keyless_values(entry.value.block)) {
                superregion_listed_regions.insert(std::move(key));
            }
        }
    }
    for (const std::string& region : regions) {
        if (superregion_listed_regions.contains(region)) continue;
        // Regions are reported without a place to jump to.
        issues.push_back({Severity::Warning, "Region " + quoted_name(loc, region) + " belongs to no superregion",
                          std::nullopt});
    }
    return issues;
}

}  // namespace rk::validation
