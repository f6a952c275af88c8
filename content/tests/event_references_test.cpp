// Where an event is fired from, the next free number of a namespace, and the
// evaluation of an event's trigger, on small trees the tests write.
#include <gtest/gtest.h>

#include <string>

#include "content/src/event_references.hpp"
#include "content/tests/content_rows.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::content {
namespace {

using gamefiles::test::GameTree;
using gamefiles::test::InstallTree;
using gamefiles::test::TreeFiles;

// The name becomes the suffix of the test through the lambda at the end of the table, so it must
// be unique there and consist of letters, digits and underscores.
struct EventReferenceCase {
    const char* name;
    TreeFiles files;  // of the installation
    const char* id;
    const char* answer;  // the references as compact JSON
};

class FindEventReferences : public ::testing::TestWithParam<EventReferenceCase> {};

// Only the base installation is opened, so the origin in these answers is base throughout. The
// answer is compared as dumped text, which makes the order of the references, and of the keys
// inside each one, part of the check.
TEST_P(FindEventReferences, lists_calls_then_hooks) {
    const InstallTree tree(GetParam().files);
    const Json answer = find_event_references_in_files(tree.open(false), GetParam().id);
    EXPECT_EQ(answer.dump(), GetParam().answer);
}

// A country_event or province_event block with the wanted id is a call unless it has a title or
// option of its own. The search also enters definitions, so the option of ev.2 yields a call of
// ev.1. Only the first id is read: in id = { a } id = ev.1 it is a block, and the second is not
// tried. Repeated calls are each reported, an outer one before those nested in it. A hook instead
// gives one reference per list, however often the list names the event, and events comes before
// random_events even when written after it.
INSTANTIATE_TEST_SUITE_P(event_references, FindEventReferences, ::testing::Values(
    EventReferenceCase{"option_call_not_the_definition",
                  {{"events/a.txt", "country_event = { id = ev.1 title = t option = { name = o } }\n"
                                    "country_event = { id = ev.2 title = t option = { country_event = { id = ev.1 } } }\n"}},
                  "ev.1", R"([{"file":"events/a.txt","kind":"country","origin":"base","location":"events"}])"},
    EventReferenceCase{"province_call_in_a_decision",
                  {{"decisions/d.txt", "country_decisions = { dec = { effect = { province_event = { id = ev.1 } } } }\n"}},
                  "ev.1", R"([{"file":"decisions/d.txt","kind":"province","origin":"base","location":"decisions"}])"},
    EventReferenceCase{"call_in_a_mission",
                  {{"missions/m.txt", "s = { m = { effect = { country_event = { id = ev.1 days = 3 } } } }\n"}},
                  "ev.1", R"([{"file":"missions/m.txt","kind":"country","origin":"base","location":"missions"}])"},
    EventReferenceCase{"definition_without_title_or_option_is_a_call",
                  {{"events/a.txt", "country_event = { id = ev.1 hidden = yes immediate = { add_prestige = 1 } }\n"}},
                  "ev.1", R"([{"file":"events/a.txt","kind":"country","origin":"base","location":"events"}])"},
    EventReferenceCase{"title_or_option_of_any_value_makes_a_definition",
                  {{"events/a.txt", "country_event = { id = ev.1 title = { x } }\n"
                                    "province_event = { id = ev.1 option = yes }\n"}},
                  "ev.1", "[]"},
    EventReferenceCase{"id_block_is_no_call",
                  {{"events/a.txt", "x = { country_event = { id = { ev.1 } } }\n"
                                    "y = { country_event = { id = { a } id = ev.1 } }\n"}},
                  "ev.1", "[]"},
    EventReferenceCase{"only_the_first_id_is_read",
                  {{"events/a.txt", "x = { country_event = { id = ev.2 id = ev.1 } }\n"}}, "ev.1", "[]"},
    EventReferenceCase{"empty_call_block_is_nothing",
                  {{"events/a.txt", "x = { country_event = { } province_event = { id = ev.1 } }\n"}},
                  "ev.1", R"([{"file":"events/a.txt","kind":"province","origin":"base","location":"events"}])"},
    EventReferenceCase{"the_same_call_twice",
                  {{"events/a.txt", "x = { country_event = { id = ev.1 } country_event = { id = ev.1 } }\n"}},
                  "ev.1", R"([{"file":"events/a.txt","kind":"country","origin":"base","location":"events"},)"
                          R"({"file":"events/a.txt","kind":"country","origin":"base","location":"events"}])"},
    EventReferenceCase{"nested_call_after_the_outer_one",
                  {{"events/a.txt", "x = { country_event = { id = ev.1 after = { province_event = { id = ev.1 } } } "
                                    "{ country_event = { id = ev.1 } } }\n"}},
                  "ev.1", R"([{"file":"events/a.txt","kind":"country","origin":"base","location":"events"},)"
                          R"({"file":"events/a.txt","kind":"province","origin":"base","location":"events"},)"
                          R"({"file":"events/a.txt","kind":"country","origin":"base","location":"events"}])"},
    EventReferenceCase{"exact_id_only",
                  {{"events/a.txt", "x = { country_event = { id = EV.1 } country_event = { id = \" ev.1\" } "
                                    "Country_Event = { id = ev.1 } }\n"}},
                  "ev.1", "[]"},
    EventReferenceCase{"other_folders_and_subfolders_are_not_searched",
                  {{"common/scripted_effects/e.txt", "fx = { country_event = { id = ev.1 } }\n"},
                   {"history/countries/SWE.txt", "1444.1.1 = { country_event = { id = ev.1 } }\n"},
                   {"events/sub/a.txt", "x = { country_event = { id = ev.1 } }\n"},
                   {"decisions/sub/a.txt", "x = { country_event = { id = ev.1 } }\n"},
                   {"events/a.txt.bak", "x = { country_event = { id = ev.1 } }\n"}},
                  "ev.1", "[]"},
    EventReferenceCase{"hook_listing_twice_gives_one",
                  {{"common/on_actions/h.txt", "on_startup = { events = { ev.1 ev.2 ev.1 } }\n"}},
                  "ev.1", R"([{"file":"common/on_actions/h.txt","kind":"","origin":"base","location":"on_actions",)"
                          R"("hook":"on_startup","via":"events"}])"},
    EventReferenceCase{"hook_listing_in_both_lists",
                  {{"common/on_actions/h.txt", "on_startup = { random_events = { 10 = ev.1 5 = ev.1 } "
                                               "events = { ev.1 } }\n"}},
                  "ev.1", R"([{"file":"common/on_actions/h.txt","kind":"","origin":"base","location":"on_actions",)"
                          R"("hook":"on_startup","via":"events"},)"
                          R"({"file":"common/on_actions/h.txt","kind":"","origin":"base","location":"on_actions",)"
                          R"("hook":"on_startup","via":"random_events"}])"},
    EventReferenceCase{"hook_weight_is_no_id",
                  {{"common/on_actions/h.txt", "on_startup = { random_events = { ev.1 = 10 } events = { a = ev.1 } }\n"}},
                  "ev.1", "[]"},
    EventReferenceCase{"folders_in_order_then_hooks",
                  {{"common/on_actions/a.txt", "on_x = { events = { ev.1 } }\n"},
                   {"missions/a.txt", "s = { m = { effect = { country_event = { id = ev.1 } } } }\n"},
                   {"decisions/b.txt", "d = { effect = { country_event = { id = ev.1 } } }\n"},
                   {"events/b.txt", "x = { province_event = { id = ev.1 } }\n"},
                   {"events/a.txt", "x = { country_event = { id = ev.1 } }\n"}},
                  "ev.1", R"([{"file":"events/a.txt","kind":"country","origin":"base","location":"events"},)"
                          R"({"file":"events/b.txt","kind":"province","origin":"base","location":"events"},)"
                          R"({"file":"decisions/b.txt","kind":"country","origin":"base","location":"decisions"},)"
                          R"({"file":"missions/a.txt","kind":"country","origin":"base","location":"missions"},)"
                          R"({"file":"common/on_actions/a.txt","kind":"","origin":"base","location":"on_actions",)"
                          R"("hook":"on_x","via":"events"}])"},
    EventReferenceCase{"nobody_fires_it",
                  {{"events/a.txt", "x = { country_event = { id = ev.2 } }\n"}}, "ev.1", "[]"}),
    [](const auto& info) { return std::string(info.param.name); });

// The file b.txt exists in both layers, and the mod's copy replaces the base copy as a whole: its
// province call is found, the country call beneath it is not. The file a.txt has no counterpart in
// the mod and keeps the origin base, so one answer can mix both origins.
TEST(event_references, origin_follows_the_mod_layer) {
    GameTree tree;
    tree.write("game/events/a.txt", "x = { country_event = { id = ev.1 } }\n");
    tree.write("game/events/b.txt", "x = { country_event = { id = ev.1 } }\n");
    tree.write("mod/events/b.txt", "x = { province_event = { id = ev.1 } }\n");
    tree.write("mod/common/on_actions/h.txt", "on_startup = { events = { ev.1 } }\n");
    const Json answer = find_event_references_in_files(tree.open(true), "ev.1");
    EXPECT_EQ(answer.dump(),
              R"([{"file":"events/a.txt","kind":"country","origin":"base","location":"events"},)"
              R"({"file":"events/b.txt","kind":"province","origin":"mod","location":"events"},)"
              R"({"file":"common/on_actions/h.txt","kind":"","origin":"mod","location":"on_actions",)"
              R"("hook":"on_startup","via":"events"}])");
}

// A recursive walk would run out of stack long before this depth.
TEST(event_references, deep_nesting_is_walked_without_the_thread_stack) {
    constexpr int kDepth = 400000;
    std::string text;
    // Each level adds eight characters, six to open and two to close, which makes 3200000 for the
    // whole depth. The two event blocks and their line breaks take 61 of the extra 64, so the
    // string does not have to grow while it is built.
    text.reserve(kDepth * 8 + 64);
    for (int i = 0; i < kDepth; ++i) text += "a = { ";
    text += "country_event = { id = ev.1 }";
    for (int i = 0; i < kDepth; ++i) text += " }";
    text += "\nprovince_event = { id = ev.1 }\n";
    // The parser has to bear the same depth, and so does the release of the entries when the test
    // ends.
    const gamefiles::ScriptEntries entries = gamefiles::parse_script(text);
    std::vector<std::string> kinds;
    find_event_calls(entries, "ev.1", kinds);
    // The country call sits at the very bottom and still comes first, because it precedes the
    // province call in the text. A walk level by level would meet the province call first, so this
    // also fixes the order as depth first.
    EXPECT_EQ(kinds, (std::vector<std::string>{"country", "province"}));
}

struct NextEventIdCase {
    const char* name;
    TreeFiles files;
    const char* event_namespace;
    const char* answer;  // the number, or "ERROR " and the error
};

// Folds both outcomes into one string, so that a table row can expect a number or an error in the
// same field. The value is read only when the result holds one.
std::string next_id_of(const GameTree& tree, bool with_mod, const char* event_namespace) {
    Result<std::uint64_t> answer = next_event_id(tree.open(with_mod), {}, event_namespace);
    return answer ? std::to_string(*answer) : "ERROR " + answer.error();
}

class NextEventId : public ::testing::TestWithParam<NextEventIdCase> {};

TEST_P(NextEventId, is_one_above_the_highest) {
    const InstallTree tree(GetParam().files);
    EXPECT_EQ(next_id_of(tree, false, GetParam().event_namespace), GetParam().answer);
}

// The highest number decides and gaps are not filled: t.1, t.5 and t.3 give 6 though 2 and 4 are
// free. An id splits at its last dot, so a.b.3 is number 3 of a.b and gives 4 there, while a sees
// only a.1 and gives 2. An ending that is no number is passed over. 18446744073709551615 is the
// largest unsigned 64-bit value; adding one would wrap to 0, so once it is taken the answer is an
// error, even with t.2 leaving lower numbers open.
INSTANTIATE_TEST_SUITE_P(event_references, NextEventId, ::testing::Values(
    NextEventIdCase{"highest_not_last", {{"events/a.txt", "country_event = { id = t.1 }\ncountry_event = { id = t.5 }\n"
                                                     "province_event = { id = t.3 }\n"}}, "t", "6"},
    NextEventIdCase{"none", {{"events/a.txt", "country_event = { id = u.1 }\n"}}, "t", "1"},
    NextEventIdCase{"no_folder", {}, "t", "1"},
    NextEventIdCase{"unnumbered_ids_do_not_count", {{"events/a.txt", "country_event = { id = t.x }\n"
                                                                "country_event = { id = t. }\n"}}, "t", "1"},
    NextEventIdCase{"two_dots_count_for_the_longer_namespace",
               {{"events/a.txt", "country_event = { id = a.b.3 }\ncountry_event = { id = a.1 }\n"}}, "a.b", "4"},
    NextEventIdCase{"two_dots_do_not_count_for_the_first_part",
               {{"events/a.txt", "country_event = { id = a.b.3 }\ncountry_event = { id = a.1 }\n"}}, "a", "2"},
    NextEventIdCase{"an_id_without_a_dot_is_its_own_namespace", {{"events/a.txt", "country_event = { id = 7 }\n"}},
               "", "1"},
    NextEventIdCase{"namespaces_compare_exactly", {{"events/a.txt", "country_event = { id = T.4 }\n"}}, "t", "1"},
    NextEventIdCase{"largest_number_below_the_top", {{"events/a.txt", "country_event = { id = t.18446744073709551614 }\n"}},
               "t", "18446744073709551615"},
    NextEventIdCase{"largest_number_taken", {{"events/a.txt", "country_event = { id = t.18446744073709551615 }\n"
                                                         "country_event = { id = t.2 }\n"}},
               "t", "ERROR No free event number in namespace t"}),
    [](const auto& info) { return std::string(info.param.name); });

// The two files share a relative path, so with the mod on only t.2 is seen and the answer is 3.
// Taking the highest over both copies would give 10, which is right only with the mod off.
TEST(event_references, next_id_skips_a_shadowed_base_file) {
    GameTree tree;
    tree.write("game/events/a.txt", "country_event = { id = t.9 }\n");
    tree.write("mod/events/a.txt", "country_event = { id = t.2 }\n");
    EXPECT_EQ(next_id_of(tree, true, "t"), "3");
    EXPECT_EQ(next_id_of(tree, false, "t"), "10");
}

// Each country owns a province, because one without land would be left out of the verdicts. The
// event file holds two country_event blocks, so a path has to tell them apart. The key odd_key
// cannot be decided by the evaluation and shares its block with a tag test that can.
const TreeFiles kEventEvalTree = {
    {"common/country_tags/00_countries.txt", "SWE = countries/Sweden.txt\nDAN = countries/Denmark.txt\n"},
    {"map/definition.csv", "province;red;green;blue;x;x\n1;1;0;0;A;x\n2;2;0;0;B;x\n"},
    {"history/provinces/1 - A.txt", "owner = SWE\n"},
    {"history/provinces/2 - B.txt", "owner = DAN\n"},
    {"events/e.txt", "country_event = { id = e.1 title = t trigger = { tag = SWE odd_key = yes } option = { } }\n"
                     "country_event = { id = e.2 title = t trigger = { tag = DAN } option = { } }\n"},
};

struct EventEvalCase {
    const char* name;
    Json args;  // besides installPath
    const char* answer;
};

class EvaluateEventCommand : public ::testing::TestWithParam<EventEvalCase> {};

TEST_P(EvaluateEventCommand, answers_verdicts_or_the_error) {
    const InstallTree tree(kEventEvalTree);
    // The case is const, so the path goes into a copy of its arguments. It cannot stand in the
    // table, since the folder is known only once the tree has been written.
    Json args = GetParam().args;
    args["installPath"] = tree.path("game");
    EXPECT_EQ(test::call("evaluate_event", args), GetParam().answer);
}

// Blocks of one key are counted from zero, so country_event#1 is the second, whose tag = DAN gives
// DAN yes and SWE no. In the first block the failed tag settles DAN as no whatever odd_key is,
// while SWE passes the tag and is left at unknown. A path that leads to no block acts like a
// missing trigger and holds for both. The file is looked up even for an empty path, so a missing
// one is still an error. The last path would reach the real file by way of the parent folder, but
// counts as not found.
INSTANTIATE_TEST_SUITE_P(event_references, EvaluateEventCommand, ::testing::Values(
    EventEvalCase{"trigger", {{"file", "events/e.txt"}, {"triggerPath", {"country_event#1", "trigger"}}},
             R"({"verdicts":[{"tag":"DAN","verdict":"yes"},{"tag":"SWE","verdict":"no"}],"unevaluated":[]})"},
    EventEvalCase{"undecided_key", {{"date", "1444.11.11"}, {"file", "events/e.txt"},
                               {"triggerPath", {"country_event", "trigger"}}},
             R"({"verdicts":[{"tag":"DAN","verdict":"no"},{"tag":"SWE","verdict":"unknown"}],)"
             R"("unevaluated":["odd_key"]})"},
    // An empty path is no trigger, not the file's top level.
    EventEvalCase{"empty_path", {{"file", "events/e.txt"}, {"triggerPath", Json::array()}},
             R"({"verdicts":[{"tag":"DAN","verdict":"yes"},{"tag":"SWE","verdict":"yes"}],"unevaluated":[]})"},
    EventEvalCase{"path_to_no_block", {{"file", "events/e.txt"}, {"triggerPath", {"country_event#5", "trigger"}}},
             R"({"verdicts":[{"tag":"DAN","verdict":"yes"},{"tag":"SWE","verdict":"yes"}],"unevaluated":[]})"},
    EventEvalCase{"bad_date", {{"date", "1444.11"}, {"file", "events/e.txt"}, {"triggerPath", Json::array()}},
             "ERROR Invalid date: 1444.11"},
    EventEvalCase{"missing_file", {{"file", "events/none.txt"}, {"triggerPath", {"country_event", "trigger"}}},
             "ERROR File not found: events/none.txt"},
    EventEvalCase{"missing_file_empty_path", {{"file", "events/none.txt"}, {"triggerPath", Json::array()}},
             "ERROR File not found: events/none.txt"},
    EventEvalCase{"outside_the_roots", {{"file", "../game/events/e.txt"}, {"triggerPath", Json::array()}},
             "ERROR File not found: ../game/events/e.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(event_references, commands_pass_the_context_error_on) {
    const GameTree tree;
    const std::string missing = tree.path("nowhere");
    for (const char* name : {"get_events", "find_event_references", "next_event_id", "evaluate_event",
                             "get_on_actions"}) {
        // One object carries the arguments for all five commands, so a missing argument cannot be
        // what causes the error. Each command has to put up with keys it does not use.
        const Json args = {{"installPath", missing}, {"id", "a.1"}, {"namespace", "a"}, {"file", "events/e.txt"},
                           {"triggerPath", Json::array()}};
        // The installation has to be checked before the file: evaluate_event is also given a file
        // that does not exist here, and must not answer with File not found. The streamed name
        // tells which command of the loop failed.
        EXPECT_EQ(test::call(name, args), "ERROR Base game not found: " + missing) << name;
    }
}

TEST(event_references, commands_answer_through_their_rows) {
    // The id t.4 appears twice, once in a definition with title and option and once in a call
    // inside x, so the commands have something to tell apart.
    const InstallTree tree(TreeFiles{{"events/e.txt", "country_event = { id = t.4 title = t option = { } }\n"
                                             "x = { province_event = { id = t.4 } }\n"}});
    const std::string install = tree.path("game");
    EXPECT_EQ(test::call("next_event_id", {{"installPath", install}, {"namespace", "t"}}), "5");
    // The single reference is the province call; the country_event block is the definition and is
    // left out.
    EXPECT_EQ(test::call("find_event_references", {{"installPath", install}, {"id", "t.4"}}),
              R"([{"file":"events/e.txt","kind":"province","origin":"base","location":"events"}])");
    // Only the start of the row is compared, so its later keys can change without touching this
    // test.
    EXPECT_TRUE(test::call("get_events", {{"installPath", install}}).starts_with(R"([{"id":"t.4","namespace":"t",)"));
}

}  // namespace
}  // namespace rk::content
