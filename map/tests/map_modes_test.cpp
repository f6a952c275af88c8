// The mode table row by row: what the listing answers and the flags the
// image, the mode data and the commands read.
#include <gtest/gtest.h>

#include <string_view>

#include "map/src/map_modes.hpp"

namespace rk::map {
namespace {

// The expected values of one table entry. The colour rule, data rule and file are not listed; the
// test derives from image and raster whether they must be set.
struct Row {
    std::string_view id;
    std::string_view label;
    bool view_only;
    bool dated;
    bool indexed;
    bool user_colors;
    ModeImage image;
    // No mode data of its own: the image is used as it is.
    bool raster;
};

constexpr ModeImage P = ModeImage::Painted;

// Compared by position, so a new or moved mode needs the same change here. The dated rows are the
// ones coloured from province history. Note that view_only and raster are separate:
// province_colors has no mode data of its own but is not view-only.
constexpr Row kExpected[] = {
    {"provinces", "Provinces", false, false, false, false, P, false},
    {"political", "Political", false, true, true, false, P, false},
    {"religion", "Religion", false, true, true, false, P, false},
    {"culture", "Culture", false, true, true, true, P, false},
    {"trade_goods", "Trade Goods", false, true, true, false, P, false},
    {"trade_nodes", "Trade Nodes", false, false, true, false, P, false},
    {"development", "Development", false, true, false, false, P, false},
    {"areas", "Areas", false, false, true, false, P, false},
    {"regions", "Regions", false, false, true, false, P, false},
    {"colonial_regions", "Colonial Regions", false, false, true, false, P, false},
    {"trade_companies", "Trade Companies", false, false, true, false, P, false},
    {"climate", "Climate", false, false, false, false, P, false},
    {"winter", "Winter", false, false, false, false, P, false},
    {"simple_terrain", "Simple Terrain", false, false, true, false, P, false},
    {"terrain", "Terrain", true, false, false, false, ModeImage::FileBitmap, true},
    {"heightmap", "Heightmap", true, false, false, false, ModeImage::FileBitmap, true},
    {"province_colors", "Province Colors", false, false, false, false, ModeImage::ProvinceBitmap, true},
};

TEST(map_modes, every_row_in_order_with_its_label_and_flags) {
    const auto modes = map_modes();
    // Stops on a length mismatch, since the loop uses one index for both tables.
    ASSERT_EQ(modes.size(), std::size(kExpected));
    for (std::size_t i = 0; i < modes.size(); ++i) {
        // Has to be a reference: the last check of the loop compares addresses, which holds only
        // if find_map_mode returns a pointer into the same table and not to a copy.
        const MapMode& mode = modes[i];
        const Row& want = kExpected[i];
        SCOPED_TRACE(want.id);
        EXPECT_EQ(mode.id, want.id);
        EXPECT_EQ(mode.label, want.label);
        EXPECT_EQ(mode.view_only, want.view_only);
        EXPECT_EQ(mode.dated, want.dated);
        EXPECT_EQ(mode.indexed, want.indexed);
        EXPECT_EQ(mode.user_colors, want.user_colors);
        EXPECT_EQ(mode.image, want.image);
        EXPECT_EQ(mode.data == nullptr, want.raster);
        // A painted image needs its colour rule, a shown bitmap its file.
        EXPECT_EQ(mode.colors != nullptr, want.image == P);
        EXPECT_EQ(!mode.file.empty(), want.image == ModeImage::FileBitmap);
        EXPECT_EQ(find_map_mode(want.id), &mode);
    }
}

// Zones are compared by the address of their first element, so a row must refer to the shared
// array itself; a copy with equal contents would fail. Every mode other than climate and winter
// must leave zones empty, and every mode other than climate keeps the default land colour.
TEST(map_modes, the_climate_rows_name_their_zones_and_only_climate_its_own_land_colour) {
    EXPECT_EQ(find_map_mode("climate")->zones.data(), std::data(kClimateZones));
    EXPECT_EQ(find_map_mode("winter")->zones.data(), std::data(kWinterZones));
    for (const MapMode& mode : map_modes()) {
        EXPECT_EQ(mode.default_land, mode.id == "climate" ? kClimateLandColor : kDefaultLandColor) << mode.id;
        if (mode.id != "climate" && mode.id != "winter") {
            EXPECT_TRUE(mode.zones.empty()) << mode.id;
        }
    }
}

// An empty folder would be the game's root, every script file there read.
TEST(map_modes, the_colonial_rows_name_their_folders_and_no_other_row_one) {
    EXPECT_EQ(find_map_mode("colonial_regions")->folder, "common/colonial_regions");
    EXPECT_EQ(find_map_mode("trade_companies")->folder, "common/trade_companies");
    for (const MapMode& mode : map_modes()) {
        // Comparing the function pointer picks out the colonial rows without naming them. Colour
        // rule, data rule and folder must then appear together or not at all, so a further
        // colonial mode is covered as soon as it uses this rule.
        const bool colonial = mode.colors == color_rules::colonial;
        EXPECT_EQ(mode.data == data_rules::colonial, colonial) << mode.id;
        EXPECT_EQ(!mode.folder.empty(), colonial) << mode.id;
    }
}

// The lookup neither folds case nor trims spaces, and an empty or unknown id gives a null pointer,
// which callers must check.
TEST(map_modes, ids_are_found_exactly) {
    for (std::string_view id : {"Political", "political ", "", "foo"}) EXPECT_EQ(find_map_mode(id), nullptr) << id;
}

}  // namespace
}  // namespace rk::map
