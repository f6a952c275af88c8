// Tests of the map modes' readers: which blocks count, first-entry rules,
// province id lists, file layering and missing files.
#include "map/src/mode_loaders.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamefiles/tests/temp_tree.hpp"
#include "map/src/map_colors.hpp"

namespace rk::map {
namespace {

using gamefiles::Rgb;
using gamefiles::test::GameTree;

// Only the first members entry of a node decides. scalar_first has a number there, and its later
// block does not rescue it, while an empty block is enough to keep a node. A colour that is not a
// list of numbers leaves the node without one but does not drop it.
TEST(trade_node_members, a_node_needs_members_as_its_first_members_entry) {
    GameTree t;
    t.write("game/common/tradenodes/00_nodes.txt",
            "scalar_first = { members = 5 members = { 5 } }\n"
            "empty_members = { members = { } }\n"
            "grey = { color = { 0.5 0.5 0.5 } members = { 1 x 2 1 } }\n"
            "named_color = { color = red members = { 3 } }\n"
            "empty = { }\n"
            "loose = 4\n");
    const auto nodes = load_trade_node_members(t.open(false));
    EXPECT_FALSE(nodes.contains("scalar_first"));
    EXPECT_FALSE(nodes.contains("empty"));
    // Asserted, because at() throws on a missing key.
    ASSERT_TRUE(nodes.contains("empty_members"));
    EXPECT_TRUE(nodes.at("empty_members").members.empty());
    // Fractions are scaled to bytes: 0.5 * 255 = 127.5, rounded to 128.
    EXPECT_EQ(nodes.at("grey").color, (Rgb{128, 128, 128}));
    // The x is skipped, while order and the repeated 1 are kept as written.
    EXPECT_EQ(nodes.at("grey").members, (ProvinceIds{1, 2, 1}));
    EXPECT_EQ(nodes.at("named_color").color, std::nullopt);
    EXPECT_EQ(nodes.size(), 3u);
}

// The colour of the first file is gone too: nodes are replaced, not merged field by field.
TEST(trade_node_members, a_node_of_a_later_file_replaces_the_earlier_one_whole) {
    GameTree t;
    t.write("game/common/tradenodes/00_nodes.txt", "baltic = { color = { 1 2 3 } members = { 1 2 } }");
    t.write("game/common/tradenodes/01_more.txt", "baltic = { members = { 9 } }");
    const auto nodes = load_trade_node_members(t.open(false));
    EXPECT_EQ(nodes.at("baltic").color, std::nullopt);
    EXPECT_EQ(nodes.at("baltic").members, (ProvinceIds{9}));
}

// Province 2 stands in arid and again in tropical, and the later block wins. monsoon is not among
// the climate zones asked for, so province 4 has no entry, and the scalar line is passed over.
TEST(climate_zone_map, provinces_take_the_zone_of_the_last_named_block_listing_them) {
    GameTree t;
    t.write("game/map/climate.txt",
            "arid = { 1 2 }\n"
            "tropical = { 2 3 }\n"
            "monsoon = { 4 }\n"
            "equator_y_on_province_image = 224\n"
            "mild_winter = { 1 }\n");
    const auto climate = load_climate_zone_map(t.open(false), kClimateZones);
    const std::unordered_map<std::uint32_t, std::string> expected = {{1, "arid"}, {2, "tropical"}, {3, "tropical"}};
    EXPECT_EQ(climate, expected);
    // The same file read with the other list of zones. Province 1 is in arid and in mild_winter,
    // and each call sees only its own zones.
    const auto winter = load_climate_zone_map(t.open(false), kWinterZones);
    EXPECT_EQ(winter, (std::unordered_map<std::uint32_t, std::string>{{1, "mild_winter"}}));
}

// Only the first color entry is tried. catholic ignores its second one; scalar_first has a word
// first, so the valid list after it does not count; two numbers are not a colour. Religions sit
// one level below their group, so the color block directly in loose is itself taken for a
// religion, has no colour inside and adds nothing.
TEST(religion_colors, the_first_colour_of_each_religion_counts_when_it_parses) {
    GameTree t;
    t.write("game/common/religions/00_religions.txt",
            "christian = {\n"
            "  defender_of_faith = yes\n"
            "  catholic = { color = { 200 200 0 } color = { 1 1 1 } }\n"
            "  protestant = { color = { 0.5 0.5 0.5 } }\n"
            "  two_numbers = { color = { 1 2 } }\n"
            "  scalar_first = { color = blue color = { 1 2 3 } }\n"
            "  flag_emblem_index_range = { 110 110 }\n"
            "  group_list = { color = { 9 9 9 } }\n"
            "}\n"
            "loose = { color = { 5 5 5 } }\n");
    const ColorByKey expected = {{"catholic", {200, 200, 0}}, {"protestant", {128, 128, 128}}, {"group_list", {9, 9, 9}}};
    EXPECT_EQ(load_religion_colors(t.open(false)), expected);
}

// 0.9 * 255 = 229.5 gives 230 and 0.4 * 255 gives 102, while whole numbers such as 1 2 3 are taken
// as bytes. Goods without a colour are left out of the map.
TEST(trade_good_colors, goods_with_a_parsable_first_colour_and_the_unknown_good) {
    GameTree t;
    t.write("game/common/tradegoods/00_goods.txt",
            "grain = { color = { 0.9 0.9 0.4 } }\n"
            "unknown = { color = { 1 2 3 } }\n"
            "salt = { modifier = { } }\n"
            "empty = { }\n");
    const ColorByKey colors = load_trade_good_colors(t.open(false));
    EXPECT_EQ(colors, (ColorByKey{{"grain", {230, 230, 102}}, {"unknown", {1, 2, 3}}}));
    EXPECT_EQ(get_unknown_entry(colors), (Rgb{1, 2, 3}));
    // The lookup is case-sensitive: Unknown is not the unknown good.
    EXPECT_EQ(get_unknown_entry({{"Unknown", {1, 1, 1}}}), std::nullopt);
}

// In area a only +7 is an id: 1a is not a number, -3 is negative and 4294967296 is one more than
// 32 bits hold. Numbers in the nested color block of b are not ids. Areas that end up with no ids
// are absent from the map, not present with an empty list.
TEST(area_and_region_provinces, only_listed_ids_and_regions_in_area_order) {
    GameTree t;
    t.write("game/map/area.txt",
            "a = { 1a -3 4294967296 +7 }\n"
            "b = { color = { 1 2 3 } 8 9 }\n"
            "only_color = { color = { 1 2 3 } }\n"
            "empty = { }\n");
    t.write("game/map/region.txt",
            "r = { areas = { a b a missing } monsoon = { 00.06.01 00.09.30 } areas = { only_color } }\n"
            "only_color_region = { areas = { only_color } }\n"
            "no_areas = { monsoon = { } }\n"
            "scalar_areas = { areas = a }\n");
    const auto areas = load_area_provinces(t.open(false));
    EXPECT_EQ(areas, (std::unordered_map<std::string, ProvinceIds>{{"a", {7}}, {"b", {8, 9}}}));
    // Region r lists a, b, a and missing, which gives 7, then 8 and 9, then 7 again: a repeated
    // area repeats its ids and an undefined one is skipped. Regions that gather no ids are absent
    // as well.
    const auto regions = load_region_provinces(t.open(false));
    EXPECT_EQ(regions, (std::unordered_map<std::string, ProvinceIds>{{"r", {7, 8, 9, 7}}}));
}

// Missing files are an empty result rather than an error, so callers can fall back to key colours
// or leave provinces without a group.
TEST(mode_loaders, every_reader_is_empty_without_its_files) {
    GameTree t;
    const auto context = t.open(true);
    EXPECT_TRUE(load_trade_node_members(context).empty());
    EXPECT_TRUE(load_climate_zone_map(context, kClimateZones).empty());
    EXPECT_TRUE(load_religion_colors(context).empty());
    EXPECT_TRUE(load_trade_good_colors(context).empty());
    EXPECT_TRUE(load_area_provinces(context).empty());
    EXPECT_TRUE(load_region_provinces(context).empty());
    EXPECT_TRUE(cached_country_color_map(context).empty());
}

// Both layers have the same path, so the mod's file stands in for the whole base file and area a
// disappears.
TEST(mode_loaders, the_mods_file_shadows_the_base_file) {
    GameTree t;
    t.write("game/map/area.txt", "a = { 1 }");
    t.write("mod/map/area.txt", "b = { 2 }");
    EXPECT_EQ(load_area_provinces(t.open(true)), (std::unordered_map<std::string, ProvinceIds>{{"b", {2}}}));
}

// With no entry for the culture, or no user colours at all, the colour depends on the key alone.
TEST(culture_color, the_users_colour_else_the_key_colour) {
    const CultureColors user{{"swedish", Rgb{1, 2, 3}}};
    EXPECT_EQ(culture_color(user, "swedish"), (Rgb{1, 2, 3}));
    EXPECT_EQ(culture_color(user, "danish"), gamedata::unpack_rgb(gamedata::key_color("danish")));
    EXPECT_EQ(culture_color({}, "swedish"), gamedata::unpack_rgb(gamedata::key_color("swedish")));
}

}  // namespace
}  // namespace rk::map
