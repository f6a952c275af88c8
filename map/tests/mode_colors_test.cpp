// Tests of the colour sources of the bordered map modes, each on a small
// game tree holding just the files its mode reads.
#include "map/src/mode_colors.hpp"
#include "map/src/map_modes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "gamedata/src/key_color.hpp"
#include "gamefiles/tests/temp_tree.hpp"
#include "view_date.hpp"

namespace rk::map {
namespace {

using gamedata::key_color;
using gamefiles::test::GameTree;
using Colors = std::unordered_map<std::uint32_t, PackedRgb>;

using test::kDate;

// Countries AAA (10, 20, 30) and BBB (40, 50, 60); CCC has no colour.
void write_countries(const GameTree& t) {
    t.write("game/common/country_tags/00_countries.txt",
            "AAA = \"countries/A.txt\"\nBBB = \"countries/B.txt\"\nCCC = \"countries/C.txt\"\n");
    t.write("game/common/countries/A.txt", "color = { 10 20 30 }\n");
    t.write("game/common/countries/B.txt", "color = { 40 50 60 }\n");
    // The tag and its file exist but hold no color entry, which forces the fallback to key_color
    // wherever CCC is drawn.
    t.write("game/common/countries/C.txt", "graphical_culture = x\n");
}

// The number at the start of the file name is what ties the history to a province; the part after
// the dash is the same for all of them.
void write_history(const GameTree& t, std::uint32_t id, const std::string& text) {
    t.write("game/history/provinces/" + std::to_string(id) + " - P.txt", text);
}

// The map defaults to an empty one because most rules read just script files; simple_terrain gets
// a real one below. The tree is opened anew on each call, after the test has written its files.
Result<ModeColors> colors_of(const GameTree& t, std::string_view mode, const ProvinceMap& map = {}) {
    return mode_colors(t.open(false), map, mode, kDate);
}

// The owner gives the base colour, a differing controller the stripes. Province 1 controls itself
// and 9 names no controller, so neither is striped; 6 has no owner and gets nothing. In province 5
// the undefined owner ZZZ leaves no base colour, while as controller of 4 the same tag is striped
// with key_color.
TEST(mode_colors, political_colours_owners_and_stripes_occupied_provinces) {
    GameTree t;
    write_countries(t);
    write_history(t, 1, "owner = AAA controller = AAA");
    write_history(t, 2, "owner = AAA controller = BBB");
    write_history(t, 3, "owner = BBB controller = REB");
    write_history(t, 4, "owner = AAA controller = ZZZ");
    write_history(t, 5, "owner = ZZZ controller = AAA");
    write_history(t, 9, "owner = BBB");
    write_history(t, 6, "controller = BBB");
    write_history(t, 7, "owner = AAA controller = CCC");
    // The answer depends on the date: the expected stripe of AAA holds while the entry of 1400
    // applies and that of 1500 does not yet. Moving kDate outside that span would remove it.
    write_history(t, 8, "owner = BBB\n1400.1.1 = { controller = AAA }\n1500.1.1 = { controller = BBB }");
    auto colors = colors_of(t, "political");
    ASSERT_TRUE(colors.ok()) << colors.error();
    const PackedRgb a = pack_rgb(10, 20, 30), b = pack_rgb(40, 50, 60);
    EXPECT_EQ(colors->colors, (Colors{{1, a}, {2, a}, {3, b}, {4, a}, {7, a}, {8, b}, {9, b}}));
    EXPECT_EQ(colors->stripes, (Colors{{2, b}, {3, kRebelColor}, {4, key_color("ZZZ")}, {5, a},
                                       {7, key_color("CCC")}, {8, a}}))
        << "an owner without a colour still gets stripes; a missing controller none";
    EXPECT_EQ(colors->default_land, kDefaultLandColor);
}

// Province 3 has a history but none of the fields read here, so it must be absent from every
// table; for development that means no entry, not the colour of zero. Province 1 sums to 1 + 1 + 1
// = 3, province 2 to 10 + 6.5 = 16.5 with its missing manpower counted as nothing.
TEST(mode_colors, state_fields_colour_their_provinces) {
    GameTree t;
    write_history(t, 1, "culture = swedish religion = catholic trade_goods = grain base_tax = 1 base_production = 1 "
                        "base_manpower = 1");
    write_history(t, 2, "culture = danish religion = unknown_faith trade_goods = unknown_good base_tax = 10 "
                        "base_production = 6.5");
    write_history(t, 3, "owner = AAA");
    struct Case {
        std::string_view mode;
        Colors expected;
    };
    const Case cases[] = {
        {"culture", {{1, key_color("swedish")}, {2, key_color("danish")}}},
        {"development", {{1, pack_rgb(216, 232, 200)}, {2, pack_rgb(118, 169, 110)}}},
        {"provinces", {}},
    };
    for (const Case& c : cases) {
        auto colors = colors_of(t, c.mode);
        ASSERT_TRUE(colors.ok()) << c.mode << ": " << colors.error();
        EXPECT_EQ(colors->colors, c.expected) << c.mode;
        EXPECT_TRUE(colors->stripes.empty()) << c.mode;
    }
}

// The colour is interpolated linearly between 3 and 30 and clamped outside, so 0 equals 3 and 300
// equals 30. The value 16.5 is the exact middle: red (216 + 20) / 2 = 118, green 168.5 rounded to
// 169, blue 110.
TEST(mode_colors, development_runs_from_light_to_dark_green) {
    struct Case {
        float development;
        PackedRgb expected;
    };
    const Case cases[] = {
        {0, pack_rgb(216, 232, 200)},   {3, pack_rgb(216, 232, 200)},  {16.5f, pack_rgb(118, 169, 110)},
        {30, pack_rgb(20, 105, 20)},    {300, pack_rgb(20, 105, 20)},
    };
    for (const Case& c : cases) EXPECT_EQ(development_color(c.development), c.expected) << c.development;
}

// What happens without a colour differs by mode. The religion pagan and the good fish leave their
// province out of the table, while the node node_b falls back to key_color, as do areas and
// regions, which have no colour in these files.
TEST(mode_colors, loaded_tables_colour_their_provinces) {
    GameTree t;
    write_history(t, 1, "religion = catholic trade_goods = grain");
    write_history(t, 2, "religion = pagan trade_goods = fish");
    t.write("game/common/religions/00.txt",
            "christian = { catholic = { color = { 1 2 3 } } }\npagans = { pagan = { icon = 1 } }\n");
    // Colours may also be written as fractions: 0.5 must come out as 128.
    t.write("game/common/tradegoods/00.txt", "grain = { color = { 0.5 0.5 0.5 } }\nfish = { }\n");
    t.write("game/common/tradenodes/00.txt",
            "node_a = { color = { 7 8 9 } members = { 1 2 } }\nnode_b = { members = { 3 } }\n");
    t.write("game/map/area.txt", "area_a = { 1 2 }\narea_b = { 3 }\n");
    // Regions reach provinces through their areas. area_a belongs to no region, so provinces 1 and
    // 2 stay uncoloured in that mode.
    t.write("game/map/region.txt", "region_x = { areas = { area_b } }\n");
    // One file feeds two modes. Provinces 1 to 3 are listed under a climate and a winter, and each
    // mode must pick its own keys; monsoon belongs to neither, so province 5 gets no colour.
    t.write("game/map/climate.txt",
            "tropical = { 1 }\narid = { 2 }\narctic = { 3 }\nimpassable = { 4 }\nmonsoon = { 5 }\n"
            "mild_winter = { 1 }\nnormal_winter = { 2 }\nsevere_winter = { 3 }\n");
    struct Case {
        std::string_view mode;
        Colors expected;
        // The default spares the other rows from repeating it; climate is the one case that names
        // its own.
        PackedRgb default_land = kDefaultLandColor;
    };
    const Case cases[] = {
        {"religion", {{1, pack_rgb(1, 2, 3)}}},
        {"trade_goods", {{1, pack_rgb(128, 128, 128)}}},
        {"trade_nodes", {{1, pack_rgb(7, 8, 9)}, {2, pack_rgb(7, 8, 9)}, {3, key_color("node_b")}}},
        {"areas", {{1, key_color("area_a")}, {2, key_color("area_a")}, {3, key_color("area_b")}}},
        {"regions", {{3, key_color("region_x")}}},
        {"climate",
         {{1, pack_rgb(64, 142, 63)}, {2, pack_rgb(216, 196, 120)}, {3, pack_rgb(235, 235, 238)},
          {4, pack_rgb(80, 80, 80)}},
         kClimateLandColor},
        {"winter", {{1, pack_rgb(176, 206, 224)}, {2, pack_rgb(116, 158, 204)}, {3, pack_rgb(72, 92, 148)}}},
    };
    for (const Case& c : cases) {
        auto colors = colors_of(t, c.mode);
        ASSERT_TRUE(colors.ok()) << c.mode << ": " << colors.error();
        EXPECT_EQ(colors->colors, c.expected) << c.mode;
        EXPECT_EQ(colors->default_land, c.default_land) << c.mode;
    }
}

// A missing script file counts as an empty one here, not as a failure. simple_terrain is left out
// of the list because it does fail without its bitmap, as its own test shows.
TEST(mode_colors, missing_source_files_leave_the_tables_empty) {
    GameTree t;
    for (std::string_view mode : {"political", "religion", "culture", "trade_goods", "trade_nodes", "development",
                                  "areas", "regions", "colonial_regions", "trade_companies", "climate", "winter"}) {
        auto colors = colors_of(t, mode);
        ASSERT_TRUE(colors.ok()) << mode << ": " << colors.error();
        EXPECT_TRUE(colors->colors.empty() && colors->stripes.empty()) << mode;
    }
}

// Both modes share one rule and differ in the folder they read. An entry's colour applies to all
// provinces it lists, and an entry without one uses key_color of its name. The map passed in is
// empty, so the listed ids need no pixels.
TEST(mode_colors, colonial_kinds_colour_every_listed_province) {
    GameTree t;
    t.write("game/common/colonial_regions/00.txt",
            "colonial_a = { color = { 1 2 3 } provinces = { 4 5 } }\ncolonial_b = { provinces = { 6 } }\n");
    t.write("game/common/trade_companies/00.txt", "company_x = { provinces = { 7 } }\n");
    auto regions = colors_of(t, "colonial_regions");
    ASSERT_TRUE(regions.ok()) << regions.error();
    EXPECT_EQ(regions->colors, (Colors{{4, pack_rgb(1, 2, 3)}, {5, pack_rgb(1, 2, 3)}, {6, key_color("colonial_b")}}));
    auto companies = colors_of(t, "trade_companies");
    ASSERT_TRUE(companies.ok()) << companies.error();
    EXPECT_EQ(companies->colors, (Colors{{7, key_color("company_x")}}));
}

// The override lists provinces 1 and 2, but 2 is water in the map and must not be coloured. The
// first call runs before terrain.bmp exists and checks that the file error is passed on unchanged
// instead of giving an empty table.
TEST(mode_colors, simple_terrain_colours_land_classes_and_passes_on_failures) {
    GameTree t;
    t.write("game/map/terrain.txt", "categories = { forest = { terrain_override = { 1 2 } } }\n");
    ProvinceMap map;
    map.width = 1;
    map.height = 1;
    map.ids = {1};
    map.water = {2};
    auto missing = colors_of(t, "simple_terrain", map);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), "File not found: map/terrain.bmp");

    // One pixel of index 0, and a palette of one colour.
    std::string bmp(54 + 4 + 4, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    // Offset of the pixel data, 54 + 4 = 58. It must move if the palette grows.
    bmp[10] = 58;
    // Size of the info header, followed by width, height, planes, bits per pixel and, at 46, the
    // number of palette colours. Left at zero, that last field would mean a full palette of 256
    // entries, which the file does not hold.
    bmp[14] = 40;
    bmp[18] = 1;
    bmp[22] = 1;
    bmp[26] = 1;
    bmp[28] = 8;
    bmp[46] = 1;
    t.write("game/map/terrain.bmp", bmp);
    auto colors = colors_of(t, "simple_terrain", map);
    ASSERT_TRUE(colors.ok()) << colors.error();
    EXPECT_EQ(colors->colors, (Colors{{1, terrain_category_color("forest")}})) << "the water province 2 keeps water";
}

// The three bitmap modes are valid ids in the mode table but have no colour rule, so this function
// answers them like a misspelt or empty id. Their pictures come from render_mode_image.
TEST(mode_colors, ids_outside_the_bordered_modes_are_unknown) {
    GameTree t;
    for (std::string_view mode : {"Political", "terrain", "heightmap", "province_colors", ""}) {
        auto colors = colors_of(t, mode);
        ASSERT_FALSE(colors.ok()) << mode;
        EXPECT_EQ(colors.error(), "Unknown map mode: " + std::string(mode));
    }
}

}  // namespace
}  // namespace rk::map
