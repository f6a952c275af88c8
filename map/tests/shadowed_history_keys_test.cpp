// Tests of the shadowed history keys: which keys of the dated blocks count at
// a date, and which file of one id supplies them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gamefiles/tests/temp_tree.hpp"
#include "map/src/shadowed_history_keys.hpp"

namespace rk::map {
namespace {

using gamefiles::GameDate;
using gamefiles::test::GameTree;

// Each case writes province history files into a temporary tree, loads the shadowed keys for one
// date and compares the whole map from province id to key list. Comparing the whole map also
// catches provinces that should have no entry. The last test turns such a map into JSON without
// touching files.
constexpr const char* kHistory = "game/history/provinces/";

// History files written by name, in any order.
using HistoryFiles = std::vector<std::pair<const char*, const char*>>;

// Every call builds its own tree, so no file leaks from one case into the next. The tree is opened
// without the mod.
ShadowedHistoryKeys keys_of(const HistoryFiles& files, const GameDate& date) {
    GameTree tree;
    for (const auto& [name, text] : files) tree.write(std::string(kHistory) + name, text);
    return load_shadowed_history_keys(tree.open(false), date);
}

TEST(ShadowedHistoryKeys, keys_of_the_dated_blocks_up_to_the_date) {
    struct Case {
        const char* name;
        HistoryFiles files;
        GameDate date;
        ShadowedHistoryKeys expected;
    };
    // Owner stands in both blocks but is expected once, at its first place, even when the date
    // reaches the second block.
    const char* two_blocks = "1500.1.1 = { owner = SWE add_core = SWE } 1600.1.1 = { owner = DAN }";
    // A block dated exactly on the asked date counts, as the nested case at 1500.1.1 shows. With
    // two files of one id, the later by name replaces the earlier one's keys instead of adding to
    // them: b gives only culture. A later file that has no dated blocks leaves the earlier keys
    // standing. The pairs list b before a, so writing order cannot decide the outcome.
    const std::vector<Case> cases = {
        {"between the blocks", {{"1 - a.txt", two_blocks}}, {1550, 1, 1}, {{1, {"owner", "add_core"}}}},
        {"at the later block", {{"1 - a.txt", two_blocks}}, {1600, 1, 1}, {{1, {"owner", "add_core"}}}},
        {"before the first block", {{"1 - a.txt", two_blocks}}, {1499, 12, 31}, {}},
        {"blocks in file order, not by date", {{"1 - a.txt", "1600.1.1 = { culture = x } 1500.1.1 = { owner = SWE }"}},
         {1700, 1, 1}, {{1, {"culture", "owner"}}}},
        {"a nested block counts by its own key",
         {{"1 - a.txt", "1500.1.1 = { add_permanent_province_modifier = { name = x duration = -1 } }"}},
         {1500, 1, 1}, {{1, {"add_permanent_province_modifier"}}}},
        {"undated statements and scalar dates", {{"1 - a.txt", "owner = SWE 1500.1.1 = yes"}}, {1700, 1, 1}, {}},
        {"key-less items of a block", {{"1 - a.txt", "1500.1.1 = { 7 owner = SWE }"}}, {1700, 1, 1}, {{1, {"owner"}}}},
        {"keys differing in letter case", {{"1 - a.txt", "1500.1.1 = { owner = SWE Owner = DAN }"}}, {1700, 1, 1},
         {{1, {"owner", "Owner"}}}},
        {"a later file without dated blocks", {{"1 - b.txt", "owner = DAN"}, {"1 - a.txt", "1500.1.1 = { owner = SWE }"}},
         {1700, 1, 1}, {{1, {"owner"}}}},
        {"a later file with dated blocks",
         {{"1 - b.txt", "1500.1.1 = { culture = x }"}, {"1 - a.txt", "1500.1.1 = { owner = SWE }"}}, {1700, 1, 1},
         {{1, {"culture"}}}},
        {"provinces apart", {{"1 - a.txt", "1500.1.1 = { owner = SWE }"}, {"2 - b.txt", "1500.1.1 = { owner = DAN }"}},
         {1700, 1, 1}, {{1, {"owner"}}, {2, {"owner"}}}},
    };
    for (const Case& c : cases) EXPECT_EQ(keys_of(c.files, c.date), c.expected) << c.name;
}

TEST(ShadowedHistoryKeys, an_unreadable_file_is_passed_over) {
    GameTree tree;
    tree.write(std::string(kHistory) + "1 - a.txt", "1500.1.1 = { owner = SWE }");
    // By name this file would come after the readable one, so a failed read must not clear the
    // keys already found for province 1.
    tree.unreadable(std::string(kHistory) + "1 - b.txt");
    const ShadowedHistoryKeys expected = {{1, {"owner"}}};
    EXPECT_EQ(load_shadowed_history_keys(tree.open(false), {1700, 1, 1}), expected);
}

TEST(ShadowedHistoryKeys, json_is_an_object_keyed_by_decimal_id) {
    EXPECT_EQ(shadowed_keys_json({{4021, {"owner", "add_core"}}}), Json::parse(R"({"4021":["owner","add_core"]})"));
    // An empty map has to give an empty object, which does not compare equal to a JSON null.
    EXPECT_EQ(shadowed_keys_json({}), Json::object());
}

}  // namespace
}  // namespace rk::map
