// The wars check on small trees: each rule on one war file, the rules that
// switch off without their inputs, and the occupations at the date.
#include "validation/src/wars_check.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/src/memo_cache.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::validation {
namespace wars_cases {

using gamefiles::test::InstallTree;
using gamefiles::test::TreeFiles;

// NOR has no name here, and neither has PIR. A tag found in this map is printed as "Denmark
// (DAN)", while one without an entry is printed bare, as "PIR" in the occupation messages.
const gamefiles::LocMap kLoc{{"SWE", "Sweden"}, {"DAN", "Denmark"}};
// The day at which ownership, control and wars are judged. The case dates lie around it: a
// controller set on 1444.1.1 counts, one set on 1500.1.1 does not, and a side removed on
// 1444.11.11 itself is already gone.
const gamefiles::GameDate kDate{1444, 11, 11};

// SWE, DAN and NOR have country files with colours; GRY's file has none.
TreeFiles countries() {
    // The definitions hold only provinces 1 and 2, so 77 serves as the undefined one. REB, PIR,
    // NAT, AUX and C01 are left out of the tag list on purpose: a case that accepts them shows an
    // exemption and not a country that happens to exist.
    return {
        {"common/country_tags/00_countries.txt",
         "SWE = \"countries/Sweden.txt\"\nDAN = \"countries/Denmark.txt\"\nNOR = \"countries/Norway.txt\"\n"
         "GRY = \"countries/Grey.txt\"\n"},
        {"common/countries/Sweden.txt", "color = { 10 20 30 }\n"},
        {"common/countries/Denmark.txt", "color = { 200 20 30 }\n"},
        {"common/countries/Norway.txt", "color = { 20 20 200 }\n"},
        {"common/countries/Grey.txt", "graphical_culture = westerngfx\n"},
        {"map/definition.csv", "province;red;green;blue;x;x\n1;1;1;1;Uppsala;x\n2;2;2;2;Stockholm;x\n"},
    };
}

// The cases write different contents under the same relative paths, so the caches are emptied
// before each tree is opened; otherwise a result kept from an earlier case could answer for this
// one.
std::vector<Issue> check(TreeFiles files) {
    gamefiles::clear_all_caches();
    InstallTree tree(files);
    return validate_wars(tree.open(false), kLoc, kDate);
}

// The file name matters beyond its folder: it is the label of a war without a name and the target
// of the file jump, so the expected issues repeat "example.txt".
std::vector<Issue> check_war(const std::string& war, const std::string& file = "history/wars/example.txt") {
    TreeFiles files = countries();
    files[file] = war;
    return check(files);
}

Issue error(std::string message, JumpTarget jump) { return {Severity::Error, std::move(message), std::move(jump)}; }
Issue warning(std::string message, JumpTarget jump) { return {Severity::Warning, std::move(message), std::move(jump)}; }

// Gives a war one attacker and one defender, so that the undefined-side rule stays quiet and only
// the rule under test can report. It ends in a newline, so further dated blocks can be appended
// directly.
const std::string kSides = "1440.1.1 = { add_attacker = SWE add_defender = DAN }\n";

// The whole issue list is compared, so a surplus issue or a changed order fails a case too, and an
// empty list asserts silence. No province history is written here, which leaves the occupation
// rule nothing to report.
TEST(WarsCheck, each_rule_of_a_war_file) {
    const struct {
        const char* name;
        std::string war;
        // The join rule is strict: DAN removed on 1440.1.1 and added on 1441.01.02 is an error,
        // printed as 1441.1.2 without the zeros, while both on one day is accepted. Exemptions are
        // case-sensitive: C01 passes as a participant, c01 is reported.
        std::vector<Issue> issues;
    } cases[] = {
        {"a clean war", "name = \"Clean War\"\n" + kSides, {}},
        {"a name and no participants",
         "name = \"Empty War\"\n",
         {error("War \"Empty War\" has 0 attacker(s) and 0 defender(s) \u2014 a side is undefined",
                file_jump("history/wars/example.txt"))}},
        {"neither name nor participants is no war", "1440.1.1 = { battle = { name = x } }\n", {}},
        {"no name: labelled by the file name",
         "1440.1.1 = { add_attacker = SWE }\n",
         {error("War \"example.txt\" has 1 attacker(s) and 0 defender(s) \u2014 a side is undefined",
                file_jump("history/wars/example.txt"))}},
        {"an empty name is still the label",
         "name = \"\"\n1440.1.1 = { add_defender = DAN }\n",
         {error("War \"\" has 0 attacker(s) and 1 defender(s) \u2014 a side is undefined",
                file_jump("history/wars/example.txt"))}},
        {"a rem_-only participant counts for its side",
         "name = \"W\"\n1440.1.1 = { add_attacker = SWE }\n1441.1.1 = { rem_defender = DAN }\n", {}},
        {"joins after it leaves",
         "name = \"W\"\n1440.1.1 = { add_attacker = SWE rem_defender = DAN }\n1441.01.02 = { add_defender = DAN }\n",
         {error("War \"W\": Denmark (DAN) joins (1441.1.2) after it leaves (1440.1.1)", country_jump("DAN"))}},
        {"joins and leaves on one day",
         "name = \"W\"\n1440.1.1 = { add_attacker = SWE add_defender = DAN rem_defender = DAN }\n", {}},
        {"war goal province that is not defined",
         "name = \"W\"\nwar_goal = { type = take_province province = 77 }\n" + kSides,
         {error("War \"W\" war goal targets province 77, which does not exist", province_jump(77))}},
        {"war goal province that is defined", "name = \"W\"\nwar_goal = { province = 2 }\n" + kSides, {}},
        {"war goal tag REB is not exempt",
         "name = \"W\"\nwar_goal = { tag = REB }\n" + kSides,
         {error("War \"W\" war goal targets tag REB, which does not exist", country_jump("REB"))}},
        {"war goal tag that exists", "name = \"W\"\nwar_goal = { tag = NOR }\n" + kSides, {}},
        {"exempt participants",
         "name = \"W\"\n1440.1.1 = { add_attacker = SWE add_attacker = REB add_defender = C01 add_defender = PIR "
         "add_defender = NAT add_defender = AUX add_attacker = DAN }\n",
         {}},
        {"a participant on both sides is reported once",
         "name = \"W\"\n" + kSides + "1441.1.1 = { add_attacker = XYZ add_defender = XYZ add_defender = c01 }\n",
         {warning("War \"W\" references participant XYZ, which no longer exists", country_jump("XYZ")),
          warning("War \"W\" references participant c01, which no longer exists", country_jump("c01"))}},
        {"a country file without a colour no longer exists",
         "name = \"W\"\n" + kSides + "1441.1.1 = { add_defender = GRY }\n",
         {warning("War \"W\" references participant GRY, which no longer exists", country_jump("GRY"))}},
    };
    for (const auto& c : cases) EXPECT_EQ(check_war(c.war), c.issues) << c.name;
}

TEST(WarsCheck, rules_switch_off_without_their_inputs) {
    // XYZ is both the goal tag and an attacker, so one unknown tag must trigger two separate
    // rules.
    const std::string war = "name = \"W\"\nwar_goal = { province = 77 tag = XYZ }\n" + kSides +
                            "1441.1.1 = { add_attacker = XYZ }\n";
    // The tree holds nothing but the war file. With no list to compare against, province 77 and
    // XYZ must pass in silence instead of being reported as missing.
    EXPECT_EQ(check({{"history/wars/w.txt", war}}), std::vector<Issue>{}) << "no definitions, no country tags";
    TreeFiles files = countries();
    files["history/wars/w.txt"] = war;
    files["history/wars/v.txt"] = "name = \"V\"\n" + kSides + "1441.1.1 = { add_defender = XYZ }\n";
    // V comes before W although its file was added second, since v.txt sorts before w.txt. Within
    // W the order is goal province, goal tag, then participants.
    const std::vector<Issue> expected = {
        warning("War \"V\" references participant XYZ, which no longer exists", country_jump("XYZ")),
        error("War \"W\" war goal targets province 77, which does not exist", province_jump(77)),
        error("War \"W\" war goal targets tag XYZ, which does not exist", country_jump("XYZ")),
        warning("War \"W\" references participant XYZ, which no longer exists", country_jump("XYZ")),
    };
    EXPECT_EQ(check(files), expected) << "once in each war that names it, wars in file order";
}

// The owner is undated and the controller changes on 1444.1.1, ten months before the checked date,
// so the occupation is in force there.
std::string occupied(const char* owner, const char* controller) {
    return std::string("owner = ") + owner + "\n1444.1.1 = { controller = " + controller + " }\n";
}

TEST(WarsCheck, occupations_need_a_war_between_owner_and_controller) {
    // Shared by the cases where SWE and DAN are not opponents at the date. The occupier appears
    // twice in the text, the owner once at the end.
    const Issue swe_held_by_dan = warning(
        "Province 2 is occupied by Denmark (DAN) but Denmark (DAN) is not at war with its owner Sweden (SWE) at 1444.11.11",
        province_jump(2));
    const struct {
        const char* name;
        std::string province;
        // Dated blocks only, as the loop puts the name in front. Being in the same war is not
        // enough: the two must be on opposite sides at the date, so DAN leaving on 1444.2.1 is
        // reported although NOR fights on.
        std::string war;
        // Only REB is excused as an occupier here; PIR, which passes as a war participant, is
        // reported.
        std::vector<Issue> issues;
    } cases[] = {
        {"no war at all", occupied("SWE", "DAN"), "", {swe_held_by_dan}},
        {"DAN attacks SWE", occupied("SWE", "DAN"), "1440.1.1 = { add_attacker = DAN add_defender = SWE }\n", {}},
        {"SWE attacks DAN", occupied("SWE", "DAN"), "1440.1.1 = { add_attacker = SWE add_defender = DAN }\n", {}},
        {"both on one side", occupied("SWE", "DAN"),
         "1440.1.1 = { add_attacker = SWE add_attacker = DAN add_defender = NOR }\n", {swe_held_by_dan}},
        {"the war is over", occupied("SWE", "DAN"),
         "1440.1.1 = { add_attacker = SWE add_defender = DAN }\n1444.11.11 = { rem_attacker = SWE }\n",
         {swe_held_by_dan}},
        {"the occupier left the war", occupied("SWE", "DAN"),
         "1440.1.1 = { add_attacker = SWE add_defender = DAN add_defender = NOR }\n1444.2.1 = { rem_defender = DAN }\n",
         {swe_held_by_dan}},
        {"rebels", occupied("SWE", "REB"), "", {}},
        {"pirates are like anyone",
         occupied("SWE", "PIR"),
         "",
         {warning("Province 2 is occupied by PIR but PIR is not at war with its owner Sweden (SWE) at 1444.11.11",
                  province_jump(2))}},
        {"only an owner", "owner = SWE\n", "", {}},
        {"only a controller", "controller = DAN\n", "", {}},
        {"occupied after the date", "owner = SWE\n1500.1.1 = { controller = DAN }\n", "", {}},
    };
    for (const auto& c : cases) {
        TreeFiles files = countries();
        // The province number is taken from the start of the file name, hence province 2 in the
        // expected message and jump.
        files["history/provinces/2 - Stockholm.txt"] = c.province;
        // An empty text means no war file at all, not a war without participants, which would add
        // an undefined-side error of its own.
        if (!c.war.empty()) files["history/wars/w.txt"] = "name = \"W\"\n" + c.war;
        EXPECT_EQ(check(files), c.issues) << c.name;
    }
}

// The ids are chosen so that numeric and text order differ: sorted as text, the files would come
// as 10, 100, 9. No war exists, so all three occupations are reported.
TEST(WarsCheck, occupations_come_in_ascending_province_id) {
    TreeFiles files = countries();
    files["history/provinces/10 - Ten.txt"] = occupied("SWE", "DAN");
    files["history/provinces/9 - Nine.txt"] = occupied("DAN", "NOR");
    files["history/provinces/100 - Hundred.txt"] = occupied("NOR", "SWE");
    std::vector<std::uint32_t> ids;
    // Relies on each issue having a jump whose id is a number; std::get throws if it holds another
    // type, such as a country tag.
    for (const Issue& issue : check(files)) ids.push_back(std::get<std::uint32_t>(issue.jump->id));
    // The parentheses keep the commas of the braced list from splitting the macro's arguments.
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{9, 10, 100}));
}

}  // namespace wars_cases
}  // namespace rk::validation
