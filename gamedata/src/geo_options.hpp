// The geography options: every area, continent, trade node, terrain
// category, climate zone and winter a province can be moved into, each with
// the file and key path of the block that lists its provinces.
#pragma once

#include <string>
#include <vector>

#include "core/src/json.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/localisation.hpp"

namespace rk::gamedata {

struct GeoOption {
    std::string key;
    std::string name;
    // Relative game file, "/" separated.
    std::string file;
    // Key path from the file's top level to the block of province ids.
    std::vector<std::string> list_path;
    friend bool operator==(const GeoOption&, const GeoOption&) = default;
};

void to_json(Json& j, const GeoOption& v);

struct GeoOptions {
    std::vector<GeoOption> areas;
    std::vector<GeoOption> continents;
    std::vector<GeoOption> trade_nodes;
    std::vector<GeoOption> terrains;
    std::vector<GeoOption> climate_zones;
    std::vector<GeoOption> winters;
    std::string impassable_file = "map/climate.txt";
    std::string continent_file = "map/continent.txt";
};

void to_json(Json& j, const GeoOptions& v);

// Read afresh on each call; missing or malformed files give empty lists, the
// climate zones and winters are fixed. Nothing is sorted or deduplicated.
GeoOptions load_geo_options(const gamefiles::GameContext& context, const gamefiles::LocMap& loc);

}  // namespace rk::gamedata
