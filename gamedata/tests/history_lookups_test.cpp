// Tests of the country history file lookup by tag and of the water province
// set of default.map.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_set>

#include "gamedata/src/history_lookups.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::gamedata {
namespace {

namespace fs = std::filesystem;
using gamefiles::test::GameTree;
using Ids = std::unordered_set<std::uint32_t>;

// Raw bytes that are not UTF-8, to see they come back undecoded.
constexpr std::string_view kSwedenBytes = "capital = 1\nname = \"G\xF6ta\"\n";

// No file name means that the lookup is expected to find nothing.
struct TagCase {
    const char* tag;
    std::optional<std::string> file_name;
};

class CountryHistoryByTag : public ::testing::TestWithParam<TagCase> {};

// The tag is matched without regard to letter case, but just tags of three letters find a file: SW
// and SWED give none, although files beginning with them exist. Those two files must not be taken
// for SWE either.
TEST_P(CountryHistoryByTag, finds_the_file_of_the_tag) {
    GameTree t;
    t.write("game/history/countries/SWE - Sweden.txt", kSwedenBytes);
    t.write("game/history/countries/sw - Short.txt", "x = 1\n");
    t.write("game/history/countries/SWED.txt", "x = 1\n");

    const std::optional<CountryHistoryFile> found = find_country_history_file(t.open(false), GetParam().tag);
    // Both sides are asserted to agree on having a value, so after the early return the expected
    // file name is known to be set and can be dereferenced.
    ASSERT_EQ(found.has_value(), GetParam().file_name.has_value()) << GetParam().tag;
    if (!found) return;
    EXPECT_EQ(found->file_name, *GetParam().file_name);
    // The byte F6 is not valid UTF-8 here and must come back unchanged; decoding is left to the
    // caller.
    EXPECT_EQ(found->bytes, kSwedenBytes);
}

INSTANTIATE_TEST_SUITE_P(find_country_history_file, CountryHistoryByTag,
                         ::testing::Values(TagCase{"swe", "SWE - Sweden.txt"}, TagCase{"Swe", "SWE - Sweden.txt"},
                                           TagCase{"SWE", "SWE - Sweden.txt"}, TagCase{"SW", std::nullopt},
                                           TagCase{"SWED", std::nullopt},
                                           TagCase{"DAN", std::nullopt}, TagCase{"", std::nullopt}));

// Both layers have the same file name, so the bytes are what shows which one was read.
TEST(find_country_history_file, mod_file_of_the_tag_wins) {
    GameTree t;
    t.write("game/history/countries/SWE - Sweden.txt", "base\n");
    t.write("mod/history/countries/SWE - Sweden.txt", "mod\n");
    const std::optional<CountryHistoryFile> found = find_country_history_file(t.open(true), "swe");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->bytes, "mod\n");
}

TEST(find_country_history_file, unreadable_file_gives_none) {
    GameTree t;
    t.unreadable("game/history/countries/DAN - Denmark.txt");
    t.write("game/history/countries/SWE - Sweden.txt", kSwedenBytes);
    // One context is kept for the whole test, because the second half depends on the index that
    // the first successful lookup left in it.
    const gamefiles::GameContext context = t.open(false);
    EXPECT_FALSE(find_country_history_file(context, "DAN"));

    // The index, once built, still names the file; reading it is what fails.
    ASSERT_TRUE(find_country_history_file(context, "SWE"));
    // Puts an unreadable file in place of the good one under the same name. A lookup that had kept
    // the contents and not just the name would still succeed below.
    fs::remove(t.root / "game/history/countries/SWE - Sweden.txt");
    t.unreadable("game/history/countries/SWE - Sweden.txt");
    EXPECT_FALSE(find_country_history_file(context, "SWE"));
}

// The name serves as the test's name as well as its printed form, so it has to be unique and made
// of letters, digits and underscores.
struct WaterCase {
    const char* name;
    const char* default_map;
    Ids expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WaterCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const WaterCase& c, std::ostream* os) { *os << c.name; }

class WaterProvinces : public ::testing::TestWithParam<WaterCase> {};

// Seas and lakes go into one set, each from the first entry of its key at the top level. If that
// entry is a scalar, the key gives nothing, even when a block of the same key follows, and the
// other key is still read.
TEST_P(WaterProvinces, come_from_the_first_blocks) {
    GameTree t;
    t.write("game/map/default.map", GetParam().default_map);
    EXPECT_EQ(load_water_province_set(t.open(false)), GetParam().expected);
}

// A member counts if it is a bare whole number that fits 32 bits without a sign below zero: +4 is
// read as 4, while x, -4, 5.0, pairs and inner blocks are skipped. 4294967296 is 2 to the power of
// 32, one above the largest id the set can hold, and is dropped, not wrapped to 0.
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

// The steps build on one another: no file, base alone, mod over base, and then the base hidden
// without a mod copy. A new context is opened after each change to the files, and the differing
// ids 1 and 2 show which layer was read.
TEST(load_water_province_set, layering_of_default_map) {
    GameTree t;
    EXPECT_EQ(load_water_province_set(t.open(false)), Ids{}) << "no default.map";
    t.write("game/map/default.map", "sea_starts = { 1 }\n");
    EXPECT_EQ(load_water_province_set(t.open(true)), Ids{1}) << "a mod without its own copy reads the base file";
    t.write("mod/map/default.map", "sea_starts = { 2 }\n");
    EXPECT_EQ(load_water_province_set(t.open(true)), Ids{2});
    // The mod's copy must go before the last step, or its sea_starts would still be read and the
    // effect of replace_path would not show. The base file stays on disk and is hidden by the
    // descriptor alone.
    fs::remove(t.root / "mod/map/default.map");
    t.write("mod/descriptor.mod", "replace_path = \"map\"\n");
    EXPECT_EQ(load_water_province_set(t.open(true)), Ids{}) << "a replaced map folder hides the base file";
}

}  // namespace
}  // namespace rk::gamedata
