// Collecting the geography options from the map and trade node files.
#include "geo_options.hpp"

#include <initializer_list>
#include <optional>
#include <string_view>

#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/shared_loaders.hpp"
#include "gamefiles/src/text_case.hpp"

namespace rk::gamedata {

namespace {

using gamefiles::ScriptEntries;

// Builds the lists of places a province can be moved into, as records that also say where each
// place keeps its provinces. The loader at the end asks one helper per kind of list, and the
// helpers turn each key into a record through this function, which adds the display name. Areas,
// continents, terrains and trade nodes come from parsed game files, while climate zones and
// winters come from keys fixed in the code. The kinds differ mainly in the key path, which is one,
// two or three keys long. The helpers share no state, so the order of their calls does not matter.
GeoOption option(const gamefiles::LocMap& loc, const std::string& key, std::string file,
                 std::vector<std::string> list_path) {
    return {key, gamefiles::loc_or_humanized(loc, key), std::move(file), std::move(list_path)};
}

// One option per top-level keyed block of a map file, keyed [key].
std::vector<GeoOption> block_options(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                     const std::string& file, std::string_view skipped_key = {}) {
    std::vector<GeoOption> options;
    std::optional<ScriptEntries> entries = gamefiles::load_layered_script(context, file);
    // A file that cannot be loaded gives an empty list rather than an error, so callers cannot
    // tell it from a file without blocks.
    if (!entries) return options;
    for (const std::string& key : gamefiles::keyed_block_keys(*entries)) {
        // With the default empty argument no key is skipped.
        if (!skipped_key.empty() && key == skipped_key) continue;
        options.push_back(option(loc, key, file, {key}));
    }
    return options;
}

std::vector<GeoOption> terrain_options(const gamefiles::GameContext& context, const gamefiles::LocMap& loc) {
    std::vector<GeoOption> options;
    std::optional<ScriptEntries> entries = gamefiles::load_layered_script(context, "map/terrain.txt");
    if (!entries) return options;
    const gamefiles::ScriptEntry* categories = gamefiles::find_entry(*entries, "categories");
    // The null test has to come first; a scalar "categories" ends up the same as a missing one.
    if (!categories || !categories->value.is_block) return options;
    // The ids sit two levels below "categories": a category "forest" gets the path categories,
    // forest, terrain_override. That last block is not looked for here, so a category without one
    // is listed all the same.
    for (const std::string& key : gamefiles::keyed_block_keys(categories->value.block))
        options.push_back(option(loc, key, "map/terrain.txt", {"categories", key, "terrain_override"}));
    return options;
}

// Nodes of different files stay apart, each file named as listed.
std::vector<GeoOption> trade_node_options(const gamefiles::GameContext& context, const gamefiles::LocMap& loc) {
    std::vector<GeoOption> options;
    for (const gamefiles::LayeredDirEntry& file : gamefiles::list_layered_dir(context, "common/tradenodes")) {
        // Lowering is for this test only, so "NODES.TXT" is accepted and still keeps its own
        // letter case in the path below.
        if (!gamefiles::to_unicode_lower(file.name).ends_with(".txt")) continue;
        std::optional<ScriptEntries> entries = gamefiles::read_and_parse_file(file.path);
        // One unreadable file costs only its own nodes; the others are still listed.
        if (!entries) continue;
        const std::string rel = "common/tradenodes/" + file.name;
        for (const std::string& key : gamefiles::keyed_block_keys(*entries))
            options.push_back(option(loc, key, rel, {key, "members"}));
    }
    return options;
}

// Options that exist whatever map/climate.txt holds.
std::vector<GeoOption> climate_options(const gamefiles::LocMap& loc, std::initializer_list<const char*> keys) {
    std::vector<GeoOption> options;
    // The file is never opened here, only named, so the path may point to a block the file does
    // not have.
    for (const char* key : keys) options.push_back(option(loc, key, "map/climate.txt", {key}));
    return options;
}

}  // namespace

void to_json(Json& j, const GeoOption& v) {
    j = Json::object();
    j["key"] = v.key;
    j["name"] = v.name;
    j["file"] = v.file;
    j["list_path"] = v.list_path;
}

void to_json(Json& j, const GeoOptions& v) {
    j = Json::object();
    j["areas"] = v.areas;
    j["continents"] = v.continents;
    j["trade_nodes"] = v.trade_nodes;
    j["terrains"] = v.terrains;
    j["climate_zones"] = v.climate_zones;
    j["winters"] = v.winters;
    j["impassable_file"] = v.impassable_file;
    j["continent_file"] = v.continent_file;
}

GeoOptions load_geo_options(const gamefiles::GameContext& context, const gamefiles::LocMap& loc) {
    GeoOptions options;
    options.areas = block_options(context, loc, "map/area.txt");
    // This block sits among the continents in the file but must not be offered as one.
    options.continents = block_options(context, loc, "map/continent.txt", "island_check_provinces");
    options.trade_nodes = trade_node_options(context, loc);
    options.terrains = terrain_options(context, loc);
    options.climate_zones = climate_options(loc, {"tropical", "arid", "arctic"});
    options.winters = climate_options(loc, {"mild_winter", "normal_winter", "severe_winter"});
    // The two file fields are not assigned above and keep the defaults given in the struct.
    return options;
}

}  // namespace rk::gamedata
