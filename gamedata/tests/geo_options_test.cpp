// Tests of the geography options: each list's source and key paths, the
// fixed climate options, layering of the trade node files, and the JSON.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/src/geo_options.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::gamedata {
namespace {

using gamefiles::test::GameTree;

// "key file path/parts" of each option, the names checked apart.
std::vector<std::string> rows(const std::vector<GeoOption>& options) {
    std::vector<std::string> out;
    for (const GeoOption& o : options) {
        std::string row = o.key + " " + o.file + " ";
        // The slash goes before each part but the first, so {"categories", "pti",
        // "terrain_override"} reads categories/pti/terrain_override. An empty list_path would
        // leave the row ending in a space.
        for (std::size_t i = 0; i < o.list_path.size(); ++i) row += (i ? "/" : "") + o.list_path[i];
        out.push_back(row);
    }
    return out;
}

// Keeps the order of the options, so names can be matched by position with the rows() of the same
// list.
std::vector<std::string> names(const std::vector<GeoOption>& options) {
    std::vector<std::string> out;
    for (const GeoOption& o : options) out.push_back(o.name);
    return out;
}

// The key north stands twice in area.txt and gives two rows, so repeated blocks are neither merged
// nor dropped and file order is kept. The scalar stray and the keyless { 6 } give no option. In
// continent.txt, island_check_provinces is a block like its neighbours, yet it is left out by its
// key.
TEST(load_geo_options, areas_and_continents_are_the_top_level_blocks) {
    GameTree t;
    t.write("game/map/area.txt", "north = { 1 2 }\nsouth = { 3 }\nnorth = { 4 }\nstray = 5\n{ 6 }\n");
    t.write("game/map/continent.txt", "europe = { 1 }\nasia = { 2 }\nisland_check_provinces = { 3 }\n");
    const GeoOptions options = load_geo_options(t.open(false), {});
    EXPECT_EQ(rows(options.areas), (std::vector<std::string>{"north map/area.txt north", "south map/area.txt south",
                                                             "north map/area.txt north"}));
    EXPECT_EQ(rows(options.continents),
              (std::vector<std::string>{"europe map/continent.txt europe", "asia map/continent.txt asia"}));
}

// The first categories entry decides alone: when it is the scalar none, the block after it is not
// looked at and the list is empty. Inside the block, the scalar flat and the bare 7 are skipped.
TEST(load_geo_options, terrains_are_the_blocks_of_the_first_categories_entry) {
    struct Case {
        const char* file;
        std::vector<std::string> expected;
    };
    // The path ends in terrain_override whether or not the terrain has that block: pti holds just
    // a color and still gets categories/pti/terrain_override. It names where the list belongs, not
    // a list that was found.
    const std::vector<Case> cases = {
        {"categories = { pti = { color = { 1 2 3 } } forest = { terrain_override = { 5 } } flat = yes 7 }",
         {"pti map/terrain.txt categories/pti/terrain_override",
          "forest map/terrain.txt categories/forest/terrain_override"}},
        {"categories = none\ncategories = { hills = { } }", {}},
        {"terrain = { hills = { } }", {}},
    };
    // A new tree for each case keeps the terrain.txt of one case from being read by the next.
    for (const Case& c : cases) {
        GameTree t;
        t.write("game/map/terrain.txt", c.file);
        EXPECT_EQ(rows(load_geo_options(t.open(false), {}).terrains), c.expected) << c.file;
    }
}

TEST(load_geo_options, trade_nodes_come_from_every_txt_file_as_listed) {
    GameTree t;
    t.write("game/common/tradenodes/00_tradenodes.txt", "base_node = { members = { 1 } }\n");
    t.write("game/common/tradenodes/zz_tail.txt", "tail = { }\nshared = { }\n");
    t.write("game/common/tradenodes/notes.md", "ignored = { }\n");
    t.write("mod/common/tradenodes/00_tradenodes.txt", "mod_node = { }\nstray = 1\n");
    t.write("mod/common/tradenodes/Extra.TXT", "extra = { }\nshared = { }\n");
    // shared is defined in two files and stays twice, told apart by its file. The members part is
    // added even though these blocks are empty.
    EXPECT_EQ(rows(load_geo_options(t.open(true), {}).trade_nodes),
              (std::vector<std::string>{"mod_node common/tradenodes/00_tradenodes.txt mod_node/members",
                                        "extra common/tradenodes/Extra.TXT extra/members",
                                        "shared common/tradenodes/Extra.TXT shared/members",
                                        "tail common/tradenodes/zz_tail.txt tail/members",
                                        "shared common/tradenodes/zz_tail.txt shared/members"}));
}

// The mod's area.txt takes the place of the base file as a whole; base_area is not merged in.
TEST(load_geo_options, a_mod_map_file_shadows_the_base_one) {
    GameTree t;
    t.write("game/map/area.txt", "base_area = { 1 }\n");
    t.write("mod/map/area.txt", "mod_area = { 1 }\n");
    // The path in the row is relative to the layer, so it reads the same for a mod file as for a
    // base file.
    EXPECT_EQ(rows(load_geo_options(t.open(true), {}).areas),
              (std::vector<std::string>{"mod_area map/area.txt mod_area"}));
}

// Neither climate.txt nor any other map file exists here, so the climate zones and winters must
// come from the code and not from a scan. The file lists are empty and no error is raised.
TEST(load_geo_options, without_geography_files_only_the_fixed_options_remain) {
    GameTree t;
    const GeoOptions options = load_geo_options(t.open(true), {{"arid", "Dry Lands"}, {"tropical", ""}});
    EXPECT_TRUE(options.areas.empty());
    EXPECT_TRUE(options.continents.empty());
    EXPECT_TRUE(options.trade_nodes.empty());
    EXPECT_TRUE(options.terrains.empty());
    EXPECT_EQ(rows(options.climate_zones),
              (std::vector<std::string>{"tropical map/climate.txt tropical", "arid map/climate.txt arid",
                                        "arctic map/climate.txt arctic"}));
    // Three outcomes of the name lookup: tropical has an empty localisation text, which is used as
    // it is; arid has a text; arctic has none and falls back to its key with a capital, Arctic.
    EXPECT_EQ(names(options.climate_zones), (std::vector<std::string>{"", "Dry Lands", "Arctic"}));
    EXPECT_EQ(names(options.winters), (std::vector<std::string>{"Mild Winter", "Normal Winter", "Severe Winter"}));
    // The dump is compared as one string, so the order of the keys is part of what is checked.
    // impassable_file and continent_file are fixed paths, present although the tree holds neither
    // file.
    EXPECT_EQ(Json(options).dump(),
              R"({"areas":[],"continents":[],"trade_nodes":[],"terrains":[],"climate_zones":[)"
              R"({"key":"tropical","name":"","file":"map/climate.txt","list_path":["tropical"]},)"
              R"({"key":"arid","name":"Dry Lands","file":"map/climate.txt","list_path":["arid"]},)"
              R"({"key":"arctic","name":"Arctic","file":"map/climate.txt","list_path":["arctic"]}],"winters":[)"
              R"({"key":"mild_winter","name":"Mild Winter","file":"map/climate.txt","list_path":["mild_winter"]},)"
              R"({"key":"normal_winter","name":"Normal Winter","file":"map/climate.txt","list_path":["normal_winter"]},)"
              R"({"key":"severe_winter","name":"Severe Winter","file":"map/climate.txt","list_path":["severe_winter"]}],)"
              R"("impassable_file":"map/climate.txt","continent_file":"map/continent.txt"})");
}

// The broken file sorts before the good one, so a loader that stopped at the first failed read
// would lose ok. The failure is passed over and not reported in the options.
TEST(load_geo_options, an_unreadable_trade_node_file_contributes_nothing) {
    GameTree t;
    t.unreadable("game/common/tradenodes/00_broken.txt");
    t.write("game/common/tradenodes/01_ok.txt", "ok = { }\n");
    EXPECT_EQ(rows(load_geo_options(t.open(false), {}).trade_nodes),
              (std::vector<std::string>{"ok common/tradenodes/01_ok.txt ok/members"}));
}

}  // namespace
}  // namespace rk::gamedata
