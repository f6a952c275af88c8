// The views' records read once per installation and mod: a second call
// answers what the first read until the caches are emptied, the localised
// records follow a localisation emptied on its own, and the lists of
// events, series and decisions answer rows, one object whole asked for by
// its file and path.
#include <gtest/gtest.h>

#include <string>

#include "content/tests/content_rows.hpp"
#include "gamefiles/src/loc_cache.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::content {
namespace {

using gamefiles::test::InstallTree;
using gamefiles::test::TreeFiles;
using test::call;

// One command with the file it reads, in two versions. `seen_before` has to be missing from the
// answer to `after`, and `seen_after` present in it, or the last two checks of the test cannot
// hold.
struct ViewCase {
    const char* command;
    const char* file;    // under game/
    const char* before;  // its text at the first call
    const char* after;   // its text written after the first call
    const char* seen_before;  // a text the answer holds before, and after until a clear
    const char* seen_after;   // a text the answer holds once the caches are emptied
};

// Holds no state of its own; it only binds the rows below to the test.
class ViewRecordsCached : public ::testing::TestWithParam<ViewCase> {};

// Runs each command three times over one tree: on the first text, after the file has changed, and
// after the caches are emptied.
TEST_P(ViewRecordsCached, until_the_caches_are_emptied) {
    const ViewCase& c = GetParam();
    const InstallTree tree(TreeFiles{{c.file, c.before}});
    const Json args = {{"installPath", tree.path("game")}};
    const std::string first = call(c.command, args);
    // Stops the case early: if the first answer lacked the record, the equality below could hold
    // between two answers that say nothing.
    ASSERT_NE(first.find(c.seen_before), std::string::npos) << first;
    tree.write(std::string("game/") + c.file, c.after);
    // The file on disk already holds the new text, so an answer equal to the first in full shows
    // that the records came from the cache.
    EXPECT_EQ(call(c.command, args), first);
    gamefiles::clear_all_caches();
    const std::string fresh = call(c.command, args);
    EXPECT_NE(fresh.find(c.seen_after), std::string::npos) << fresh;
    // The old name must be gone as well, which shows that the new records replace the cached ones
    // and do not join them.
    EXPECT_EQ(fresh.find(c.seen_before), std::string::npos) << fresh;
}

// The two texts of a row differ only in one name, for instance old.1 and new.1, so a changed
// answer can only come from that name. The closing lambda names each case after its command; gtest
// needs these names to be unique, so a second row for the same command would need another naming
// scheme.
INSTANTIATE_TEST_SUITE_P(content_cache, ViewRecordsCached, ::testing::Values(
    ViewCase{"get_events", "events/e.txt", "country_event = { id = old.1 }\n", "country_event = { id = new.1 }\n",
             "old.1", "new.1"},
    ViewCase{"get_mission_series", "missions/m.txt", "old_series = { m = { } }\n", "new_series = { m = { } }\n",
             "old_series", "new_series"},
    ViewCase{"get_decisions", "decisions/d.txt", "country_decisions = { old_decision = { } }\n",
             "country_decisions = { new_decision = { } }\n", "old_decision", "new_decision"},
    ViewCase{"get_on_actions", "common/on_actions/o.txt", "on_old = { events = { a.1 } }\n",
             "on_new = { events = { a.1 } }\n", "on_old", "on_new"},
    ViewCase{"get_scripted_definitions", "common/scripted_triggers/t.txt", "old_trigger = { always = yes }\n",
             "new_trigger = { always = yes }\n", "old_trigger", "new_trigger"},
    ViewCase{"evaluate_series_potential", "missions/m.txt", "old_series = { m = { } }\n", "new_series = { m = { } }\n",
             "old_series", "new_series"}),
    [](const auto& info) { return std::string(info.param.command); });

// The event file never changes here, so a new title can only come from the localisation being read
// again.
TEST(content_cache, localised_records_follow_a_localisation_emptied_alone) {
    const InstallTree tree(TreeFiles{{"events/e.txt", "country_event = { id = a.1 title = a.1.t }\n"},
                            {"localisation/e_l_english.yml", "l_english:\n a.1.t:0 \"Old title\"\n"}});
    const Json args = {{"installPath", tree.path("game")}};
    ASSERT_NE(call("get_events", args).find("Old title"), std::string::npos);
    tree.write("game/localisation/e_l_english.yml", "l_english:\n a.1.t:0 \"New title\"\n");
    // Empties the localisation alone. Event records that kept their localised title past this call
    // would still answer "Old title".
    gamefiles::clear_localisation_cache();  // as a write of the replace file does
    EXPECT_NE(call("get_events", args).find("New title"), std::string::npos);
}

// Contrasts the short rows of the list with the full record of one event, then checks the two ways
// a lookup can miss.
TEST(content_cache, events_list_rows_and_one_event_whole) {
    const InstallTree tree(TreeFiles{{"events/e.txt", "namespace = a\ncountry_event = { id = a.1 title = a.1.t hidden = yes\n"
                                             "  option = { name = a.1.a } }\n"
                                             "province_event = { id = a.2 is_triggered_only = yes }\n"}});
    const std::string install = tree.path("game");
    // Compares the whole text, so field order and the absence of details such as `hidden` are
    // fixed too. The tree has no localisation: a.1 has a title key without text and a.2 has no
    // title at all, and both rows show the id.
    EXPECT_EQ(call("get_events", {{"installPath", install}}),
              R"([{"id":"a.1","namespace":"a","number":1,"title":"a.1","file":"events/e.txt","origin":"base",)"
              R"("kind":"country","isTriggeredOnly":false,"path":["country_event"]},)"
              R"({"id":"a.2","namespace":"a","number":2,"title":"a.2","file":"events/e.txt","origin":"base",)"
              R"("kind":"province","isTriggeredOnly":true,"path":["province_event"]}])");
    const std::string one =
        call("get_event", {{"installPath", install}, {"file", "events/e.txt"}, {"path", {"country_event"}}});
    EXPECT_TRUE(one.starts_with(R"({"id":"a.1","namespace":"a","number":1,"file":"events/e.txt",)")) << one;
    EXPECT_NE(one.find(R"("hidden":true)"), std::string::npos) << one;
    // The option's name has no localised text, so nameLoc is null while the key is kept. Its path
    // starts at the top of the file, not at the event.
    EXPECT_NE(one.find(R"("options":[{"nameKey":"a.1.a","nameLoc":null,"path":["country_event","option"]}])"),
              std::string::npos)
        << one;
    // "#1" means the second block of that name, as the series test below shows with "s#1". This
    // file has a single country_event, so the path names nothing.
    EXPECT_EQ(call("get_event", {{"installPath", install}, {"file", "events/e.txt"}, {"path", {"country_event#1"}}}),
              R"(ERROR Event not found: ["country_event#1"] in events/e.txt)");
    // A file that does not exist gives the same message as a path that names no block.
    EXPECT_EQ(call("get_event", {{"installPath", install}, {"file", "events/f.txt"}, {"path", {"country_event"}}}),
              R"(ERROR Event not found: ["country_event"] in events/f.txt)");
}

// Two series share the key `s` in one file, so only the path tells them apart: the first is "s",
// the second "s#1".
TEST(content_cache, series_list_rows_and_one_series_with_its_missions) {
    const InstallTree tree(TreeFiles{{"missions/m.txt", "s = { slot = 2 potential = { } m_a = { position = 1 } m_b = { } }\n"
                                               "s = { m_c = { } }\n"}});
    const std::string install = tree.path("game");
    // The second series leaves out slot and potential: slot becomes null and hasPotential false,
    // yet potentialPath is still given. Mission titles without localisation are made from the key,
    // m_a becoming "M A".
    EXPECT_EQ(call("get_mission_series", {{"installPath", install}}),
              R"([{"key":"s","file":"missions/m.txt","origin":"base","slot":2,"generic":false,"ai":false,)"
              R"("hasCountryShield":false,"hasPotential":true,"path":["s"],"potentialPath":["s","potential"],)"
              R"("missionTitles":["M A","M B"]},)"
              R"({"key":"s","file":"missions/m.txt","origin":"base","slot":null,"generic":false,"ai":false,)"
              R"("hasCountryShield":false,"hasPotential":false,"path":["s#1"],"potentialPath":["s#1","potential"],)"
              R"("missionTitles":["M C"]}])");
    const std::string one = call("get_series_missions", {{"installPath", install}, {"file", "missions/m.txt"}, {"path", {"s#1"}}});
    EXPECT_TRUE(one.starts_with(R"({"key":"s","file":"missions/m.txt","origin":"base","slot":null,)")) << one;
    // m_c sets no position, which stays null, while its ordinal is 1 as the first mission of its
    // own series, not the third of the file.
    EXPECT_NE(one.find(R"("missions":[{"key":"m_c","icon":null,"position":null,"ordinal":1,)"), std::string::npos) << one;
    // Counting starts at "s", so "s#2" would be a third block and the file has two.
    EXPECT_EQ(call("get_series_missions", {{"installPath", install}, {"file", "missions/m.txt"}, {"path", {"s#2"}}}),
              R"(ERROR Series not found: ["s#2"] in missions/m.txt)");
}

TEST(content_cache, decision_list_rows_and_one_decision_whole) {
    const InstallTree tree(TreeFiles{{"decisions/d.txt", "country_decisions = { my_d = { major = yes ai_will_do = { factor = 1 } } }\n"}});
    const std::string install = tree.path("game");
    // The row's path includes the enclosing country_decisions block, and the title "My D" is made
    // from the key my_d.
    EXPECT_EQ(call("get_decisions", {{"installPath", install}}),
              R"([{"key":"my_d","file":"decisions/d.txt","origin":"base","major":true,"title":"My D",)"
              R"("path":["country_decisions","my_d"]}])");
    const std::string one =
        call("get_decision", {{"installPath", install}, {"file", "decisions/d.txt"}, {"path", {"country_decisions", "my_d"}}});
    EXPECT_TRUE(one.starts_with(R"({"key":"my_d","file":"decisions/d.txt","origin":"base","major":true,)")) << one;
    // The nested block comes back as script text with its braces, not as a JSON object.
    EXPECT_NE(one.find(R"("aiWillDo":"{ factor = 1 }")"), std::string::npos) << one;
    // The key alone is not enough: without country_decisions in front, the path looks for my_d at
    // the top level and finds nothing.
    EXPECT_EQ(call("get_decision", {{"installPath", install}, {"file", "decisions/d.txt"}, {"path", {"my_d"}}}),
              R"(ERROR Decision not found: ["my_d"] in decisions/d.txt)");
}

}  // namespace
}  // namespace rk::content
