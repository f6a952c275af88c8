// Tests of the water province set of default.map.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_set>

#include "gamedata/src/water_provinces.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::gamedata {
namespace {

namespace fs = std::filesystem;
using gamefiles::test::GameTree;
using Ids = std::unordered_set<std::uint32_t>;

// Checks which province numbers load_water_province_set takes from map/default.map. Each case
// pairs a map text with the set it must give, and the parameterised test writes the text to a base
// game and loads it. A separate test then changes one tree step by step to follow base file, mod
// file and a replaced folder.
struct WaterCase {
    const char* name;
    const char* default_map;
    Ids expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WaterCase; messages then show the case name instead of raw bytes.
void PrintTo(const WaterCase& c, std::ostream* os) { *os << c.name; }

class WaterProvinces : public ::testing::TestWithParam<WaterCase> {};

TEST_P(WaterProvinces, come_from_the_first_blocks) {
    GameTree t;
    t.write("game/map/default.map", GetParam().default_map);
    EXPECT_EQ(load_water_province_set(t.open(false)), GetParam().expected);
}

// Of each key only the first statement counts, so a scalar sea_starts shuts out the block after it
// while lakes are still read. Among the entries of a block, "a = 2" has a key, { 3 } is nested, -4
// and 5.0 are no unsigned whole numbers and 4294967296 exceeds 32 bits, which leaves 1. GoogleTest
// needs unique case names of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    load_water_province_set, WaterProvinces,
    ::testing::Values(WaterCase{"seas_and_lakes", "sea_starts = { 1 2 3 }\nlakes = { +4 x }\n", {1, 2, 3, 4}},
                      WaterCase{"second_sea_starts_adds_nothing", "sea_starts = { 1 }\nsea_starts = { 2 }\n", {1}},
                      WaterCase{"first_sea_starts_a_scalar_means_no_seas",
                                "sea_starts = 5\nsea_starts = { 1 2 }\nlakes = { 9 }\n", {9}},
                      WaterCase{"second_lakes_adds_nothing", "lakes = { 7 }\nlakes = { 8 }\n", {7}},
                      WaterCase{"only_keyless_numbers_count", "sea_starts = { 1 a = 2 { 3 } -4 5.0 4294967296 }\n", {1}},
                      WaterCase{"keys_compared_exactly", "Sea_starts = { 1 }\nLAKES = { 2 }\n", {}},
                      WaterCase{"nested_lists_do_not_count", "map = { sea_starts = { 1 } }\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The steps build on each other in one tree, so their order matters.
TEST(load_water_province_set, layering_of_default_map) {
    GameTree t;
    EXPECT_EQ(load_water_province_set(t.open(false)), Ids{}) << "no default.map";
    t.write("game/map/default.map", "sea_starts = { 1 }\n");
    EXPECT_EQ(load_water_province_set(t.open(true)), Ids{1}) << "a mod without its own copy reads the base file";
    t.write("mod/map/default.map", "sea_starts = { 2 }\n");
    EXPECT_EQ(load_water_province_set(t.open(true)), Ids{2});
    // The mod's own copy has to go first, or it would still supply a set and the hidden base file
    // would not show.
    fs::remove(t.root / "mod/map/default.map");
    t.write("mod/descriptor.mod", "replace_path = \"map\"\n");
    EXPECT_EQ(load_water_province_set(t.open(true)), Ids{}) << "a replaced map folder hides the base file";
}

}  // namespace
}  // namespace rk::gamedata
