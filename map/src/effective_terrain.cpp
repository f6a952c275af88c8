// The effective terrain rows from the terrain map and the category records
// from the categories block of map/terrain.txt.
#include "effective_terrain.hpp"

#include <algorithm>
#include <string_view>

#include "core/src/json_optional.hpp"
#include "gamedata/src/key_color.hpp"
#include "gamedata/src/numbers.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/shared_loaders.hpp"
#include "map_colors.hpp"
#include "terrain_map.hpp"

namespace rk::map {

namespace {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

std::optional<double> first_float(const ScriptEntries& block, std::string_view key) {
    return gamedata::first_number(block, key, gamedata::parse_f64);
}

std::optional<std::int64_t> first_integer(const ScriptEntries& block, std::string_view key) {
    return gamedata::first_number(block, key, gamedata::parse_i64);
}

// Builds one category from its block. The key must be the block's own, since both the name and the
// colour are derived from it.
TerrainCategory category_of(const std::string& key, const ScriptEntries& block, const gamefiles::LocMap& loc) {
    TerrainCategory c;
    c.key = key;
    c.name = gamefiles::loc_or_humanized(loc, key);
    // The colour is computed from the key alone; a colour written in the block plays no part here.
    c.color = gamedata::unpack_rgb(terrain_category_color(key));
    // Just the exact text "yes" makes a category water; a missing entry or another word leaves it
    // false.
    c.is_water = gamefiles::find_scalar(block, "is_water") == "yes";
    const ScriptEntry* override_list = gamefiles::find_entry(block, "terrain_override");
    // An empty terrain_override block still counts, while a scalar under that key does not.
    c.has_override_block = override_list && override_list->value.is_block;
    c.movement_cost = first_float(block, "movement_cost");
    c.defence = first_integer(block, "defence");
    c.local_defensiveness = first_float(block, "local_defensiveness");
    c.local_development_cost = first_float(block, "local_development_cost");
    c.supply_limit = first_float(block, "supply_limit");
    c.allowed_num_of_buildings = first_integer(block, "allowed_num_of_buildings");
    c.nation_designer_cost_multiplier = first_float(block, "nation_designer_cost_multiplier");
    return c;
}

// An unreadable file, a missing categories entry or a scalar in its place ends in an empty list
// rather than a failure, so the provinces can still be shown.
std::vector<TerrainCategory> load_categories(const gamefiles::GameContext& context, const gamefiles::LocMap& loc) {
    std::vector<TerrainCategory> categories;
    const std::optional<ScriptEntries> file = gamefiles::load_layered_script(context, "map/terrain.txt");
    if (!file) return categories;
    const ScriptEntry* block = gamefiles::find_entry(*file, "categories");
    if (!block || !block->value.is_block) return categories;
    // Entries without a key and keyed scalars are skipped. Two blocks with the same key give two
    // records, as nothing is merged here.
    for (const ScriptEntry& entry : block->value.block)
        if (entry.key && entry.value.is_block) categories.push_back(category_of(*entry.key, entry.value.block, loc));
    return categories;
}

}  // namespace

// The JSON names in this file are camelCase, unlike the snake_case of the geography records, and
// consumers depend on the exact spelling.
void to_json(Json& j, const TerrainProvince& v) {
    j = Json::object();
    j["id"] = v.id;
    j["terrain"] = v.terrain;
    j["isOverride"] = v.is_override;
    put_optional(j, "autoTerrain", v.auto_terrain);
    j["isWater"] = v.is_water;
}

void to_json(Json& j, const TerrainCategory& v) {
    j = Json::object();
    j["key"] = v.key;
    j["name"] = v.name;
    j["color"] = v.color;
    j["isWater"] = v.is_water;
    j["hasOverrideBlock"] = v.has_override_block;
    put_optional(j, "movementCost", v.movement_cost);
    put_optional(j, "defence", v.defence);
    put_optional(j, "localDefensiveness", v.local_defensiveness);
    put_optional(j, "localDevelopmentCost", v.local_development_cost);
    put_optional(j, "supplyLimit", v.supply_limit);
    put_optional(j, "allowedNumOfBuildings", v.allowed_num_of_buildings);
    put_optional(j, "nationDesignerCostMultiplier", v.nation_designer_cost_multiplier);
}

void to_json(Json& j, const EffectiveTerrain& v) {
    j = Json::object();
    j["provinces"] = v.provinces;
    j["categories"] = v.categories;
}

// The terrain map's classes decide which rows exist; its water set and auto_classes just fill in
// details of those rows. For example, a province 12 classed hills by an override, with plains in
// auto_classes, becomes terrain hills, isOverride true, autoTerrain plains.
Result<EffectiveTerrain> load_effective_terrain(const gamefiles::GameContext& context, const gamefiles::LocMap& loc) {
    Result<ProvinceTerrainMap> terrain = load_province_terrain(context);
    if (!terrain) return terrain.failure();
    EffectiveTerrain out;
    out.provinces.reserve(terrain->classes.size());
    for (const auto& [id, terrain_class] : terrain->classes) {
        // The initialisers are matched to TerrainProvince's fields by position. Swapping the two
        // bool fields in the struct would still compile and silently exchange the override and
        // water marks.
        TerrainProvince row{id, terrain_class.name, terrain_class.overridden, std::nullopt, terrain->water.contains(id)};
        if (const auto found = terrain->auto_classes.find(id); found != terrain->auto_classes.end())
            row.auto_terrain = found->second;
        // The row is moved from here, so whatever completes it, such as the auto terrain above,
        // has to come first.
        out.provinces.push_back(std::move(row));
    }
    // Sorting by id gives the promised ascending order whatever order the classes were walked in.
    std::ranges::sort(out.provinces, {}, &TerrainProvince::id);
    out.categories = load_categories(context, loc);
    return out;
}

}  // namespace rk::map
