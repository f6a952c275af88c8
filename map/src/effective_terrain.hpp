// The terrain every province ends up with (its override or its bitmap class)
// beside the categories of map/terrain.txt with the values the terrain panel
// shows and edits. Rebuilt on every call, as the terrain map is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/localisation.hpp"
#include "gamefiles/src/script_queries.hpp"

namespace rk::map {

struct TerrainProvince {
    std::uint32_t id = 0;
    std::string terrain;
    bool is_override = false;
    std::optional<std::string> auto_terrain;
    bool is_water = false;
    friend bool operator==(const TerrainProvince&, const TerrainProvince&) = default;
};
void to_json(Json& j, const TerrainProvince& v);

// Each number is that of the first entry of its key in the category's block;
// a block or an unreadable text there leaves it absent.
struct TerrainCategory {
    std::string key;
    std::string name;
    gamefiles::Rgb color;
    bool is_water = false;
    bool has_override_block = false;
    std::optional<double> movement_cost;
    std::optional<std::int64_t> defence;
    std::optional<double> local_defensiveness;
    std::optional<double> local_development_cost;
    std::optional<double> supply_limit;
    std::optional<std::int64_t> allowed_num_of_buildings;
    std::optional<double> nation_designer_cost_multiplier;
    friend bool operator==(const TerrainCategory&, const TerrainCategory&) = default;
};
void to_json(Json& j, const TerrainCategory& v);

struct EffectiveTerrain {
    // Ascending by id; a province with no class has no row.
    std::vector<TerrainProvince> provinces;
    // In the order of the categories block.
    std::vector<TerrainCategory> categories;
};
void to_json(Json& j, const EffectiveTerrain& v);

// Fails only as the terrain map does; category data never fails.
Result<EffectiveTerrain> load_effective_terrain(const gamefiles::GameContext& context, const gamefiles::LocMap& loc);

}  // namespace rk::map
