// Where the provinces lie: map/default.map (seas and lakes), map/area.txt,
// map/region.txt, map/superregion.txt, map/climate.txt and map/continent.txt.
// Areas are tiles of the province grid, regions tiles of areas and
// superregions tiles of regions, land and water kept apart at every level,
// so each file lists neighbours together as the game's files do; a few
// areas and regions are claimed twice. Everything else is consistent but
// for one planted finding of each kind of the map checks.
#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "gamefiles/src/localisation.hpp"
#include "planted_faults.hpp"
#include "world.hpp"

namespace gen_install {

namespace {

// Grid cells per area tile, area tiles per region tile, region tiles per
// superregion tile.
constexpr int kAreaColumns = 3, kAreaRows = 2;
constexpr int kRegionColumns = 4, kRegionRows = 3;
constexpr int kSuperColumns = 3, kSuperRows = 3;

struct Unit {
    std::string key;
    bool sea = false;
    int tile_x = 0, tile_y = 0;      // this level's tile
    std::vector<std::size_t> items;  // indices into the level below
};

// Groups the items by (tile, water) in order of first appearance, naming
// each group with a fresh key.
template <class Item, class TileOf>
std::vector<Unit> tile_units(Random& random, const std::vector<Item>& items, TileOf tile_of, const std::string& suffix) {
    std::map<std::pair<std::pair<int, int>, bool>, std::size_t> index;
    std::vector<Unit> units;
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto [tile, sea] = tile_of(items[i]);
        auto [it, fresh] = index.try_emplace({tile, sea}, units.size());
        if (fresh) units.push_back(Unit{{}, sea, tile.first, tile.second, {}});
        units[it->second].items.push_back(i);
    }
    std::vector<std::string> keys = make_keys(random, static_cast<int>(units.size()), suffix);
    for (std::size_t u = 0; u < units.size(); ++u) units[u].key = keys[u];
    return units;
}

// One unit in this many also lists the first item of a neighbour of the same
// water kind: the next unit's or, every other time, the previous one's.
constexpr std::size_t kRegionsClaimingTwice = 17, kSuperregionsClaimingTwice = 7;

const std::size_t* neighbour(const std::vector<Unit>& units, std::size_t u, std::size_t every) {
    if (u % every != every / 2) return nullptr;
    const std::size_t other = (u / every) % 2 == 0 ? u + 1 : u - 1;
    if (other >= units.size() || units[other].sea != units[u].sea || units[other].items.empty()) return nullptr;
    return &units[other].items.front();
}

std::string id_block(const std::string& key, const std::vector<std::uint32_t>& ids) {
    return key + " = {\n" + id_lines(ids, "\t") + "}\n";
}

void write_default_map(const World& world, const OutputTree& game) {
    std::vector<std::uint32_t> seas, lakes;
    for (const Province& p : world.provinces) {
        if (p.sea) (is_lake(p) ? lakes : seas).push_back(p.id);
    }
    std::string t = "width = " + std::to_string(world.scale.map_width) + "\nheight = " +
                    std::to_string(world.scale.map_height) + "\nmax_provinces = " +
                    std::to_string(world.provinces.size() + 1) + "\n\n";
    t += "# Sea provinces\n" + id_block("sea_starts", seas) + "\n";
    t += "only_used_for_random = {\n}\n\n";
    t += "# Lakes\n" + id_block("lakes", lakes) + "\n";
    t += "force_coastal = {\n}\n\n";
    t += "definitions = \"definition.csv\"\nprovinces = \"provinces.bmp\"\npositions = \"positions.txt\"\n"
         "terrain = \"terrain.bmp\"\nrivers = \"rivers.bmp\"\nterrain_definition = \"terrain.txt\"\n"
         "heightmap = \"heightmap.bmp\"\ntree_definition = \"trees.bmp\"\ncontinent = \"continent.txt\"\n"
         "adjacencies = \"adjacencies.csv\"\nclimate = \"climate.txt\"\nregion = \"region.txt\"\n"
         "superregion = \"superregion.txt\"\narea = \"area.txt\"\n\n";
    t += "tree = { 3 4 7 10 }\n\ncanal_definition = {\n\tname = \"kiel\"\n\tx = 2800\n\ty = 1400\n}\n";
    // A second list pasted in by a later patch: the game reads only the first
    // one, so the land provinces in it stay land.
    std::vector<std::uint32_t> pasted;
    for (const Province& p : world.provinces)
        if (!p.sea && p.id % 211 == 17) pasted.push_back(p.id);
    t += "\n# Sea provinces (old list, kept for reference)\n" + id_block("sea_starts", pasted);
    game.write("map/default.map", with_crlf(t));
}

// Lists the first province of the first zone of the slot that has one in the
// zone after it too (the one before, for the last zone), as hand-edited
// files have it.
void plant_zone_conflict(const World& world, std::map<std::string, std::vector<std::uint32_t>>& lists,
                         const std::array<const char*, 3>& zones, const char* severity, PlantedFaults& faults) {
    std::size_t z = 0;
    while (z < zones.size() && lists[zones[z]].empty()) ++z;
    if (z == zones.size()) {
        z = 0;
        lists[zones[0]].push_back(world.provinces.front().id);
    }
    const std::size_t other = z + 1 < zones.size() ? z + 1 : z - 1;
    const std::uint32_t id = lists[zones[z]].front();
    lists[zones[other]].push_back(id);
    faults.add("both", "climate", severity,
               "Province " + std::to_string(id) + " appears in two climate zones of the same slot (" +
                   zones[std::min(z, other)] + " and " + zones[std::max(z, other)] + ")");
}

void write_climate(const World& world, const OutputTree& game, PlantedFaults& faults) {
    const int rows = world.scale.grid_rows, columns = world.scale.grid_columns;
    std::map<std::string, std::vector<std::uint32_t>> lists;
    for (const Province& p : world.provinces) {
        if (p.sea) continue;
        const double lat = (row_of(world, p) + 0.5) / rows;
        const double lon = (column_of(world, p) + 0.5) / columns;
        if (lat < 0.08 || lat > 0.96) lists["arctic"].push_back(p.id);
        else if (lat > 0.45 && lat < 0.6) lists["tropical"].push_back(p.id);
        else if (lat > 0.35 && lat < 0.45 && lon > 0.3) lists["arid"].push_back(p.id);
        if (lat < 0.15) lists["severe_winter"].push_back(p.id);
        else if (lat < 0.25) lists["normal_winter"].push_back(p.id);
        else if (lat < 0.32) lists["mild_winter"].push_back(p.id);
        if (lat > 0.45 && lat < 0.6 && lon > 0.55 && lon < 0.85) {
            lists[lon < 0.65 ? "mild_monsoon" : lon < 0.75 ? "normal_monsoon" : "severe_monsoon"].push_back(p.id);
        }
        if (is_impassable(p)) {
            lists["impassable"].push_back(p.id);
            if (p.owner >= 0) {
                faults.add("both", "climate", "info",
                           "Impassable province " + std::to_string(p.id) + " has an owner (" +
                               world.countries[static_cast<std::size_t>(p.owner)].tag + ")");
            }
        }
    }
    plant_zone_conflict(world, lists, {"tropical", "arid", "arctic"}, "error", faults);
    plant_zone_conflict(world, lists, {"mild_winter", "normal_winter", "severe_winter"}, "error", faults);
    plant_zone_conflict(world, lists, {"mild_monsoon", "normal_monsoon", "severe_monsoon"}, "warning", faults);
    std::string t = "# Climate of the land provinces\n";
    for (const char* key : {"tropical", "arid", "arctic", "mild_winter", "normal_winter", "severe_winter",
                            "impassable", "mild_monsoon", "normal_monsoon", "severe_monsoon"})
        t += id_block(key, lists[key]) + "\n";
    t += "equator_y_on_province_image = " + std::to_string(world.scale.map_height * 52 / 100) + "\n";
    game.write("map/climate.txt", t);
}

// A province whose label is the same with the mod: the mod renames every
// eleventh one.
bool keeps_its_name(std::uint32_t id) { return id % 11 != 0; }

std::string province_label(const World& world, std::uint32_t id) {
    return std::to_string(id) + " (" + world.provinces[id - 1].name + ")";
}

void write_continents(const World& world, const OutputTree& game, std::uint32_t off_area, PlantedFaults& faults) {
    const std::vector<std::string>& names = continent_keys();
    std::vector<std::uint32_t> lists[6], islands;
    for (const Province& p : world.provinces) {
        if (p.sea) continue;
        lists[column_of(world, p) * 6 / world.scale.grid_columns].push_back(p.id);
        if (p.id % 97 == 5) islands.push_back(p.id);
    }
    // One land province left off its continent.
    for (std::vector<std::uint32_t>& list : lists) {
        if (list.size() < 2 || !keeps_its_name(list.back()) || list.back() == off_area) continue;
        faults.add("both", "continents", "error",
                   "Land province " + province_label(world, list.back()) + " is not on any continent");
        list.pop_back();
        break;
    }
    std::string t;
    for (int c = 0; c < 6; ++c) t += id_block(names[c], lists[c]) + "\n";
    t += "# Provinces the game checks for islands when it starts\n" + id_block("island_check_provinces", islands);
    // A continent a merged mod emptied, and the one the game allows empty.
    t += "\nsunken_continent = {\n}\nnew_world = {\n}\n";
    faults.add("both", "continents", "error", "Continent \"Sunken Continent\" has no provinces");
    game.write("map/continent.txt", t);
}

}  // namespace

const std::vector<std::string>& continent_keys() {
    static const std::vector<std::string> keys = {"north_america", "south_america", "europe",
                                                  "africa",        "asia",          "oceania"};
    return keys;
}

namespace {

// The three levels of tiles, drawn from random in this order.
struct Levels {
    std::vector<Unit> areas, regions, superregions;
};

Levels tile_levels(const World& world, Random& random) {
    Levels levels;
    levels.areas = tile_units(
        random, world.provinces,
        [&](const Province& p) {
            return std::pair{std::pair{column_of(world, p) / kAreaColumns, row_of(world, p) / kAreaRows}, p.sea};
        },
        "_area");
    levels.regions = tile_units(
        random, levels.areas,
        [](const Unit& a) { return std::pair{std::pair{a.tile_x / kRegionColumns, a.tile_y / kRegionRows}, a.sea}; },
        "_region");
    levels.superregions = tile_units(
        random, levels.regions,
        [](const Unit& r) { return std::pair{std::pair{r.tile_x / kSuperColumns, r.tile_y / kSuperRows}, r.sea}; },
        "_superregion");
    return levels;
}

constexpr std::uint64_t kGeographySeed = 0x47454F47ull;

}  // namespace

LandGeography land_geography(const World& world) {
    Random random{world.seed ^ kGeographySeed};
    const Levels levels = tile_levels(world, random);
    LandGeography land;
    std::vector<std::vector<std::uint32_t>> area_ids;
    for (const Unit& area : levels.areas) {
        std::vector<std::uint32_t> ids;
        for (std::size_t i : area.items) ids.push_back(world.provinces[i].id);
        if (!area.sea) land.areas.push_back({area.key, ids});
        area_ids.push_back(std::move(ids));
    }
    for (const Unit& region : levels.regions) {
        if (region.sea) continue;
        std::vector<std::uint32_t> ids;
        for (std::size_t a : region.items) ids.insert(ids.end(), area_ids[a].begin(), area_ids[a].end());
        land.regions.push_back({region.key, std::move(ids)});
    }
    return land;
}

// The last item of the first land unit with two or more whose last item
// passes the test; none when no unit has one.
template <class Test>
Unit* unit_to_trim(std::vector<Unit>& units, Test test) {
    for (Unit& unit : units) {
        if (!unit.sea && unit.items.size() >= 2 && test(unit.items.back())) return &unit;
    }
    return nullptr;
}

void write_geography(const World& world, const OutputTree& game, PlantedFaults& faults) {
    Random random{world.seed ^ kGeographySeed};
    write_default_map(world, game);

    Levels levels = tile_levels(world, random);
    std::vector<Unit>& areas = levels.areas;
    std::vector<Unit>& regions = levels.regions;
    const std::vector<Unit>& superregions = levels.superregions;

    // The planted findings of the areas check: a land province in no area, an
    // area that lists no province, an area and a region that nothing above
    // lists. Only the last item of a unit is dropped: the units claiming a
    // neighbour's item twice claim its first.
    std::uint32_t off_area = 0;
    if (Unit* area = unit_to_trim(areas, [&](std::size_t i) { return keeps_its_name(world.provinces[i].id); })) {
        off_area = world.provinces[area->items.back()].id;
        area->items.pop_back();
        faults.add("both", "areas", "warning",
                   "Land province " + province_label(world, off_area) + " is not assigned to any area");
    }
    faults.add("both", "areas", "warning", "Area \"Drowned Area\" has no provinces");
    if (Unit* region = unit_to_trim(regions, [](std::size_t) { return true; })) {
        faults.add("both", "areas", "warning",
                   "Area \"" + rk::gamefiles::humanize_key(areas[region->items.back()].key) + "\" belongs to no region");
        region->items.pop_back();
    }
    faults.add("both", "areas", "warning", "Region \"Lost Region\" belongs to no superregion");

    std::string t = "# Areas: a few neighbouring provinces each\n";
    for (const Unit& area : areas) {
        t += area.key + " = {\n";
        if (random.chance(0.3)) t += color_line(random, "\t");
        std::vector<std::uint32_t> ids;
        for (std::size_t i : area.items) ids.push_back(world.provinces[i].id);
        t += id_lines(ids, "\t") + "}\n\n";
    }
    t += "# Left over from a map change\ndrowned_area = {\n" + color_line(random, "\t") + "}\n";
    game.write("map/area.txt", t);

    t.clear();
    for (std::size_t r = 0; r < regions.size(); ++r) {
        const Unit& region = regions[r];
        t += region.key + " = {\n\tareas = {\n";
        for (std::size_t a : region.items) t += "\t\t" + areas[a].key + "\n";
        // A few areas listed by two neighbouring regions, as merged mods leave
        // them: the earlier region in the file claims them.
        if (const std::size_t* other = neighbour(regions, r, kRegionsClaimingTwice)) t += "\t\t" + areas[*other].key + "\n";
        t += "\t}\n";
        if (!region.sea && random.chance(0.2)) {
            t += "\tmonsoon = {\n\t\t00.06.01\n\t\t00.09.30\n\t}\n";
            // A second, open-ended season now and then.
            if (r % 5 == 0) t += "\tmonsoon = {\n\t\t00.11.01\n\t}\n";
        }
        t += "}\n";
    }
    t += "lost_region = {\n\tareas = {\n\t}\n}\n";
    game.write("map/region.txt", t);

    t.clear();
    for (std::size_t s = 0; s < superregions.size(); ++s) {
        const Unit& superregion = superregions[s];
        t += superregion.key + " = {\n";
        for (std::size_t r : superregion.items) t += "\t" + regions[r].key + "\n";
        if (const std::size_t* other = neighbour(superregions, s, kSuperregionsClaimingTwice))
            t += "\t" + regions[*other].key + "\n";
        // A word the game reads as a flag, not a region.
        if (!superregion.sea && random.chance(0.3)) t += "\trestrict_charter\n";
        t += "}\n\n";
    }
    game.write("map/superregion.txt", t);

    write_climate(world, game, faults);
    write_continents(world, game, off_area, faults);
}

}  // namespace gen_install
