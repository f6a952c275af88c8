// Tests of the climate lists: which blocks of map/climate.txt give zone and
// winter members and which only their names.
#include "map/src/climate_lists.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamefiles/tests/temp_tree.hpp"

namespace rk::map {
namespace {

using gamefiles::test::GameTree;

// Each case writes climate text into a temporary game tree and runs it through load_climate_lists;
// the tree is gone by the time the result is compared. The struct fields show how blocks split
// into zones, winters and list names. The last two tests compare the JSON text instead, which pins
// key names and key order, and one of them adds a mod folder over the game's.
ClimateLists climate_of(const char* text) {
    GameTree t;
    t.write("game/map/climate.txt", text);
    return load_climate_lists(t.open(false));
}

TEST(ClimateLists, members_and_list_names_per_block) {
    // Expected members stand in the order written, block after block: "impassable = { 9 4 }" gives
    // 9 before 4. An unsorted result is part of what is checked.
    struct Case {
        const char* behaviour;
        const char* text;
        std::vector<ProvinceZone> zones;
        std::vector<ProvinceZone> winters;
        std::vector<std::string> existing;
    };
    // In the row with words and signs, +2 is kept as 2, while x, -3, 4.0, the inner block and k =
    // 6 give nothing. 4294967295 is the largest 32-bit id and stays; 4294967296 is one too many
    // and is dropped. In "arid = yes { 7 }" the key takes the scalar, so the block behind it has
    // no key and is no list.
    const Case cases[] = {
        {"no arctic list is no arctic name", "tropical = { 1 } arid = { 2 } impassable = { }", {{1, "tropical"}, {2, "arid"}},
         {}, {"tropical", "arid", "impassable"}},
        {"impassable members are zones", "impassable = { 9 4 }", {{9, "impassable"}, {4, "impassable"}}, {},
         {"impassable"}},
        {"a monsoon list gives only its name", "mild_monsoon = { 5 6 }", {}, {}, {"mild_monsoon"}},
        {"one province in two zones", "arid = { 3 } tropical = { 3 }", {{3, "arid"}, {3, "tropical"}}, {},
         {"arid", "tropical"}},
        {"words, signs, blocks and keyed items are skipped",
         "arctic = { 1 x +2 -3 4.0 { 5 } k = 6 4294967296 4294967295 }",
         {{1, "arctic"}, {2, "arctic"}, {4294967295u, "arctic"}}, {}, {"arctic"}},
        {"winters apart from zones", "severe_winter = { 9 } normal_winter = { 4 6 } arctic = { 9 }", {{9, "arctic"}},
         {{9, "severe_winter"}, {4, "normal_winter"}, {6, "normal_winter"}},
         {"severe_winter", "normal_winter", "arctic"}},
        {"repeated lists each count", "arid = { 1 } arid = { 2 }", {{1, "arid"}, {2, "arid"}}, {}, {"arid", "arid"}},
        {"scalar entries are no lists", "equator_y_on_province_image = 656 arid = yes { 7 }", {}, {}, {}},
        {"keys match exactly", "Arid = { 1 } MILD_WINTER = { 2 }", {}, {}, {"Arid", "MILD_WINTER"}},
    };
    // The three comparisons carry the case name, so a failure tells both the row and the list that
    // differs.
    for (const Case& c : cases) {
        const ClimateLists lists = climate_of(c.text);
        EXPECT_EQ(lists.zones, c.zones) << c.behaviour;
        EXPECT_EQ(lists.winters, c.winters) << c.behaviour;
        EXPECT_EQ(lists.existing_lists, c.existing) << c.behaviour;
    }
}

// A missing climate file is not an error here: the arrays are empty, but the file name is still
// filled in.
TEST(ClimateLists, a_missing_file_gives_empty_lists_under_the_file_name) {
    GameTree t;
    const Json json = load_climate_lists(t.open(false));
    EXPECT_EQ(json.dump(), R"({"file":"map/climate.txt","zones":[],"winters":[],"existingLists":[]})");
}

// "arctic" must be missing from both winters and existingLists: the mod file takes the place of
// the whole base file, and the two are not merged list by list.
TEST(ClimateLists, the_mod_file_replaces_the_base_file) {
    GameTree t;
    t.write("game/map/climate.txt", "arctic = { 1 }");
    t.write("mod/map/climate.txt", "mild_winter = { 2 }");
    const Json json = load_climate_lists(t.open(true));
    EXPECT_EQ(json.dump(),
              R"({"file":"map/climate.txt","zones":[],"winters":[{"id":2,"key":"mild_winter"}],)"
              R"("existingLists":["mild_winter"]})");
}

}  // namespace
}  // namespace rk::map
