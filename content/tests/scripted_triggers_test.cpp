// The scripted trigger table from the layered folder: which definition of a
// name wins and which files are read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/src/scripted_triggers.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::content {
namespace {

using gamefiles::test::GameTree;

// name -> the key of its body's first node ("-" for an empty body), sorted.
std::string summary(const ScriptedTriggerTable& table) {
    std::vector<std::string> rows;
    for (const auto& [name, body] : table) {
        // front() must not be called on an empty body, so emptiness is tested first; a first node
        // without a key prints as a dash as well.
        rows.push_back(name + ":" + (body.empty() || !body.front().key ? "-" : *body.front().key));
    }
    // Sorting makes the text independent of the table's own order. It goes by byte, so capitals
    // come first: X before empty.
    std::sort(rows.begin(), rows.end());
    std::string out;
    for (const std::string& row : rows) out += row + " ";
    return out;
}

// Files are taken in name order and the first definition stays, so X comes from a.txt and not
// b.txt, and Same keeps its first body. Names are told apart by case: X and x are two entries.
TEST(scripted_triggers, first_definition_in_name_order_wins_and_only_txt_files_are_read) {
    GameTree tree;
    const std::string dir = "game/common/scripted_triggers/";
    tree.write(dir + "a.txt", "X = { from_a = yes }\nSame = { first = yes }\nSame = { second = yes }\n"
                              "scalar = yes\n{ keyless = yes }\nempty = { }\n");
    tree.write(dir + "b.txt", "X = { from_b = yes }\nx = { lower = yes }\n");
    tree.write(dir + "c.TXT", "Caps = { caps = yes }\n");
    tree.write(dir + "d.txt.bak", "Bak = { bak = yes }\n");
    tree.write(dir + "sub/e.txt", "Sub = { sub = yes }\n");
    tree.write(dir + "shadowed.txt", "OnlyBase = { base = yes }\nBoth = { base = yes }\n");
    // Hides the base file of the same path as a whole, so OnlyBase is gone while the mod is open
    // and back in the second check.
    tree.write("mod/common/scripted_triggers/shadowed.txt", "Both = { mod = yes }\n");
    tree.write(dir + "broken.txt", "Broken = { { } = = }\n");
    tree.write("game/common/scripted_triggers/unreadable.txt");
    // Loading goes on past this file, without an error.
    tree.unreadable("game/common/scripted_triggers/unreadable.txt");
    EXPECT_EQ(summary(load_scripted_triggers(tree.open(true))),
              "Both:mod Broken:- Caps:caps Same:first X:from_a empty:- x:lower ");
    EXPECT_EQ(summary(load_scripted_triggers(tree.open(false))),
              "Both:base Broken:- Caps:caps OnlyBase:base Same:first X:from_a empty:- x:lower ");
}

TEST(scripted_triggers, a_missing_folder_gives_an_empty_table) {
    GameTree tree;
    EXPECT_TRUE(load_scripted_triggers(tree.open(true)).empty());
}

}  // namespace
}  // namespace rk::content
