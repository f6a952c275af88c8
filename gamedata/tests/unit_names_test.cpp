// Tests of the unit names: which files count, their stems, layering and order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/src/unit_names.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::gamedata {
namespace {

using gamefiles::test::GameTree;

// Runs load_unit_names on small game trees written afresh for each check. The table test writes
// the listed base and mod files, loads them with the mod switched on and compares the whole list,
// so order and repeated stems both count. The second test covers folders. The written text is the
// same for each table file, so only the names can make the results differ.
TEST(load_unit_names, distinct_stems_of_txt_files_in_byte_order) {
    struct Case {
        std::vector<const char*> base;
        std::vector<const char*> mod;
        std::vector<std::string> expected;
    };
    // Byte order puts "Cavalry" before "infantry" because C is 0x43 and i is 0x69. A name that is
    // nothing but ".txt" is its own stem, while "z.txt.bak" ends in another extension and drops
    // out.
    const std::vector<Case> cases = {
        {{"infantry.txt", "Cavalry.TXT", "notes.md"}, {}, {"Cavalry", "infantry"}},
        {{"a.txt"}, {"a.txt"}, {"a"}},
        {{"b.txt", "b.TXT"}, {}, {"b"}},
        {{"x.y.txt", "x.y.TxT", ".txt", "z.txt.bak"}, {}, {".txt", "x.y"}},
        {{"zeta.txt"}, {"Alpha.txt", "beta.txt"}, {"Alpha", "beta", "zeta"}},
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        GameTree t;
        // Made up front so that the cases without base files still have an empty units folder to
        // list.
        std::filesystem::create_directories(t.root / "game/common/units");
        for (const char* name : c.base) t.write(std::string("game/common/units/") + name, "type = infantry\n");
        for (const char* name : c.mod) t.write(std::string("mod/common/units/") + name, "type = infantry\n");
        EXPECT_EQ(load_unit_names(t.open(true)), c.expected) << (c.base.empty() ? "" : c.base[0]);
    }
}

TEST(load_unit_names, sub_folders_are_not_units) {
    GameTree t;
    // deep.txt is a folder in spite of its name, so neither it nor the file inside it may appear.
    t.write("game/common/units/deep.txt/inner.txt", "");
    t.write("game/common/units/top.txt", "");
    EXPECT_EQ(load_unit_names(t.open(false)), (std::vector<std::string>{"top"}));
}

}  // namespace
}  // namespace rk::gamedata
