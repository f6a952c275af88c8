// The climate check on small trees: which zone a conflict names first, the
// slots' severities and order, and the owners of impassable provinces at a
// date as the history's blocks give them in file order.
#include "validation/src/climate_check.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/tests/temp_tree.hpp"

namespace rk::validation {
namespace {

using gamefiles::test::InstallTree;
using gamefiles::test::TreeFiles;

// The default for cases that do not turn on a date: the zone cases have no history files, and the
// owners in the last test stand outside dated blocks.
constexpr gamefiles::GameDate kDate{1444, 11, 11};

// The tree is a named local, so the files stay on disk until validate_climate has read them and
// its issues have been returned. Passing no date means kDate; only the owner cases pass their own.
std::vector<Issue> climate_issues(const TreeFiles& files, gamefiles::GameDate date = kDate) {
    InstallTree tree(files);
    return validate_climate(tree.open(false), {}, date);
}

// The order of first and second is part of what a test expects, because both go into the message
// as given: (E, 5, "tropical", "arctic") expects "(tropical and arctic)", and the reverse order
// would not match.
Issue zone_conflict(Severity severity, std::uint32_t id, const char* first, const char* second) {
    return {severity,
            "Province " + std::to_string(id) + " appears in two climate zones of the same slot (" + first + " and " +
                second + ")",
            province_jump(id)};
}

// The cases fix an order of zones that does not depend on the file. With 5 in arctic, arid and
// tropical, written in that order, the one finding names tropical and arid, so arid ranks before
// arctic and the third zone is not mentioned.
TEST(ClimateCheck, a_province_in_two_zones_of_one_slot) {
    const Severity E = Severity::Error;
    const struct {
        const char* name;
        // The whole text of map/climate.txt. In the skipping case tropical holds a keyed item, a
        // nested block, -5 and a word; none of them places province 5 there, so its place in arid
        // is no conflict.
        const char* climate;
        // Compared as a whole list, so count and order matter. In the slot-order case 3 and 9 come
        // before 1, since ids ascend only within a slot and the winter slot follows the tropical
        // one.
        std::vector<Issue> expected;
    } cases[] = {
        {"arctic before tropical in the file still names tropical first", "arctic = { 5 }\ntropical = { 5 }\n",
         {zone_conflict(E, 5, "tropical", "arctic")}},
        {"three zones of a slot give one finding with the first two", "arctic = { 5 }\narid = { 5 }\ntropical = { 5 }\n",
         {zone_conflict(E, 5, "tropical", "arid")}},
        {"twice in one zone gives nothing", "tropical = { 5 5 }\n", {}},
        {"different slots give nothing", "tropical = { 5 }\nmild_winter = { 5 }\n", {}},
        {"the monsoon slot warns", "severe_monsoon = { 5 }\nmild_monsoon = { 5 }\n",
         {zone_conflict(Severity::Warning, 5, "mild_monsoon", "severe_monsoon")}},
        {"two arid blocks are one zone", "arid = { 5 }\narid = { 5 6 }\n", {}},
        {"keys compare exactly", "Arid = { 5 }\narid = { 5 }\n", {}},
        {"slot order first, ids ascending within a slot",
         "severe_winter = { 1 }\nmild_winter = { 1 }\narctic = { 9 3 }\ntropical = { 3 9 }\n",
         {zone_conflict(E, 3, "tropical", "arctic"), zone_conflict(E, 9, "tropical", "arctic"), zone_conflict(E, 1, "mild_winter", "severe_winter")}},
        {"keyed items, nested blocks and non-ids are skipped", "tropical = { a = 5 { 5 } -5 x }\narid = { 5 }\n", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(climate_issues({{"map/climate.txt", c.climate}}), c.expected) << c.name;
    EXPECT_TRUE(climate_issues({}).empty()) << "without map/climate.txt";
}

// Each case has one impassable province, 7, and varies its history and the date. Blocks dated up
// to and including the date apply in the order they are written: at 1700.1.1 the blocks 1600 (A)
// and then 1500 (B) both apply, and B, written last, is the owner.
TEST(ClimateCheck, an_impassable_province_with_an_owner_at_the_date) {
    const struct {
        const char* name;
        const char* history;
        // The day before and the day of the 1500.1.1 block mark the boundary: 1499.12.31 still
        // gives AAA, 1500.1.1 already gives BBB.
        gamefiles::GameDate date;
        // Messages alone, as severity and jump are the same for each owner finding and are checked
        // in the loop. An empty owner text still yields a finding, with "()", while an empty list
        // means there is no owner at all.
        std::vector<std::string> expected;
    } cases[] = {
        {"the undated owner before the block's date", "owner = AAA\n1500.1.1 = { owner = BBB }\n", {1499, 12, 31},
         {"Impassable province 7 has an owner (AAA)"}},
        {"the block on its own day", "owner = AAA\n1500.1.1 = { owner = BBB }\n", {1500, 1, 1},
         {"Impassable province 7 has an owner (BBB)"}},
        {"1600 then 1500: the later block in the file wins", "1600.1.1 = { owner = A }\n1500.1.1 = { owner = B }\n",
         {1700, 1, 1}, {"Impassable province 7 has an owner (B)"}},
        {"a block's first owner decides", "1500.1.1 = { owner = A owner = B }\n", {1700, 1, 1},
         {"Impassable province 7 has an owner (A)"}},
        {"a block-valued owner leaves the owner", "owner = AAA\n1500.1.1 = { owner = { x } }\n", {1700, 1, 1},
         {"Impassable province 7 has an owner (AAA)"}},
        {"a first undated block-valued owner gives none", "owner = { x }\nowner = AAA\n", {1700, 1, 1}, {}},
        {"an empty owner counts", "owner = \"\"\n", {1700, 1, 1}, {"Impassable province 7 has an owner ()"}},
        {"no owner gives nothing", "culture = x\n", {1700, 1, 1}, {}},
    };
    for (const auto& c : cases) {
        // The history text does not contain the province id, so the 7 at the start of the file
        // name is what ties it to the impassable block.
        const std::vector<Issue> issues =
            climate_issues({{"map/climate.txt", "impassable = { 7 }\n"}, {"history/provinces/7 - Peak.txt", c.history}}, c.date);
        std::vector<std::string> messages;
        for (const Issue& issue : issues) {
            EXPECT_EQ(issue.severity, Severity::Info) << c.name;
            EXPECT_EQ(issue.jump, province_jump(7)) << c.name;
            messages.push_back(issue.message);
        }
        // The loop above has nothing to check when there are no issues, so this comparison is what
        // catches a missing finding.
        EXPECT_EQ(messages, c.expected) << c.name;
    }
}

TEST(ClimateCheck, owners_only_of_impassable_provinces_after_the_zones) {
    // Impassable provinces are spread over two blocks, 20 before 3, to show that both blocks
    // count. Province 4 has an owner but is not impassable, and province 5 has neither property,
    // so neither may appear in the answer.
    const std::vector<Issue> issues = climate_issues({
        {"map/climate.txt", "impassable = { 20 }\ntropical = { 1 }\nimpassable = { 3 }\narid = { 1 }\n"},
        {"history/provinces/20 - A.txt", "owner = SWE\n"},
        {"history/provinces/3 - B.txt", "owner = DAN\n"},
        {"history/provinces/4 - C.txt", "owner = NOR\n"},
        {"history/provinces/5 - D.txt", "culture = x\n"},
    });
    // The zone conflict leads although an impassable block opens the file, and the owners follow
    // by ascending id, 3 before 20, not in file order.
    const std::vector<Issue> expected = {
        zone_conflict(Severity::Error, 1, "tropical", "arid"),
        {Severity::Info, "Impassable province 3 has an owner (DAN)", province_jump(3)},
        {Severity::Info, "Impassable province 20 has an owner (SWE)", province_jump(20)},
    };
    EXPECT_EQ(issues, expected);
}

}  // namespace
}  // namespace rk::validation
