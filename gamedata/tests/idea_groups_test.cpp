// Tests of the idea group list: which blocks qualify, the first qualifying
// definition of a key, file layering and order, its cache, and the JSON of an
// entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/src/idea_groups.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::gamedata {
namespace {

using gamefiles::test::GameTree;

// Flattens each entry to "key/category", such as "g/ADM", so a failed comparison prints plain
// strings. The name is left out, which is why the tests built on this helper can pass an empty
// localisation map.
std::vector<std::string> rows(const std::vector<IdeaGroupListEntry>& groups) {
    std::vector<std::string> out;
    for (const IdeaGroupListEntry& g : groups) out.push_back(g.key + "/" + g.category);
    return out;
}

// Each case text becomes the body of one group with the key g, so the expected list holds either
// one row or none.
TEST(load_idea_group_list, the_first_category_entry_must_be_adm_dip_or_mil) {
    struct Case {
        const char* block;
        std::vector<std::string> expected;
    };
    // The first category entry alone decides. In "category = bad category = DIP" the first value
    // does not qualify and the second is not consulted, so the group is dropped. The value must
    // match in full and in case (adm and ADMIN fail), quotes around it do not matter, and a
    // category inside a nested block does not count for the group.
    const std::vector<Case> cases = {
        {"category = ADM", {"g/ADM"}},
        {"category = DIP", {"g/DIP"}},
        {"category = \"MIL\"", {"g/MIL"}},
        {"category = adm", {}},
        {"category = ADMIN", {}},
        {"category = { ADM }", {}},
        {"category = bad category = DIP", {}},
        {"trigger = { OR = { tag = SWE } NOT = { tag = DAN } } category = MIL", {"g/MIL"}},
        {"start = { tax = 1 } bonus = { tax = 2 }", {}},
        {"nested = { category = ADM }", {}},
    };
    for (const Case& c : cases) {
        // A tree of its own for each case keeps the file of one case out of the next.
        GameTree t;
        t.write("game/common/ideas/00_ideas.txt", std::string("g = { ") + c.block + " }\n");
        EXPECT_EQ(rows(load_idea_group_list(t.open(false), {})), c.expected) << c.block;
    }
}

TEST(load_idea_group_list, the_first_qualifying_block_of_a_key_wins_in_file_order) {
    GameTree t;
    // A block that does not qualify does not claim its key. "both" qualifies here and keeps ADM
    // against the later MIL, while "later" has an unusable category here and so takes DIP from the
    // second file. "scalar" has a text instead of a block and gives no row.
    t.write("game/common/ideas/00_basic_ideas.txt",
            "both = { category = ADM }\nlater = { category = nope }\nscalar = ADM\n");
    t.write("game/common/ideas/zz_more.txt", "both = { category = MIL }\nlater = { category = DIP }\nfirst = { category = ADM }\n");
    EXPECT_EQ(rows(load_idea_group_list(t.open(false), {})),
              (std::vector<std::string>{"both/ADM", "later/DIP", "first/ADM"}));
}

TEST(load_idea_group_list, a_mod_file_replaces_the_base_file_of_its_name) {
    GameTree t;
    t.write("game/common/ideas/00_basic.txt", "gone = { category = ADM }\n");
    // The extension is matched without regard to case, so .TXT is read, while the .md file below
    // is passed over although its content would qualify.
    t.write("game/common/ideas/01_kept.TXT", "kept = { category = DIP }\n");
    t.write("game/common/ideas/02_notes.md", "notes = { category = DIP }\n");
    t.write("mod/common/ideas/00_basic.txt", "modded = { category = MIL }\n");
    // The mod's file stands in the place of the base file with the same name: "modded" comes ahead
    // of "kept", and "gone" disappears with the file that defined it.
    EXPECT_EQ(rows(load_idea_group_list(t.open(true), {})), (std::vector<std::string>{"modded/MIL", "kept/DIP"}));
}

TEST(load_idea_group_list, names_come_from_localisation_or_the_humanised_key) {
    GameTree t;
    t.write("game/common/ideas/00.txt", "trade_ideas = { category = DIP }\nempty_name = { category = ADM }\n");
    // An empty localised text counts as a name and stays empty. Only a key without an entry is
    // humanised, as trade_ideas becomes "Trade Ideas".
    const std::vector<IdeaGroupListEntry> groups =
        load_idea_group_list(t.open(false), {{"empty_name", ""}, {"other", "x"}});
    EXPECT_EQ(groups, (std::vector<IdeaGroupListEntry>{{"trade_ideas", "Trade Ideas", "DIP"},
                                                       {"empty_name", "", "ADM"}}));
    EXPECT_EQ(Json(groups[0]).dump(), R"({"key":"trade_ideas","name":"Trade Ideas","category":"DIP"})");
}

TEST(load_idea_group_list, keeps_the_first_groups_until_all_caches_are_cleared_but_names_them_afresh) {
    GameTree t;
    t.write("game/common/ideas/00.txt", "trade_ideas = { category = DIP }\n");
    // One context serves all three calls, so the differences between their results come from the
    // rewritten file, the localisation passed in and the clearing of the caches.
    const gamefiles::GameContext context = t.open(false);
    EXPECT_EQ(load_idea_group_list(context, {}),
              (std::vector<IdeaGroupListEntry>{{"trade_ideas", "Trade Ideas", "DIP"}}));

    // The second call still answers DIP and has no new_ideas, so it did not take in this text. Its
    // name does change to "Trade", so names must not be stored along with the kept groups.
    t.write("game/common/ideas/00.txt", "trade_ideas = { category = MIL }\nnew_ideas = { category = ADM }\n");
    EXPECT_EQ(load_idea_group_list(context, {{"trade_ideas", "Trade"}}),
              (std::vector<IdeaGroupListEntry>{{"trade_ideas", "Trade", "DIP"}}));

    // After this the files are read again, which brings in the changed category and the added
    // group.
    gamefiles::clear_all_caches();
    EXPECT_EQ(load_idea_group_list(context, {}),
              (std::vector<IdeaGroupListEntry>{{"trade_ideas", "Trade Ideas", "MIL"}, {"new_ideas", "New Ideas", "ADM"}}));
}

TEST(load_idea_group_list, no_ideas_folder_gives_an_empty_list) {
    GameTree t;
    EXPECT_TRUE(load_idea_group_list(t.open(true), {}).empty());
}

}  // namespace
}  // namespace rk::gamedata
