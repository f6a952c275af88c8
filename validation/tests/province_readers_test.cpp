// The province readers the map checks share.
#include "validation/src/province_readers.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/src/shared_loaders.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::validation {
namespace {

// Gives the set's ids in ascending order, so they compare with the lists in the tables whatever
// order the set iterates in.
std::vector<std::uint32_t> sorted(const ProvinceIdSet& ids) {
    std::vector<std::uint32_t> out(ids.begin(), ids.end());
    std::sort(out.begin(), out.end());
    return out;
}

// The id is the text before the first semicolon, with blanks around it ignored. A row whose field
// does not read as an unsigned 32-bit number is dropped without an error: that is how the header
// goes, and 4294967296, one more than the type holds, while 4294967295 stays.
TEST(ProvinceReaders, defined_provinces_are_the_first_fields_that_read_as_ids) {
    const struct {
        const char* name;
        const char* csv;
        std::vector<std::uint32_t> ids;
    } cases[] = {
        {"header and rows", "province;red;green;blue;x;x\n1;1;2;3;A;x\n2;4;5;6;B;x\n", {1, 2}},
        {"crlf and blanks around the id", "\t3 ;1;1;1;C\r\n 4;1;1;1;D\r\n", {3, 4}},
        {"a line without a semicolon", "5\n", {5}},
        {"one leading plus, no minus", "+6;1\n-7;1\n++8;1\n", {6}},
        {"no overflow", "4294967295;x\n4294967296;x\n", {4294967295u}},
        {"a repeat counts once, a comment is skipped", "9;a\n# 10;b\n9;c\n", {9}},
        {"invalid bytes in a name", "11;1;1;1;\xff\xfe\n", {11}},
    };
    for (const auto& c : cases) {
        gamefiles::test::InstallTree tree(gamefiles::test::TreeFiles{{"map/definition.csv", c.csv}});
        EXPECT_EQ(sorted(read_defined_provinces(tree.open(false))), c.ids) << c.name;
    }
    // A tree made without files has no map/definition.csv, and the reader answers with an empty
    // set rather than failing.
    gamefiles::test::InstallTree none;
    EXPECT_TRUE(read_defined_provinces(none.open(false)).empty());
}

// Only bare items directly inside the block count: in { 1 2 +3 x -4 } the word and the negative
// number are passed over and 1, 2, 3 remain. The first entry of the key decides alone, so
// "sea_starts = 5" gives no ids even when a block follows.
TEST(ProvinceReaders, listed_ids_come_from_the_first_entry_of_the_key) {
    const struct {
        const char* name;
        const char* map;
        std::vector<std::uint32_t> ids;
    } cases[] = {
        {"bare ids", "sea_starts = { 1 2 +3 x -4 }", {1, 2, 3}},
        {"keyed items and nested blocks are skipped", "sea_starts = { 1 a = 2 { 3 } }", {1}},
        {"a first scalar entry hides a later block", "sea_starts = 5\nsea_starts = { 6 }", {}},
        {"a later block adds nothing", "sea_starts = { 7 }\nsea_starts = { 8 }", {7}},
        {"keys compare exactly", "Sea_starts = { 9 }", {}},
    };
    for (const auto& c : cases) {
        gamefiles::test::InstallTree tree(gamefiles::test::TreeFiles{{"map/default.map", c.map}});
        const auto file = gamefiles::load_layered_script(tree.open(false), "map/default.map");
        EXPECT_EQ(sorted(collect_listed_ids(file, "sea_starts")), c.ids) << c.name;
    }
    // A script that could not be loaded is passed as nullopt and lists nothing.
    EXPECT_TRUE(collect_listed_ids(std::nullopt, "sea_starts").empty());
}

// The name is looked up under "PROV" and the id. A key with an empty text still counts as there,
// hence "2 ()", while a missing key leaves the bare id.
TEST(ProvinceReaders, a_label_carries_the_localised_name_only_when_the_key_is_there) {
    const gamefiles::LocMap loc{{"PROV151", "T"}, {"PROV2", ""}};
    EXPECT_EQ(province_label(loc, 151), "151 (T)");
    EXPECT_EQ(province_label(loc, 2), "2 ()");
    EXPECT_EQ(province_label(loc, 3), "3");
}

// One id for each way out: 1 is excluded by the first set, 2 by the second, and 3 is in neither.
TEST(ProvinceReaders, unplaced_land_is_in_neither_set) {
    const ProvinceIdSet non_land{1};
    const ProvinceIdSet placed{2};
    EXPECT_FALSE(is_unplaced_land(1, non_land, placed));
    EXPECT_FALSE(is_unplaced_land(2, non_land, placed));
    EXPECT_TRUE(is_unplaced_land(3, non_land, placed));
}

}  // namespace
}  // namespace rk::validation
