// Tests of the map's fixed colours and the mode table.
#include "map/src/map_colors.hpp"

#include <gtest/gtest.h>

#include "map/src/map_modes.hpp"

namespace rk::map {
namespace {

// Checks the map's fixed colour lookups and its mode table against written-out values, without
// reading game files. Terrain names match exactly, so "Ocean" and "ocean " miss the table row for
// "ocean" and get the colour computed from their own text.
TEST(terrain_category_color, table_names_match_exactly_and_others_take_their_key_colour) {
    struct Case {
        const char* name;
        PackedRgb expected;
    };
    const Case cases[] = {
        {"ocean", pack_rgb(164, 186, 201)},
        {"impassable_mountains", pack_rgb(92, 86, 82)},
        {"coastal_desert", pack_rgb(236, 202, 152)},
        {"Ocean", gamedata::key_color("Ocean")},
        {"ocean ", gamedata::key_color("ocean ")},
        {"", gamedata::key_color("")},
    };
    for (const Case& c : cases) EXPECT_EQ(terrain_category_color(c.name), c.expected) << c.name;
    EXPECT_EQ(terrain_category_color("ocean"), kWaterColor);
}

TEST(zone_color, the_seven_zones_of_the_climate_and_winter_modes) {
    for (std::string_view zone : kClimateZones) EXPECT_TRUE(zone_color(zone)) << zone;
    for (std::string_view zone : kWinterZones) EXPECT_TRUE(zone_color(zone)) << zone;
    EXPECT_EQ(zone_color("arid"), pack_rgb(216, 196, 120));
    EXPECT_EQ(zone_color("severe_winter"), pack_rgb(72, 92, 148));
    // An unknown zone gives no colour, whereas an unknown terrain category falls back to its key
    // colour, so callers have to handle the empty result.
    EXPECT_EQ(zone_color("monsoon"), std::nullopt);
}

TEST(map_modes, seventeen_modes_in_order_with_only_the_two_bitmaps_view_only) {
    const auto modes = map_modes();
    ASSERT_EQ(modes.size(), 17u);
    EXPECT_EQ(modes.front().id, "provinces");
    EXPECT_EQ(modes.back().id, "province_colors");
    for (const MapMode& mode : modes)
        EXPECT_EQ(mode.view_only, mode.id == "terrain" || mode.id == "heightmap") << mode.id;
    // Comparing the dumped text fixes the member names and their order too. Index 4 is the fifth
    // mode, so inserting one before it breaks this line.
    EXPECT_EQ(Json(modes[4]).dump(), R"({"id":"trade_goods","label":"Trade Goods","viewOnly":false,"dated":true,"indexed":true,"userColors":false})");
    EXPECT_TRUE(is_map_mode("political"));
    EXPECT_FALSE(is_map_mode("Political"));
}

}  // namespace
}  // namespace rk::map
