// Tests of the national idea sets: which set a tag gets, and how the chosen
// set's traditions, ideas and ambition read.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "gamedata/src/national_ideas.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::gamedata {
namespace {

using gamefiles::LocMap;

// Idea files of the installation, by file name.
using IdeaFiles = std::map<std::string, std::string>;

// One choice of set: the files present, the tag asked for and the set that should be found.
struct SelectionCase {
    const char* behaviour;
    IdeaFiles files;
    const char* tag;
    // "{set name} in {file}", or null when no set is found.
    const char* expected;
};

class SelectionTable : public ::testing::TestWithParam<SelectionCase> {};

// A set whose name belongs to the tag is looked for across the files first; the triggers count
// when there is none.
TEST_P(SelectionTable, the_named_set_else_the_first_triggered_one) {
    const SelectionCase& c = GetParam();
    gamefiles::test::GameTree tree;
    for (const auto& [name, text] : c.files) tree.write("game/common/ideas/" + name, text);
    // The localisation is empty because the choice rests on set names and triggers, not on
    // displayed names.
    const std::optional<NationalIdeas> ideas = find_national_ideas(tree.open(false), LocMap{}, c.tag);
    // Joining name and file into one text checks both at once, and a missing result becomes "none"
    // so that it can be compared the same way.
    const std::string found = ideas ? ideas->name + " in " + ideas->source_file : "none";
    EXPECT_EQ(found, c.expected ? c.expected : "none") << c.behaviour;
}

// A set whose name holds no tag. Its tags sit inside an OR block, so finding them takes a search
// below the first level of the trigger.
constexpr const char* kScandinavian =
    "scandinavian_ideas = { trigger = { OR = { tag = SWE tag = DAN } } start = { } }\n";

// The two routes treat case differently: the set name matches the tag in either case, but a
// trigger with "dan" does not match DAN. The key may be written tag or TAG. The trigger is
// searched for the tag and not evaluated, so a tag inside NOT selects the set as well. A named set
// in b.txt beats a triggered one in a.txt, while within one route the earlier set wins.
INSTANTIATE_TEST_SUITE_P(
    find_national_ideas, SelectionTable,
    ::testing::Values(
        SelectionCase{"a lower-case set name for an upper-case tag", {{"a.txt", "swe_ideas = { }"}}, "SWE",
                      "swe_ideas in common/ideas/a.txt"},
        SelectionCase{"an upper-case set name for a lower-case tag", {{"a.txt", "SWE_ideas = { }"}}, "swe",
                      "SWE_ideas in common/ideas/a.txt"},
        SelectionCase{"a shared set by its trigger", {{"a.txt", kScandinavian}}, "DAN",
                      "scandinavian_ideas in common/ideas/a.txt"},
        SelectionCase{"a named set in a later file wins over the trigger",
                      {{"a.txt", kScandinavian}, {"b.txt", "DAN_ideas = { }"}}, "DAN",
                      "DAN_ideas in common/ideas/b.txt"},
        SelectionCase{"the tag only inside NOT still selects",
                      {{"a.txt", "x_ideas = { trigger = { NOT = { TAG = DAN } } }"}}, "DAN",
                      "x_ideas in common/ideas/a.txt"},
        SelectionCase{"the trigger compares the tag exactly",
                      {{"a.txt", "x_ideas = { trigger = { tag = dan } }"}}, "DAN", nullptr},
        SelectionCase{"only the first triggered set counts",
                      {{"a.txt", "x_ideas = { trigger = { tag = DAN } }\ny_ideas = { trigger = { tag = DAN } }"}},
                      "DAN", "x_ideas in common/ideas/a.txt"},
        SelectionCase{"of two sets of one name the first file's",
                      {{"a.txt", "SWE_ideas = { }"}, {"b.txt", "SWE_ideas = { }"}}, "SWE",
                      "SWE_ideas in common/ideas/a.txt"},
        SelectionCase{"an upper-case .TXT is read", {{"A.TXT", "SWE_ideas = { }"}}, "SWE",
                      "SWE_ideas in common/ideas/A.TXT"},
        SelectionCase{"another extension is not", {{"a.txt.bak", "SWE_ideas = { }"}}, "SWE", nullptr},
        SelectionCase{"a text set is not a set", {{"a.txt", "SWE_ideas = x"}}, "SWE", nullptr},
        SelectionCase{"no set at all", {{"a.txt", "x_ideas = { }"}}, "SWE", nullptr}));

TEST(find_national_ideas, the_set_reads_with_names_and_effects) {
    gamefiles::test::GameTree tree;
    // The text mixes ideas with settings. Both great_navy and carolean become ideas in this order,
    // while "important" is passed over although it holds a block like an idea does. The entry x in
    // start has a block for a value and so is no effect.
    tree.write("game/common/ideas/00_country_ideas.txt",
               "SWE_ideas = {\n"
               "\tstart = { army_tradition = 1 x = { } }\n"
               "\tbonus = { discipline = 0.05 }\n"
               "\ttrigger = { tag = SWE }\n"
               "\tfree = yes\n"
               "\tcategory = ADM\n"
               "\tgreat_navy = { navy_size = 0.1 heavy_ship_power = 0.1 }\n"
               "\tcarolean = { shock_damage = 0.1 }\n"
               "\timportant = { x = 1 }\n"
               "}\n");
    // The gaps are deliberate test inputs: great_navy has a description but no name, so its key is
    // humanised, and carolean_desc is an empty text, which is kept as it is.
    const LocMap loc{{"SWE_ideas", "Swedish Ideas"}, {"carolean", "Caroleans"}, {"carolean_desc", ""},
                     {"great_navy_desc", "Ships."}};
    const std::optional<NationalIdeas> ideas = find_national_ideas(tree.open(false), loc, "SWE");
    // Ends the test when no set is found, since the next statement reads through the optional.
    ASSERT_TRUE(ideas);
    // No localisation is given for the traditions and the ambition, so their names read as the set
    // name with Start or Bonus after it, humanised. Effect values stay text, as in "0.05".
    EXPECT_EQ(Json(*ideas).dump(),
              R"({"name":"SWE_ideas","localized_name":"Swedish Ideas","traditions_name":"SWE Ideas Start",)"
              R"("ambition_name":"SWE Ideas Bonus","source_file":"common/ideas/00_country_ideas.txt",)"
              R"("traditions":[{"key":"army_tradition","value":"1"}],)"
              R"("ideas":[{"name":"great_navy","localized_name":"Great Navy","localized_desc":"Ships.",)"
              R"("effects":[{"key":"navy_size","value":"0.1"},{"key":"heavy_ship_power","value":"0.1"}]},)"
              R"({"name":"carolean","localized_name":"Caroleans","localized_desc":"",)"
              R"("effects":[{"key":"shock_damage","value":"0.1"}]}],)"
              R"("ambition":[{"key":"discipline","value":"0.05"}]})");
}

struct SettingsCase {
    const char* behaviour;
    const char* set;
    // The number of effects expected from start; the field below is the same for bonus.
    std::size_t traditions;
    std::size_t ambition;
};

class SettingsTable : public ::testing::TestWithParam<SettingsCase> {};

// A missing or unusable block leaves its list empty but does not make the whole set unfound, hence
// the assertion on the result before the two sizes.
TEST_P(SettingsTable, traditions_and_ambition_need_a_first_block) {
    const SettingsCase& c = GetParam();
    gamefiles::test::GameTree tree;
    tree.write("game/common/ideas/a.txt", c.set);
    const std::optional<NationalIdeas> ideas = find_national_ideas(tree.open(false), LocMap{}, "SWE");
    ASSERT_TRUE(ideas) << c.behaviour;
    EXPECT_EQ(ideas->traditions.size(), c.traditions) << c.behaviour;
    EXPECT_EQ(ideas->ambition.size(), c.ambition) << c.behaviour;
}

// The first entry with the name decides, even when it is no block: after "start = x" the later
// "start = { a = 1 }" is not consulted and the count stays 0. One side failing does not affect the
// other, as the first case shows with 0 traditions and 1 ambition effect.
INSTANTIATE_TEST_SUITE_P(
    find_national_ideas, SettingsTable,
    ::testing::Values(SettingsCase{"start is a text", "SWE_ideas = { start = x bonus = { a = 1 } }", 0, 1},
                      SettingsCase{"no bonus", "SWE_ideas = { start = { a = 1 b = 2 } }", 2, 0},
                      SettingsCase{"a later block is not read", "SWE_ideas = { start = x start = { a = 1 } }", 0,
                                   0}));

TEST(is_idea_key, the_settings_are_not_ideas) {
    // These six keys configure a set. If one of them passed as an idea, a block under it would be
    // listed among the ideas.
    for (const char* key : {"free", "start", "bonus", "trigger", "category", "important"})
        EXPECT_FALSE(is_idea_key(key)) << key;
    // The comparison is exact: another letter case or a longer word makes the key an ordinary idea
    // key.
    for (const char* key : {"Free", "great_navy", "starts"}) EXPECT_TRUE(is_idea_key(key)) << key;
}

}  // namespace
}  // namespace rk::gamedata
