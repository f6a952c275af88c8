// Tests of the continent table: which statements are continents, their
// province sets, a repeated key and the layered file.
#include "gamedata/src/continents.hpp"

#include <gtest/gtest.h>

#include "gamefiles/tests/temp_tree.hpp"

namespace rk::gamedata {
namespace {

using gamefiles::test::GameTree;
using Provinces = std::unordered_set<std::uint32_t>;

// A block needs a key to become a continent, but it needs no numbers: empty = { } is kept with an
// empty set.
TEST(load_continents, every_keyed_block_is_a_continent_of_its_numbers) {
    struct Case {
        const char* behaviour;
        const char* text;
        ContinentTable expected;
    };
    // Items are filtered as in the colonial lists, but a set holds them, so { 7 7 } leaves one 7.
    // A repeated key is not merged: europe ends as {3}, without 1 and 2.
    const Case cases[] = {
        {"numbers, a plus kept, other items dropped", "europe = { 1 +2 x a = 3 { 4 } -5 }",
         {{"europe", Provinces{1, 2}}}},
        {"a repeated province once", "asia = { 7 7 }", {{"asia", Provinces{7}}}},
        {"a later block of a key replaces the earlier one", "europe = { 1 2 }\neurope = { 3 }",
         {{"europe", Provinces{3}}}},
        {"scalars and key-less blocks are no continents", "setting = 5\n{ 1 2 }\nempty = { }",
         {{"empty", Provinces{}}}},
    };
    for (const Case& c : cases) {
        GameTree t;
        t.write("game/map/continent.txt", c.text);
        EXPECT_EQ(load_continents(t.open(false)), c.expected) << c.behaviour;
    }
}

// Replacement is by file, not by continent. With the mod on, europe is gone altogether, because
// the mod's file does not name it.
TEST(load_continents, a_mod_file_replaces_the_whole_base_table) {
    GameTree t;
    t.write("game/map/continent.txt", "europe = { 1 }\nasia = { 2 }\n");
    t.write("mod/map/continent.txt", "asia = { 3 }\n");
    EXPECT_EQ(load_continents(t.open(false)), (ContinentTable{{"europe", {1}}, {"asia", {2}}}));
    EXPECT_EQ(load_continents(t.open(true)), (ContinentTable{{"asia", {3}}}));
}

// A file that is absent from both layers and one that exists but cannot be read end the same way,
// as an empty table and not as an error.
TEST(load_continents, no_readable_file_gives_an_empty_table) {
    GameTree missing;
    EXPECT_TRUE(load_continents(missing.open(true)).empty());
    GameTree unreadable;
    unreadable.unreadable("game/map/continent.txt");
    EXPECT_TRUE(load_continents(unreadable.open(false)).empty());
}

}  // namespace
}  // namespace rk::gamedata
