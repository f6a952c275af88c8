// get_wars: all wars or those of one country, judged at the view date, and
// the record as the wars panel and the map's war brushes read it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "countries/tests/countries_rows.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::countries {
namespace {

using gamefiles::test::InstallTree;

// Four war files: SWE left one long ago, joins another after 1444.11.11, and
// is in none of the other two.
const gamefiles::test::TreeFiles kWars = {
    {"history/wars/a_old.txt",
     "name = \"Old\"\n1400.1.1 = { add_attacker = SWE add_defender = DAN }\n"
     "1401.1.1 = { rem_attacker = SWE rem_defender = DAN }\n"},
    {"history/wars/b_later.txt",
     "name = \"Later\"\n1440.1.1 = { add_attacker = NOR add_defender = DAN }\n"
     "1450.1.1 = { add_defender = SWE }\n"},
    {"history/wars/c_others.txt", "name = \"Others\"\n1440.1.1 = { add_attacker = NOR add_defender = DAN }\n"},
    {"history/wars/d_named_only.txt", "name = \"Named only\"\n"},
    {"history/wars/e_no_war.txt", "# nothing\n"},
};

// "{name} {active}" per war of the answer, or its error.
std::vector<std::string> wars_of(const Json& args) {
    // The dispatcher answers in plain text, either a JSON array or a line that starts with "ERROR
    // ". A failure has to be caught before the text reaches Json::parse, which would throw on it.
    const std::string answer = test::call("get_wars", args);
    // Searching backwards from position 0 can match nowhere but at the start, so a war name that
    // contains "ERROR " further in is not mistaken for a failure. The error becomes a single row,
    // which lets a failed call show up as an ordinary mismatch in the comparison.
    if (answer.rfind("ERROR ", 0) == 0) return {answer};
    std::vector<std::string> rows;
    // Rows keep the order of the answer, so every comparison against them also checks the order of
    // the wars.
    for (const Json& w : Json::parse(answer))
        rows.push_back(w["name"].get<std::string>() + (w["active_at_date"].get<bool>() ? " active" : " inactive"));
    return rows;
}

// The expected rows follow the file names a to d. The file holding just a comment adds no row,
// while the war with a name and no dated blocks does, as inactive. The tag filter looks at
// participants of any date: SWE finds "Old", which it left in 1401, and "Later", which it joins in
// 1450, although the view date is 1444.11.11.
TEST(get_wars, keeps_every_war_or_those_with_the_tag_among_the_participants) {
    const InstallTree tree(kWars);
    struct Case {
        const char* behaviour;
        Json tag;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"no tag: every war", nullptr, {"Old inactive", "Later active", "Others active", "Named only inactive"}},
        {"a war left long ago and one joined later", "SWE", {"Old inactive", "Later active"}},
        {"on either side", "DAN", {"Old inactive", "Later active", "Others active"}},
        {"a tag in lower case matches nothing", "swe", {}},
        {"a tag nothing names", "XYZ", {}},
    };
    for (const Case& c : cases) {
        // The date is fixed between the 1440 joins and the 1450 one. "Later" is therefore active
        // through NOR and DAN before SWE is in it.
        Json args = {{"installPath", tree.path("game")}, {"date", "1444.11.11"}};
        // With a null tag the first call leaves the key out altogether. The second call below
        // sends the same tag as it stands, so an absent key and an explicit null must give the
        // same answer.
        if (!c.tag.is_null()) args["tag"] = c.tag;
        EXPECT_EQ(wars_of(args), c.expected) << c.behaviour;
        args["tag"] = c.tag;
        EXPECT_EQ(wars_of(args), c.expected) << c.behaviour << " (tag sent as given, null included)";
    }
}

// A war needs at least one attacker and one defender who have joined by the view date and not yet
// left. Both joining and leaving take effect on their own day: at 1444.11.11 a join dated
// 1444.11.11 counts and a leave dated 1444.11.11 has already ended the part, while the same events
// dated 1444.11.12 change nothing yet.
TEST(get_wars, a_war_is_under_way_while_both_sides_have_a_participant_in_it) {
    struct Case {
        const char* behaviour;
        const char* dated_blocks;
        bool active;
    };
    const Case cases[] = {
        {"both sides in", "1440.1.1 = { add_attacker = SWE add_defender = DAN }", true},
        {"attackers in, every defender left before the date",
         "1440.1.1 = { add_attacker = SWE add_defender = DAN add_defender = NOR }\n"
         "1441.1.1 = { rem_defender = DAN }\n1442.1.1 = { rem_defender = NOR }",
         false},
        {"one defender of two left",
         "1440.1.1 = { add_attacker = SWE add_defender = DAN add_defender = NOR }\n"
         "1441.1.1 = { rem_defender = DAN }",
         true},
        {"the only attacker leaves on the date itself",
         "1440.1.1 = { add_attacker = SWE add_defender = DAN }\n1444.11.11 = { rem_attacker = SWE }", false},
        {"the only attacker leaves the day after",
         "1440.1.1 = { add_attacker = SWE add_defender = DAN }\n1444.11.12 = { rem_attacker = SWE }", true},
        {"the defender joins on the date itself",
         "1440.1.1 = { add_attacker = SWE }\n1444.11.11 = { add_defender = DAN }", true},
        {"the defender joins the day after", "1440.1.1 = { add_attacker = SWE }\n1444.11.12 = { add_defender = DAN }",
         false},
        {"a leave without a join never takes part", "1440.1.1 = { add_attacker = SWE rem_defender = DAN }", false},
    };
    for (const Case& c : cases) {
        // Each case gets its own tree, so the answer holds exactly one war. The name statement is
        // written before the blocks, and the row therefore reads "W active" or "W inactive".
        const InstallTree tree(gamefiles::test::TreeFiles{
            {"history/wars/war.txt", "name = \"W\"\n" + std::string(c.dated_blocks) + "\n"}});
        // SWE is an attacker in every case, so the tag filter keeps the war and an inactive result
        // comes from the dates alone. A new case without SWE would give an empty list instead.
        EXPECT_EQ(wars_of({{"installPath", tree.path("game")}, {"date", "1444.11.11"}, {"tag", "SWE"}}),
                  (std::vector<std::string>{c.active ? "W active" : "W inactive"}))
            << c.behaviour;
    }
}

TEST(get_wars, without_a_date_judges_at_the_default_bookmark) {
    // This is a copy, because kWars is const and shared by other tests; the bookmark must not show
    // up in their trees.
    gamefiles::test::TreeFiles files = kWars;
    files["common/bookmarks/a.txt"] = "bookmark = { date = 1400.6.1 default = yes }\n";
    const InstallTree tree(files);
    // At 1400.6.1 SWE and DAN have been in "Old" since 1400.1.1 and stay until 1401.1.1, so it is
    // active. "Later" has its first participants in 1440 and is inactive. At 1444.11.11 the two
    // results would be the other way round, which proves that the bookmark was used for the null
    // date.
    EXPECT_EQ(wars_of({{"installPath", tree.path("game")}, {"modPath", nullptr}, {"date", nullptr}, {"tag", "SWE"}}),
              (std::vector<std::string>{"Old active", "Later inactive"}));
}

// The record as the wars panel reads it, its keys in this order; the map's
// war brushes read the participants' dates as "year.month.day" or null.
TEST(get_wars, a_war_record_in_its_field_order) {
    // The input is written unevenly on purpose: "+12" must come out as the number 12 and
    // "1440.01.02" as "1440.1.2". The unknown scalar prestige goes into raw_extra as text, while
    // the unknown block sub is dropped. The battle block is counted, not listed.
    const InstallTree tree(gamefiles::test::TreeFiles{{"history/wars/war.txt",
                                                       "name = \"Great War\"\n"
                                                       "war_goal = { type = take_claim casus_belli = cb_claim "
                                                       "province = +12 tag = DAN prestige = 5 sub = { x } }\n"
                                                       "1440.01.02 = { add_attacker = SWE add_defender = DAN "
                                                       "battle = { name = \"B\" } }\n"
                                                       "1442.3.4 = { rem_defender = DAN }\n"}});
    // The comparison is on the raw text, so the order of keys and the explicit nulls are checked
    // too. DAN, the one defender, left on 1442.3.4, hence the war is inactive at 1444.11.11
    // although SWE has no leave date.
    EXPECT_EQ(test::call("get_wars", {{"installPath", tree.path("game")}, {"date", "1444.11.11"}, {"tag", "SWE"}}),
              R"([{"file":"history/wars/war.txt","name":"Great War",)"
              R"("war_goal":{"goal_type":"take_claim","casus_belli":"cb_claim","province":12,"tag":"DAN",)"
              R"("raw_extra":[{"key":"prestige","value":"5"}]},)"
              R"("participants":[{"tag":"SWE","side":"attacker","join_date":"1440.1.2","leave_date":null},)"
              R"({"tag":"DAN","side":"defender","join_date":"1440.1.2","leave_date":"1442.3.4"}],)"
              R"("battle_count":1,"active_at_date":false}])");
}

TEST(get_wars, errors_are_those_of_the_context_and_the_date) {
    const InstallTree tree(kWars);
    struct Case {
        Json args;
        std::string expected;
    };
    // The first two paths are not in the tree. The message repeats the path or the date text
    // exactly as it was sent.
    const Case cases[] = {
        {{{"installPath", tree.path("nowhere")}}, "ERROR Base game not found: " + tree.path("nowhere")},
        {{{"installPath", tree.path("game")}, {"modPath", tree.path("nomod")}},
         "ERROR Mod project not found: " + tree.path("nomod")},
        {{{"installPath", tree.path("game")}, {"date", "someday"}, {"tag", "SWE"}}, "ERROR Invalid date: someday"},
    };
    for (const Case& c : cases) EXPECT_EQ(test::call("get_wars", c.args), c.expected) << c.args;
}

// The political history brush asks {installPath, modPath, date, tag} for the
// selected country and offers its war brushes while the country fights.
TEST(get_wars, the_history_brush_call_on_testdata_finds_sweden_at_war_only_at_the_reformation) {
    // Unlike the other tests, this one reads the shared testdata tree, so a change to the war
    // files there can break the expected rows.
    const std::string testdata = gamefiles::test::testdata_root().string();
    struct Case {
        const char* date;
        std::vector<std::string> expected;
    };
    // All three wars name SWE at some date and are listed each time; just the activity changes.
    // "Short War" is active on 1444.11.10 and over one day later, so a view date off by one day
    // would show here.
    const Case cases[] = {
        {"1444.11.11", {"Long War inactive", "Short War inactive", "Northern War inactive"}},
        {"1444.11.10", {"Long War inactive", "Short War active", "Northern War inactive"}},
        {"1520.1.1", {"Long War inactive", "Short War inactive", "Northern War active"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wars_of({{"installPath", testdata + "/install"},
                           {"modPath", testdata + "/mods/main_mod"},
                           {"date", c.date},
                           {"tag", "SWE"}}),
                  c.expected)
            << c.date;
    }
}

}  // namespace
}  // namespace rk::countries
