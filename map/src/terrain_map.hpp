// The terrain class of every province: the type of the map/terrain.bmp
// palette index covering most of its pixels (map/terrain.txt's terrain
// block names the indices), unless a category's terrain_override list
// names the province. Built anew on every call.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"
#include "province_map.hpp"

namespace rk::map {

struct TerrainClass {
    // A terrain type of the terrain block or a category key.
    std::string name;
    // From a terrain_override list.
    bool overridden = false;
    friend bool operator==(const TerrainClass&, const TerrainClass&) = default;
};

struct ProvinceTerrainMap {
    std::unordered_map<std::uint32_t, TerrainClass> classes;
    // The bitmap's type of every province that has one, overridden or not.
    std::unordered_map<std::uint32_t, std::string> auto_classes;
    WaterSet water;
};

Result<ProvinceTerrainMap> load_terrain_map(const gamefiles::GameContext& context, const ProvinceMap& map);

// load_terrain_map with the cached province map.
Result<ProvinceTerrainMap> load_province_terrain(const gamefiles::GameContext& context);

}  // namespace rk::map
