// The hook reader on small trees (lists, counts, paths counted the way the
// edit model resolves them, the files that are read) and the text of a new
// hook.
#include <gtest/gtest.h>

#include <string>

#include "content/src/on_actions.hpp"
#include "edits/src/span_parser.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::content {
namespace {

using gamefiles::test::GameTree;
using gamefiles::test::InstallTree;

// One field of every hook of "common/on_actions/h.txt", as a JSON array.
std::string hook_field(std::string_view text, const char* field) {
    // The path has to lie in the folder that read_on_actions walks, or the result would be an
    // empty array.
    const InstallTree tree({{"common/on_actions/h.txt", std::string(text)}});
    Json all = Json::array();
    // One element is added per listed hook, so the length of the array also tells how many hooks
    // were found.
    for (const OnActionHook& hook : read_on_actions(tree.open(false))) all.push_back(Json(hook)[field]);
    return all.dump();
}

TEST(on_actions, a_hook_reads_whole_with_keys_in_order) {
    const InstallTree tree(gamefiles::test::TreeFiles{{"common/on_actions/h.txt",
                             "on_startup = { events = { ev.1 ev.2 } random_events = { 100 = ev.3 } add_prestige = 1 }\n"}});
    // The whole list is turned into JSON at once, giving an array with one object per hook.
    const Json hooks = read_on_actions(tree.open(false));
    // The weight stays the text "100" and does not become a number. effectCount is 1 for
    // add_prestige; the two event lists are not effects. The text comparison makes the order of
    // the keys part of the check.
    EXPECT_EQ(hooks.dump(),
              R"([{"hook":"on_startup","file":"common/on_actions/h.txt","origin":"base","path":["on_startup"],)"
              R"("eventsPath":["on_startup","events"],"randomEventsPath":["on_startup","random_events"],)"
              R"("events":["ev.1","ev.2"],"randomEvents":[{"weight":"100","id":"ev.3"}],"hasEvents":true,)"
              R"("hasRandomEvents":true,"effectCount":1}])");
}

// One row: a file's text and what one field of its hooks must be. The name becomes part of the
// test's name, so it must be unique and made of letters, digits and underscores.
struct HookFieldCase {
    const char* name;
    const char* text;   // of common/on_actions/h.txt
    const char* field;  // a key of the hook's JSON
    const char* value;  // that field of every listed hook, as a JSON array
};

class HookFields : public ::testing::TestWithParam<HookFieldCase> {};

TEST_P(HookFields, read_as_written) {
    EXPECT_EQ(hook_field(GetParam().text, GetParam().field), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(on_actions, HookFields, ::testing::Values(
    HookFieldCase{"scalar_between_twins_is_not_counted", "on_startup = { }\non_startup = x\non_startup = { }\n",
                  "path", R"([["on_startup"],["on_startup#1"]])"},
    HookFieldCase{"keyless_entries_are_no_hooks", "{ events = { a } }\nx\non_a = { }\n", "hook", R"(["on_a"])"},
    HookFieldCase{"spellings_are_counted_together", "on_startup = { }\nOn_Startup = { }\non_other = { }\n", "path",
                  R"([["on_startup"],["On_Startup#1"],["on_other"]])"},
    HookFieldCase{"scalar_events_is_no_list", "on_a = { events = ev.1 add_prestige = 1 }\n", "events", "[[]]"},
    HookFieldCase{"scalar_events_has_none", "on_a = { events = ev.1 }\n", "hasEvents", "[false]"},
    HookFieldCase{"scalar_events_is_no_effect", "on_a = { events = ev.1 add_prestige = 1 }\n", "effectCount", "[1]"},
    HookFieldCase{"only_the_first_events_block", "on_a = { events = { ev.1 } events = { ev.2 } }\n", "events",
                  R"([["ev.1"]])"},
    HookFieldCase{"no_events_block_counts_as_effect", "on_a = { events = { ev.1 } events = { ev.2 } "
                  "random_events = { } }\n", "effectCount", "[0]"},
    HookFieldCase{"first_events_scalar_hides_a_block", "on_a = { events = x events = { ev.2 } }\n", "hasEvents",
                  "[false]"},
    HookFieldCase{"events_bare_values_only", "on_a = { events = { ev.1 { ev.9 } k = ev.8 \"ev 2\" } }\n", "events",
                  R"([["ev.1","ev 2"]])"},
    HookFieldCase{"random_events_keyed_scalars_only", "on_a = { random_events = { 100 = ev.1 50 = 0 ev.9 "
                  "7 = { ev.8 } } }\n", "randomEvents",
                  R"([[{"weight":"100","id":"ev.1"},{"weight":"50","id":"0"}]])"},
    HookFieldCase{"random_events_scalar_has_none", "on_a = { random_events = 5 }\n", "hasRandomEvents", "[false]"},
    HookFieldCase{"effects_count_keyed_and_bare", "on_a = { events = { ev.1 } add_prestige = 1 lone }\n",
                  "effectCount", "[2]"},
    HookFieldCase{"effects_count_blocks", "on_a = { if = { limit = { tag = SWE } } else = { } }\n", "effectCount",
                  "[2]"},
    HookFieldCase{"list_paths_given_without_the_lists", "on_a = { add_prestige = 1 }\n", "randomEventsPath",
                  R"([["on_a","random_events"]])"},
    HookFieldCase{"list_path_reaches_past_other_spellings", "on_a = { Events = { ev.0 } events = { ev.1 } }\n",
                  "eventsPath", R"([["on_a","events#1"]])"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(on_actions, every_listed_path_reaches_its_block) {
    // Each events list holds a different letter, so the block that a path reaches can be told from
    // its content. The second hook also has upper-case twins holding x in front of both of its
    // lists.
    const std::string text =
        "on_startup = { events = { a } }\n"
        "ON_STARTUP = { EVENTS = { x } events = { b } RANDOM_EVENTS = { 1 = x } random_events = { 1 = b } }\n"
        "on_startup = x\n"
        "On_Startup = { events = { c } }\n";
    const InstallTree tree(gamefiles::test::TreeFiles{{"common/on_actions/h.txt", text}});
    const std::vector<OnActionHook> hooks = read_on_actions(tree.open(false));
    // The scalar on_startup is no hook and takes no number, so the blocks are on_startup,
    // ON_STARTUP#1 and On_Startup#2.
    ASSERT_EQ(hooks.size(), 3u);
    // Gives the block's text with its braces, or "(none)" when the path resolves to nothing, so
    // that a failure stays readable.
    auto reached = [&](const std::vector<std::string>& path) -> std::string {
        auto span = edits::locate_block(text, path);
        return span ? std::string(edits::span_text(text, *span)) : "(none)";
    };
    for (const OnActionHook& hook : hooks) {
        // Ends the test before events[0] is read from an empty list.
        ASSERT_EQ(hook.events.size(), 1u);
        // Rebuilds the block from the event that was read and compares it with the block the path
        // reaches, so the content and the path must come from the same place.
        EXPECT_EQ(reached(hook.events_path), "{ " + hook.events[0] + " }");
    }
    // The twin RANDOM_EVENTS holds "1 = x", so the path has to count past it.
    EXPECT_EQ(reached(hooks[1].random_events_path), "{ 1 = b }");
}

TEST(on_actions, reads_txt_files_of_any_case_mod_over_base) {
    GameTree tree;
    tree.write("game/common/on_actions/a.TXT", "on_a = { }\n");
    tree.write("game/common/on_actions/b.txt", "on_b = { }\n");
    tree.write("game/common/on_actions/c.txt.bak", "on_c = { }\n");
    tree.write("game/common/on_actions/d.md", "on_d = { }\n");
    // Replaces the base b.txt and adds an on_a, which a.TXT also has. Numbering starts anew in
    // each file, so its path is plain on_a and not on_a#1.
    tree.write("mod/common/on_actions/b.txt", "on_b = { }\non_a = { }\n");
    // Opens the same tree with or without the mod layer, so the two listings below differ by that
    // choice alone.
    auto listed = [&](bool with_mod) {
        std::string out;
        for (const OnActionHook& hook : read_on_actions(tree.open(with_mod))) {
            out += hook.file + " " + hook.hook + " " + hook.path[0] + " " +
                   std::string(gamefiles::origin_text(hook.origin)) + "; ";
        }
        return out;
    };
    // Hooks of one name from two files stay separate entries, as both on_a show, and a.TXT is read
    // despite its upper-case ending.
    EXPECT_EQ(listed(true), "common/on_actions/a.TXT on_a on_a base; common/on_actions/b.txt on_b on_b mod; "
                            "common/on_actions/b.txt on_a on_a mod; ");
    EXPECT_EQ(listed(false), "common/on_actions/a.TXT on_a on_a base; common/on_actions/b.txt on_b on_b base; ");
}

struct ScaffoldCase {
    const char* hook;
    const char* answer;  // the statement, or "ERROR " and the error
};

// Covers both outcomes with one kind of row: a statement for a usable hook name, an error for any
// other in the table.
class ScaffoldOnAction : public ::testing::TestWithParam<ScaffoldCase> {};

TEST_P(ScaffoldOnAction, writes_an_empty_events_list) {
    Result<StatementScaffold> answer = scaffold_on_action(GetParam().hook);
    if (answer) {
        // Checked on success alone, since a refused hook has no scaffold to look into. The file is
        // the same whichever hook is asked for.
        EXPECT_EQ(answer->file, "common/on_actions/zz_rktoolkit_on_actions.txt");
    }
    // Statement and error are brought into one string. A statement here starts with the hook's
    // name, so the "ERROR " prefix keeps the two apart.
    EXPECT_EQ(answer ? answer->statement : "ERROR " + answer.error(), GetParam().answer);
}

// Shared by the rows that break the identifier rule, so a change of the message is made in one
// place.
constexpr const char* kBadHook = "ERROR Hook must be a bare identifier (letters, digits, underscore).";

// Space around the name is trimmed before the check, Unicode space included: the third row has an
// em space in front and a no-break space behind. Space inside the name is refused. The letter case
// is kept. Letters means the ASCII ones, so the accented letter in "on_d\xc3\xa9part" is refused.
// A name that is empty after trimming gets the same error as one with a wrong character.
INSTANTIATE_TEST_SUITE_P(on_actions, ScaffoldOnAction, ::testing::Values(
    ScaffoldCase{"on_startup", "on_startup = {\n\tevents = {\n\t}\n}"},
    ScaffoldCase{"  On_Pulse_2\t\n", "On_Pulse_2 = {\n\tevents = {\n\t}\n}"},
    ScaffoldCase{"\xe2\x80\x83on_x\xc2\xa0", "on_x = {\n\tevents = {\n\t}\n}"},
    ScaffoldCase{"", kBadHook},
    ScaffoldCase{"   ", kBadHook},
    ScaffoldCase{"on-startup", kBadHook},
    ScaffoldCase{"on startup", kBadHook},
    ScaffoldCase{"on.startup", kBadHook},
    ScaffoldCase{"on_d\xc3\xa9part", kBadHook},
    ScaffoldCase{"on_x = { }", kBadHook}));

TEST(ScaffoldOnAction, a_hook_too_long_for_a_word_is_refused) {
    // 255 bytes is the longest name accepted and 256 the shortest refused, so the two calls stand
    // on either side of the limit.
    EXPECT_TRUE(scaffold_on_action(std::string(255, 'h')).ok());
    Result<StatementScaffold> refused = scaffold_on_action(std::string(256, 'h'));
    ASSERT_FALSE(refused.ok());
    // The name passes the identifier rule, so this is a different error from the one above. The
    // message quotes the first 60 characters and then "...", which keeps it short however long the
    // name is.
    EXPECT_EQ(refused.error(), "Invalid hook \"" + std::string(60, 'h') +
                                   "...\": a word written into a script cannot be longer than 255 bytes");
}

}  // namespace
}  // namespace rk::content
