// Tests of the colonial membership loader: the blocks of the folder given,
// the colour with its fallback, the province lists and file layering.
#include "gamedata/src/colonial_membership.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/src/key_color.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::gamedata {
namespace {

using gamefiles::Rgb;
using gamefiles::test::GameTree;

// The colonial regions of a base game with one file holding text.
std::vector<ColonialMembership> regions_of(const std::string& text) {
    // The tree is local to this call, so the records are handed back by value and nothing the
    // caller keeps may refer to it.
    GameTree t;
    t.write("game/common/colonial_regions/00_regions.txt", text);
    return colonial_membership(t.open(false), "common/colonial_regions");
}

// The first color statement decides, whether or not it can be read. When it gives no three
// numbers, the record still carries a usable colour computed from the block's key, and has_color
// tells the two apart.
TEST(colonial_membership, a_block_without_a_colour_of_its_own_gets_its_key_colour) {
    struct Case {
        const char* behaviour;
        const char* block;
        Rgb expected;
        bool has_color;
    };
    // Computed from the same key that the loop writes as the block name. Renaming the block in one
    // place only would make the fallback cases fail.
    const Rgb fallback = unpack_rgb(key_color("colonial_x"));
    // A fraction is scaled by 255 and rounded, so 0.5 gives 127.5 and then 128. In the scalar case
    // the readable block { 1 2 3 } comes second and is not reached, so the fallback is expected.
    const Case cases[] = {
        {"bytes", "color = { 10 20 30 }", {10, 20, 30}, true},
        {"fractions are scaled", "color = { 0.5 0.5 0.5 }", {128, 128, 128}, true},
        {"the first colour statement wins", "color = { 1 2 3 } color = { 4 5 6 }", {1, 2, 3}, true},
        {"no colour", "provinces = { 1 }", fallback, false},
        {"a scalar colour", "color = red color = { 1 2 3 }", fallback, false},
        {"too few numbers", "color = { 1 2 }", fallback, false},
        {"not numbers", "color = { a b c }", fallback, false},
    };
    for (const Case& c : cases) {
        const std::vector<ColonialMembership> regions = regions_of(std::string("colonial_x = { ") + c.block + " }");
        // An assertion rather than an expectation, because the next lines index regions[0] and
        // must not run on an empty vector.
        ASSERT_EQ(regions.size(), 1u) << c.behaviour;
        EXPECT_EQ(regions[0].color, c.expected) << c.behaviour;
        // Checked apart from the colour, since a stated colour and a fallback are both plain Rgb
        // values and only this flag says which one it is.
        EXPECT_EQ(regions[0].has_color, c.has_color) << c.behaviour;
    }
}

// The list keeps file order and repeats, unlike the sets of the continent table. A block without a
// readable list still gives a record, with no provinces.
TEST(colonial_membership, provinces_are_the_numbers_of_the_first_provinces_block) {
    struct Case {
        const char* behaviour;
        const char* block;
        std::vector<std::uint32_t> expected;
    };
    // The value 4294967296 is 2^32, one more than std::uint32_t holds, and is dropped rather than
    // wrapped to 0. The 5 belongs to the key a and the 6 to a nested block, so of that row only 4
    // and 8 remain.
    const Case cases[] = {
        {"words dropped, repeats and a plus kept", "provinces = { 1 2 x 2 +3 }", {1, 2, 2, 3}},
        {"keyed items, blocks and negatives dropped", "provinces = { 4 a = 5 { 6 } -7 4294967296 8 }", {4, 8}},
        {"the first provinces statement only", "provinces = { 1 } provinces = { 2 }", {1}},
        {"no provinces", "color = { 1 2 3 }", {}},
        {"a scalar provinces statement", "provinces = 5 provinces = { 6 }", {}},
    };
    for (const Case& c : cases) {
        const std::vector<ColonialMembership> regions = regions_of(std::string("colonial_x = { ") + c.block + " }");
        ASSERT_EQ(regions.size(), 1u) << c.behaviour;
        EXPECT_EQ(regions[0].provinces, c.expected) << c.behaviour;
    }
}

TEST(colonial_membership, each_folder_gives_its_own_blocks_and_a_missing_one_nothing) {
    GameTree t;
    t.write("game/common/colonial_regions/00.txt", "colonial_a = { provinces = { 1 } }\n");
    t.write("game/common/trade_companies/00.txt", "trade_company_b = { provinces = { 2 } }\n");
    // Opened once after both files are written and shared by the cases, so only the folder
    // argument differs between them.
    const gamefiles::GameContext context = t.open(false);
    struct Case {
        const char* folder;
        std::vector<std::string> keys;
    };
    // The last folder lacks the final s and therefore does not exist. It must give an empty list,
    // not the blocks of the folder with the similar name.
    const Case cases[] = {
        {"common/colonial_regions", {"colonial_a"}},
        {"common/trade_companies", {"trade_company_b"}},
        {"common/colonial_region", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> keys;
        for (const ColonialMembership& m : colonial_membership(context, c.folder)) keys.push_back(m.key);
        EXPECT_EQ(keys, c.keys) << c.folder;
    }
}

// Records are not merged by key: colonial_a stands in two files and is expected twice. Only whole
// files replace each other, by file name.
TEST(colonial_membership, one_record_per_block_files_in_name_order_a_mod_file_replacing_its_name) {
    GameTree t;
    // The scalar setting is no block and gives no record. This file is written before a.TXT but
    // read after it, which shows that the name decides and not the order of writing.
    t.write("game/common/colonial_regions/b.txt", "colonial_b = { }\nsetting = 3\ncolonial_a = { }\n");
    t.write("game/common/colonial_regions/a.TXT", "colonial_a = { provinces = { 1 } }\n");
    t.write("game/common/colonial_regions/c.txt", "colonial_c = { }\n");
    // The .yml file is passed over, while a.TXT counts although its extension is in upper case.
    t.write("game/common/colonial_regions/d.yml", "colonial_d = { }\n");
    t.write("mod/common/colonial_regions/c.txt", "colonial_mod = { }\n");
    std::vector<std::string> keys;
    for (const ColonialMembership& m : colonial_membership(t.open(true), "common/colonial_regions")) keys.push_back(m.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"colonial_a", "colonial_b", "colonial_a", "colonial_mod"}));
}

// Opened with the mod as well, so the folder is absent from both layers.
TEST(colonial_membership, no_folder_gives_an_empty_list) {
    GameTree t;
    EXPECT_TRUE(colonial_membership(t.open(true), "common/trade_companies").empty());
}

}  // namespace
}  // namespace rk::gamedata
