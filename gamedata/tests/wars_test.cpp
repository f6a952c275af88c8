// Tests of the war loader: which files give a war, the sides and their
// dates, battles, the war goal, side activity at a date and file layering.
#include "gamedata/src/wars.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gamefiles/tests/temp_tree.hpp"

namespace rk::gamedata {
namespace {

using gamefiles::GameDate;
using gamefiles::test::GameTree;

// Exercises load_wars on history files written to a temporary tree, and is_side_active_at on
// participants built by hand. Most tests pass a script text through wars_of, which stores it as
// the single war file of a base game, and then compare fields of the resulting records. Sides,
// dates, battles and the war goal are checked apart first, then the activity flag that follows
// from the sides. The last tests cover several files, a mod on top, a lacking folder and the JSON
// form. Unless a test says otherwise, activity is judged at this date.
constexpr GameDate kDate{1444, 11, 11};

// The wars of a base game whose history/wars holds one file with text.
std::vector<War> wars_of(const std::string& text, const GameDate& date = kDate) {
    // The tree lives only for this call, so the returned wars must not depend on the files any
    // more. The mod is left out here; layering has a test of its own.
    GameTree t;
    t.write("game/history/wars/war.txt", text);
    return load_wars(t.open(false), date);
}

// An absent text field in the expected records. Its type is fixed to an optional string, whereas a
// bare std::nullopt also serves for an absent province or a whole absent war goal.
std::optional<std::string> none() { return std::nullopt; }

// The accepted rows show that either a scalar name or one valid side statement is enough; battles
// alone are not.
TEST(load_wars, a_file_gives_a_war_only_with_a_name_or_a_participant) {
    struct Case {
        const char* behaviour;
        const char* text;
        bool gives_war;
    };
    // The presence of the name decides, not its length, so an empty quoted name still gives a war.
    // A side statement needs both a dated block around it and a scalar tag; the rows drop one of
    // these at a time.
    const Case cases[] = {
        {"name only", "name = \"Old War\"\n", true},
        {"empty name", "name = \"\"\n", true},
        {"participant only", "1444.1.1 = { add_attacker = AAA }\n", true},
        {"battles only", "1444.1.1 = { battle = { name = x } battle = { name = y } }\n", false},
        {"name as a block", "name = { x }\n", false},
        {"side statement outside a dated block", "add_attacker = AAA\n", false},
        {"side statement in an undated block", "later = { add_attacker = AAA }\n", false},
        {"side statement with a block value", "1444.1.1 = { add_attacker = { AAA } }\n", false},
        {"only a comment", "# nothing here\n", false},
    };
    // Each text is one file, so the result holds one war or none.
    for (const Case& c : cases) EXPECT_EQ(wars_of(c.text).size(), c.gives_war ? 1u : 0u) << c.behaviour;
}

TEST(load_wars, a_war_with_only_a_name_has_no_sides_battles_or_activity) {
    const std::vector<War> wars = wars_of("name = \"Old War\"\n");
    ASSERT_EQ(wars.size(), 1u);
    // The whole record is compared, so a stray default in any field shows up. The file is given
    // relative to the game folder with forward slashes, without the temporary root.
    EXPECT_EQ(wars[0], (War{"history/wars/war.txt", "Old War", std::nullopt, {}, 0, false}));
}

// Statements about the same tag and side fold into one participant. The join date is fixed by the
// first add statement read, the leave date is overwritten by each later rem statement.
TEST(load_wars, participants_are_one_per_tag_and_side_with_the_first_join_and_the_last_leave) {
    struct Case {
        const char* behaviour;
        const char* text;
        std::vector<WarParticipant> expected;
    };
    // "Last" means last in the file, not latest in time: 1460.1.1 is read first and 1450.1.1
    // second, so 1450.1.1 stays. A rem statement may create the participant, which is why BBB
    // comes before AAA although its join is read only in the next block. Dates are stored without
    // leading zeros, so 1444.01.05 becomes 1444.1.5, and 1444.2.30 passes because the day is not
    // checked against the month.
    const Case cases[] = {
        {"a tag on both sides gives two participants",
         "1444.1.1 = { add_attacker = AAA add_defender = AAA }\n",
         {{"AAA", "attacker", "1444.1.1", none()}, {"AAA", "defender", "1444.1.1", none()}}},
        {"the first join wins",
         "1444.1.1 = { add_attacker = AAA }\n1450.1.1 = { add_attacker = AAA }\n",
         {{"AAA", "attacker", "1444.1.1", none()}}},
        {"the last leave read wins",
         "1460.1.1 = { rem_attacker = AAA }\n1450.1.1 = { rem_attacker = AAA }\n",
         {{"AAA", "attacker", none(), "1450.1.1"}}},
        {"order of first occurrence, leaving before joining",
         "1444.1.1 = { rem_defender = BBB add_attacker = AAA }\n1445.1.1 = { add_defender = BBB }\n",
         {{"BBB", "defender", "1445.1.1", "1444.1.1"}, {"AAA", "attacker", "1444.1.1", none()}}},
        {"tags are kept as written", "1444.1.1 = { add_attacker = aaa add_attacker = AAA }\n",
         {{"aaa", "attacker", "1444.1.1", none()}, {"AAA", "attacker", "1444.1.1", none()}}},
        {"date keys are normalised", "1444.01.05 = { add_attacker = AAA }\n",
         {{"AAA", "attacker", "1444.1.5", none()}}},
        {"month and day have no range", "1444.2.30 = { add_attacker = AAA }\n",
         {{"AAA", "attacker", "1444.2.30", none()}}},
        {"a key of two parts is no date", "1444.11 = { add_attacker = AAA }\n1445.1.1 = { add_defender = BBB }\n",
         {{"BBB", "defender", "1445.1.1", none()}}},
        {"other statements are ignored", "1444.1.1 = { add_attacker = AAA Add_Defender = BBB add_ally = CCC }\n",
         {{"AAA", "attacker", "1444.1.1", none()}}},
    };
    for (const Case& c : cases) {
        const std::vector<War> wars = wars_of(c.text);
        // Stops the test before wars[0] is read from an empty list.
        ASSERT_EQ(wars.size(), 1u) << c.behaviour;
        EXPECT_EQ(wars[0].participants, c.expected) << c.behaviour;
    }
}

TEST(load_wars, battles_are_counted_inside_dated_blocks_only_as_blocks) {
    // The block of 1444 adds one, as its scalar battle does not count, and the block of 1445 adds
    // two, the empty one included. The battle at the top level and the one under a key that is no
    // date add nothing, which makes three.
    const std::vector<War> wars = wars_of(
        "name = x\nbattle = { }\n"
        "1444.1.1 = { battle = { name = a } battle = scalar }\n"
        "1445.1.1 = { battle = { name = b } battle = { } }\n"
        "bad.date = { battle = { } }\n");
    ASSERT_EQ(wars.size(), 1u);
    EXPECT_EQ(wars[0].battle_count, 3u);
}

// Only the first war_goal statement is looked at, even when it is a scalar and a usable block
// follows it.
TEST(load_wars, the_war_goal_comes_from_the_first_war_goal_block) {
    struct Case {
        const char* behaviour;
        const char* text;
        std::optional<WarGoal> expected;
    };
    // Scalars under other keys are kept as raw extras, while nested blocks are left out. A
    // repeated field key is neither taken nor moved to the extras: the second tag, type and
    // province vanish. The province must fit an unsigned 32-bit number, so 4294967296, one above
    // the largest, leaves it absent, while +7 reads as 7. A bad province does not remove the goal
    // itself.
    const Case cases[] = {
        {"fields and the other scalars",
         "war_goal = { type = take_claim province = 151 casus_belli = cb_claim extra = yes nested = { a = b } }",
         WarGoal{"take_claim", "cb_claim", 151u, none(), {{"extra", "yes"}}}},
        {"first of each key, repeats of field keys dropped",
         "war_goal = { tag = AAA tag = BBB type = a type = b province = +7 province = 8 }",
         WarGoal{"a", none(), 7u, "AAA", {}}},
        {"a negative province is no province", "war_goal = { province = -5 }", WarGoal{}},
        {"a province with letters is no province", "war_goal = { province = 12a }", WarGoal{}},
        {"a province beyond 32 bits is no province", "war_goal = { province = 4294967296 }", WarGoal{}},
        {"a block type is no type", "war_goal = { type = { x } casus_belli = cb }",
         WarGoal{none(), "cb", std::nullopt, none(), {}}},
        {"a scalar war goal is none", "war_goal = take_claim war_goal = { type = later }", std::nullopt},
        {"no war goal", "", std::nullopt},
    };
    for (const Case& c : cases) {
        // The name makes the file count as a war even where the goal is absent, so the goal can be
        // examined in each case.
        const std::vector<War> wars = wars_of(std::string("name = x\n") + c.text);
        ASSERT_EQ(wars.size(), 1u) << c.behaviour;
        EXPECT_EQ(wars[0].war_goal, c.expected) << c.behaviour;
    }
}

// The span includes the join day and excludes the leave day.
TEST(is_side_active_at, a_side_is_active_from_its_join_day_until_the_day_before_it_leaves) {
    const std::vector<WarParticipant> participants = {{"AAA", "attacker", "1444.11.11", "1450.1.1"}};
    struct Case {
        GameDate date;
        bool active;
    };
    // The dates sit on both sides of each edge: the day before joining, the join day, the last day
    // before leaving and the leave day.
    const Case cases[] = {
        {{1444, 11, 10}, false}, {{1444, 11, 11}, true}, {{1449, 12, 31}, true}, {{1450, 1, 1}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(is_side_active_at(participants, "attacker", c.date), c.active) << gamefiles::to_string(c.date);
}

// A missing or malformed join date keeps a participant out, while a malformed leave date is
// treated as no leave at all.
TEST(is_side_active_at, unreadable_dates_never_join_and_never_leave) {
    struct Case {
        const char* behaviour;
        std::vector<WarParticipant> participants;
        bool active;
    };
    // In the row with two attackers AAA has left by February 1444 and BBB has no leave date, so
    // the side is still active in November. The side text is matched with its letter case, so
    // "Attacker" does not answer for "attacker".
    const Case cases[] = {
        {"no join date", {{"AAA", "attacker", none(), none()}}, false},
        {"a join date that is no date", {{"AAA", "attacker", "soon", none()}}, false},
        {"a leave date that is no date", {{"AAA", "attacker", "1444.1.1", "never"}}, true},
        {"one active participant is enough",
         {{"AAA", "attacker", "1444.1.1", "1444.2.1"}, {"BBB", "attacker", "1444.1.1", none()}}, true},
        {"the other side does not count", {{"AAA", "defender", "1444.1.1", none()}}, false},
        {"the side compares exactly", {{"AAA", "Attacker", "1444.1.1", none()}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(is_side_active_at(c.participants, "attacker", kDate), c.active) << c.behaviour;
}

// Checks the flag load_wars stores, which needs at least one active participant on the attacking
// and on the defending side.
TEST(load_wars, a_war_is_active_when_both_sides_are) {
    struct Case {
        const char* behaviour;
        const char* text;
        bool active;
    };
    // Leaving on 1444.11.11, the very date asked about, already counts as gone, and joining a day
    // later does not count yet. In the rejoining row the first join, 1444.1.1, and the last leave,
    // 1444.2.1, are what remain of AAA; the join of 1444.3.1 is dropped, so the attackers stay
    // inactive.
    const Case cases[] = {
        {"both sides joined", "1444.1.1 = { add_attacker = AAA add_defender = BBB }", true},
        {"only attackers", "1444.1.1 = { add_attacker = AAA }", false},
        {"only defenders", "1444.1.1 = { add_defender = BBB }", false},
        {"the defenders left",
         "1444.1.1 = { add_attacker = AAA add_defender = BBB }\n1444.11.11 = { rem_defender = BBB }", false},
        {"joined after the date", "1444.1.1 = { add_attacker = AAA }\n1444.11.12 = { add_defender = BBB }", false},
        {"rejoining after the last leave stays inactive",
         "1444.1.1 = { add_attacker = AAA add_defender = BBB }\n1444.2.1 = { rem_attacker = AAA }\n"
         "1444.3.1 = { add_attacker = AAA }",
         false},
    };
    for (const Case& c : cases) {
        const std::vector<War> wars = wars_of(c.text);
        ASSERT_EQ(wars.size(), 1u) << c.behaviour;
        EXPECT_EQ(wars[0].active_at_date, c.active) << c.behaviour;
    }
}

// A mod file takes the place of the base file as a whole; their contents are not merged.
TEST(load_wars, files_in_name_order_a_mod_file_replacing_the_base_file_of_its_name) {
    GameTree t;
    t.write("game/history/wars/b_war.txt", "name = \"B\"\n");
    // The extension is matched in any letter case, and the name is reported as written.
    t.write("game/history/wars/a_war.TXT", "name = \"A\"\n");
    t.write("game/history/wars/c_war.md", "name = \"C\"\n");
    t.write("game/history/wars/d_war.txt", "name = \"D\"\n");
    t.write("game/history/wars/e_war.txt", "name = \"E\"\n");
    // Holds nothing but a comment, so it gives no war and still hides the base file: D must not
    // come back.
    t.write("mod/history/wars/d_war.txt", "# the mod ends this war\n");
    t.write("mod/history/wars/e_war.txt", "name = \"E in the mod\"\n");
    // A file that cannot be read is passed over without losing the wars of the others.
    t.unreadable("game/history/wars/f_war.txt");
    std::vector<std::string> seen;
    // File and name are joined into one string, so a single comparison checks the order, the path
    // and which layer's text was read.
    for (const War& war : load_wars(t.open(true), kDate)) seen.push_back(war.file + "=" + war.name.value_or("-"));
    EXPECT_EQ(seen, (std::vector<std::string>{"history/wars/a_war.TXT=A", "history/wars/b_war.txt=B",
                                              "history/wars/e_war.txt=E in the mod"}));
}

// The tree is opened without a single file written, and the loader must answer with an empty list
// instead of failing.
TEST(load_wars, no_wars_folder_gives_no_wars) {
    GameTree t;
    EXPECT_TRUE(load_wars(t.open(true), kDate).empty());
}

// Compares the dumped text rather than parsed values, since key order is part of what is promised.
TEST(load_wars, json_keys_in_record_order_with_absent_values_as_null) {
    const std::vector<War> wars = wars_of(
        "name = \"Great War\"\nwar_goal = { type = conquest extra = 1 }\n"
        "1444.1.1 = { add_attacker = AAA add_defender = BBB battle = { } }\n1444.5.1 = { rem_defender = BBB }\n");
    ASSERT_EQ(wars.size(), 1u);
    // The war is inactive because its only defender left on 1444.5.1, before the date asked about.
    // Absent fields are written as null rather than left out, so a reader finds the same keys in
    // each record.
    EXPECT_EQ(Json(wars[0]).dump(),
              R"({"file":"history/wars/war.txt","name":"Great War",)"
              R"("war_goal":{"goal_type":"conquest","casus_belli":null,"province":null,"tag":null,)"
              R"("raw_extra":[{"key":"extra","value":"1"}]},)"
              R"("participants":[{"tag":"AAA","side":"attacker","join_date":"1444.1.1","leave_date":null},)"
              R"({"tag":"BBB","side":"defender","join_date":"1444.1.1","leave_date":"1444.5.1"}],)"
              R"("battle_count":1,"active_at_date":false})");
    // With no goal the key holds null as a whole, and with no participants the list is empty
    // rather than null.
    EXPECT_EQ(Json(War{"history/wars/x.txt", std::nullopt, std::nullopt, {}, 0, false}).dump(),
              R"({"file":"history/wars/x.txt","name":null,"war_goal":null,"participants":[],)"
              R"("battle_count":0,"active_at_date":false})");
}

}  // namespace
}  // namespace rk::gamedata
