// The units check: units no level enables, and land units far stronger than
// the others of their category arriving at the same level.
#include "validation/src/units_check.hpp"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/tests/temp_tree.hpp"
#include "validation/tests/validation_rows.hpp"

namespace rk::validation {
namespace {

// A technology file of `power` whose level i enables the units of levels[i].
std::string tech_file(const char* power, const std::vector<std::vector<std::string>>& levels) {
    // The levels are told apart only by the position of their block in the file, since no number
    // is written.
    std::string t = std::string("monarch_power = ") + power + "\n";
    for (const auto& units : levels) {
        // An empty list still writes its block. Leaving it out would move the later levels down by
        // one.
        t += "technology = {\n";
        for (const std::string& unit : units) t += "\tenable = " + unit + "\n";
        t += "}\n";
    }
    return t;
}

// Level `level` enabling the units, the levels before it empty.
std::vector<std::vector<std::string>> at_level(std::size_t level, std::vector<std::string> units) {
    // One more entry than the level, so that levels[level] exists: level 5 gives six lists, 0 to 4
    // empty and the last holding the units.
    std::vector<std::vector<std::string>> levels(level + 1);
    levels[level] = std::move(units);
    return levels;
}

// A land unit file whose pips add up to `total` (spread over two pips).
std::string land(const char* type, int total) {
    // maneuver gives 1 and offensive_fire the rest: a total of 10 is 1 + 9, and a total of -10 is
    // 1 - 11. A sum over a single pip would miss the expected totals.
    return std::string("type = ") + type + "\nmaneuver = 1\noffensive_fire = " + std::to_string(total - 1) + "\n";
}

// "message|jump file" of each finding; all of them are warnings.
std::vector<std::string> check_tree(const gamefiles::test::TreeFiles& files, const gamefiles::LocMap& loc = {}) {
    // Goes through reading the files as well as the check, and keeps the order in which the
    // findings come.
    gamefiles::test::InstallTree tree(files);
    std::vector<std::string> out;
    for (const Issue& issue : validate_units(tree.open(false), loc, {})) {
        // The severity is checked here, so the expected lines can leave it out.
        EXPECT_EQ(issue.severity, Severity::Warning) << issue.message;
        // Each finding must have a jump with a string id, as it is read here without asking first.
        out.push_back(issue.message + "|" + std::get<std::string>(issue.jump->id));
    }
    return out;
}

// The line check_tree gives for a unit too strong for its group. The name is the label, such as "A
// Cav" for the key a_cav, the ceiling is the highest total among the others of the group, and the
// file is given without its folder.
std::string above(const char* name, int total, const char* category, int ceiling, const char* file) {
    return "Unit \"" + std::string(name) + "\" has " + std::to_string(total) + " total pips \u2014 far above the same-era " +
           category + " ceiling of " + std::to_string(ceiling) + " (tolerance 6)|common/units/" + file;
}

// Units that arrive at the same level in the same category form a group, and each is measured
// against the best of the others. With 10, 11 and 20 the 20 stands 9 above the ceiling 11 and is
// reported; the other two lie below their ceiling of 20. The gap must be more than 6, so 14
// against 8 passes and 15 against 8 does not. Signs count: -3 is 7 above -10. A unit alone in its
// group has no ceiling and gives no finding, whatever its total.
TEST(UnitsCheck, enabling_levels_and_pip_ceilings) {
    const struct {
        const char* name;
        // Paths are relative to the game folder. A case without a technology file has no levels,
        // so none of its units is enabled.
        gamefiles::test::TreeFiles files;
        // The units no level enables come first, then the strong ones, each run by key. In the
        // ordering case a_cav from level 1 therefore stands before z_inf from level 0, and a unit
        // that is never enabled is not also measured against a ceiling.
        std::vector<std::string> expected;
    } cases[] = {
        {"a naval unit no level enables",
         {{"common/units/cog.txt", "type = heavy_ship\nhull_size = 50\n"}},
         {"Unit \"Cog\" (cog) is not enabled by any tech level|common/units/cog.txt"}},
        {"land units no level enables are not grouped",
         {{"common/technologies/mil.txt", tech_file("MIL", {{}})},
          {"common/units/weak.txt", land("infantry", 1)},
          {"common/units/strong.txt", land("infantry", 90)}},
         {"Unit \"Strong\" (strong) is not enabled by any tech level|common/units/strong.txt",
          "Unit \"Weak\" (weak) is not enabled by any tech level|common/units/weak.txt"}},
        {"10, 11 and 20 at level 5: 20 against the ceiling 11",
         {{"common/technologies/mil.txt", tech_file("MIL", at_level(5, {"a", "b", "c"}))},
          {"common/units/a.txt", land("infantry", 10)},
          {"common/units/b.txt", land("infantry", 20)},
          {"common/units/c.txt", land("infantry", 11)}},
         {above("B", 20, "infantry", 11, "b.txt")}},
        {"8 and 14: exactly six above is no finding",
         {{"common/technologies/mil.txt", tech_file("MIL", at_level(9, {"a", "b"}))},
          {"common/units/a.txt", land("cavalry", 8)},
          {"common/units/b.txt", land("cavalry", 14)}},
         {}},
        {"8 and 15: seven above is",
         {{"common/technologies/mil.txt", tech_file("MIL", at_level(9, {"a", "b"}))},
          {"common/units/a.txt", land("cavalry", 8)},
          {"common/units/b.txt", land("cavalry", 15)}},
         {above("B", 15, "cavalry", 8, "b.txt")}},
        {"another category or another level is never compared",
         {{"common/technologies/mil.txt", tech_file("MIL", {{"inf", "cav"}, {"late"}})},
          {"common/units/inf.txt", land("infantry", 1)},
          {"common/units/cav.txt", land("cavalry", 30)},
          {"common/units/late.txt", land("infantry", 40)}},
         {}},
        {"a group of one",
         {{"common/technologies/mil.txt", tech_file("MIL", {{"only"}})}, {"common/units/only.txt", land("artillery", 50)}},
         {}},
        {"negative pips count with their sign",
         {{"common/technologies/mil.txt", tech_file("MIL", {{"low", "high"}})},
          {"common/units/low.txt", land("infantry", -10)},
          {"common/units/high.txt", land("infantry", -3)}},
         {above("High", -3, "infantry", -10, "high.txt")}},
        {"the same level number in two tables is one group",
         {{"common/technologies/adm.txt", tech_file("ADM", {{"clerk"}})},
          {"common/technologies/mil.txt", tech_file("MIL", {{"guard"}})},
          {"common/units/clerk.txt", land("infantry", 2)},
          {"common/units/guard.txt", land("infantry", 9)}},
         {above("Guard", 9, "infantry", 2, "guard.txt")}},
        {"one key in two files is no rival of itself",
         {{"common/technologies/mil.txt", tech_file("MIL", {{"a", "b"}})},
          {"common/units/a.txt", land("infantry", 20)},
          {"common/units/a.TXT", land("infantry", 1)},
          {"common/units/b.txt", land("infantry", 5)}},
         {above("A", 20, "infantry", 5, "a.txt")}},
        {"the unenabled first, then the strong by key whatever the groups' order",
         {{"common/technologies/mil.txt", tech_file("MIL", {{"z_inf", "y_inf"}, {"a_cav", "b_cav"}})},
          {"common/units/z_inf.txt", land("infantry", 30)},
          {"common/units/y_inf.txt", land("infantry", 1)},
          {"common/units/a_cav.txt", land("cavalry", 30)},
          {"common/units/b_cav.txt", land("cavalry", 1)},
          {"common/units/stray.txt", "type = galley\n"}},
         {"Unit \"Stray\" (stray) is not enabled by any tech level|common/units/stray.txt",
          above("A Cav", 30, "cavalry", 1, "a_cav.txt"), above("Z Inf", 30, "infantry", 1, "z_inf.txt")}},
        {"no units", {{"common/technologies/mil.txt", tech_file("MIL", {{"ghost"}})}}, {}},
    };
    // EXPECT lets the remaining cases run after one fails, and the name tells which it was.
    for (const auto& c : cases) EXPECT_EQ(check_tree(c.files), c.expected) << c.name;
}

// The localised name replaces only the label; the key stays in brackets, so the unit can still be
// found. The finding itself arises because the tree has no technology file to enable the unit.
TEST(UnitsCheck, names_come_from_the_localisation) {
    const gamefiles::LocMap loc{{"hussar", "Winged Hussar"}};
    EXPECT_EQ(check_tree({{"common/units/hussar.txt", land("cavalry", 3)}}, loc),
              std::vector<std::string>{
                  "Unit \"Winged Hussar\" (hussar) is not enabled by any tech level|common/units/hussar.txt"});
}

// The jump of a unit leads to its file, with the path relative to the installation and not to the
// temporary folder. The whole answer is compared as text, so the order of the fields counts.
TEST(UnitsCheck, the_command_answers_file_jumps) {
    gamefiles::test::InstallTree tree(gamefiles::test::TreeFiles{{"common/units/cog.txt", "type = heavy_ship\n"}});
    EXPECT_EQ(test::call("validate", {{"installPath", tree.path("game")}, {"domain", "units"}}),
              R"([{"severity":"warning","message":"Unit \"Cog\" (cog) is not enabled by any tech level",)"
              R"("jump":{"kind":"file","id":"common/units/cog.txt"}}])");
}

}  // namespace
}  // namespace rk::validation
