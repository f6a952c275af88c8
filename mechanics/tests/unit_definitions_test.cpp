// The units of small trees the tests write: the records whole against their
// golden JSON, then the category, pip and unclaimed-key rules of one file,
// the arrival level taken from the technology tables, which files are read
// and the order of the answer.
#include "mechanics/src/unit_definitions.hpp"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/tests/temp_tree.hpp"
#include "mechanics/tests/mechanics_rows.hpp"

namespace rk::mechanics {
namespace {

using gamefiles::LocMap;
using gamefiles::test::GameTree;
using gamefiles::test::TreeFiles;

// Feeds unit files to the loader and compares the returned records with expected values, many of
// them held in tables of named cases. UnitTree writes base files under game/ and mod files under
// mod/ while it is built, so they are on disk before units() opens the tree and loads it. read_one
// skips the disk and parses one text directly, for the rules that concern a single file. pip_keys
// and keys_of reduce results to key lists that keep their order, so comparing them checks the
// sorting as well as the content.
struct UnitTree : GameTree {
    explicit UnitTree(const TreeFiles& base, const TreeFiles& mod = {}) {
        for (const auto& [rel, bytes] : base) write("game/" + rel, bytes);
        for (const auto& [rel, bytes] : mod) write("mod/" + rel, bytes);
    }
    // Opens the tree anew on each call. The localisation is empty by default, so unit names then
    // fall back to their keys.
    std::vector<UnitDefinition> units(const LocMap& loc = {}, bool with_mod = true) const {
        return load_unit_definitions(open(with_mod), loc);
    }
};

// The fixed file name makes the key "u" and, with no localisation, the name "U". Without an
// arrivals argument the unit has no arrival entry to find.
UnitDefinition read_one(const std::string& text, const ArrivalIndex& arrivals = {}) {
    return read_unit_file(text, "u.txt", gamefiles::FileOrigin::Base, {}, arrivals);
}

// emplace_back constructs each string explicitly, which also works when the pip key is a view
// rather than a std::string.
std::vector<std::string> pip_keys(const UnitDefinition& unit) {
    std::vector<std::string> keys;
    for (const UnitPip& pip : unit.pips) keys.emplace_back(pip.key);
    return keys;
}

std::vector<std::string> keys_of(const std::vector<UnitDefinition>& units) {
    std::vector<std::string> keys;
    for (const UnitDefinition& unit : units) keys.push_back(unit.key);
    return keys;
}

TEST(UnitDefinitions, records_match_their_golden_json) {
    // The empty technology block counts as index 0, so my_guard is enabled at mil index 1. Its
    // pips mix a decimal, a signed number and missing keys: the total is 1 + 2 = 3, since 1.5 adds
    // nothing. hull_size belongs to no land field, and no technology enables my_ship.
    const UnitTree tree(TreeFiles{
        {"common/technologies/mil.txt", "monarch_power = MIL\ntechnology = { }\ntechnology = { enable = my_guard }\n"},
        {"common/units/my_guard.txt",
         "type = infantry\nunit_type = western\nmaneuver = 1\noffensive_morale = 1.5\ndefensive_fire = +2\n"
         "sprite_level = 2\nhull_size = 3\n"},
        {"common/units/my_ship.txt", "# a galley\ntype = galley\nhull_size = 12\nsailors = 50\nsprite_level = 1\n"},
    });
    // Only my_guard has a localised name, so the same answer also covers the name made from a key.
    // Assigning to Json converts the whole vector, which puts the record's serialisation under
    // test too.
    const Json answer = tree.units({{"my_guard", "My Royal Guard"}});
    // The last argument turns off parse exceptions: malformed golden text gives a discarded value,
    // and the assertion after it stops the test before anything is compared.
    const Json expected = Json::parse(gamefiles::test::read_text(gamefiles::test::testdata_root().parent_path() /
                                                                 "mechanics/tests/golden/unit_definitions.json"),
                                      nullptr, false);
    ASSERT_FALSE(expected.is_discarded());
    // Compared as text, so that the order of the fields counts.
    EXPECT_EQ(answer.dump(1), expected.dump(1));
}

TEST(UnitDefinitions, the_category_decides_land_or_naval) {
    struct Case {
        const char* name;
        const char* text;
        const char* category;
        bool land;
        std::vector<std::string> pips;
    };
    // A land unit lists the full pip table even when its file sets none of them, whereas a naval
    // unit lists only the stats its file holds. That is why land rows expect this whole list and
    // naval rows expect short or empty ones.
    const std::vector<std::string> land(LAND_UNIT_PIPS.begin(), LAND_UNIT_PIPS.end());
    // The match on land categories is exact as to case, but the value is trimmed first: "infantry
    // " in quotes becomes infantry, while Infantry keeps its capital and counts as naval. maneuver
    // is no naval stat, so it gives those rows no pip.
    const std::vector<Case> cases = {
        {"infantry", "type = infantry", "infantry", true, land},
        {"artillery", "type = artillery", "artillery", true, land},
        {"capital Infantry is naval", "type = Infantry\nmaneuver = 2", "Infantry", false, {}},
        {"quoted with a blank is land", "type = \"infantry \"", "infantry", true, land},
        {"no type line is naval", "hull_size = 3\nmaneuver = 2", "", false, {"hull_size"}},
        {"the first type line counts", "type = heavy_ship\ntype = infantry", "heavy_ship", false, {}},
        {"an empty block first hides a later type", "type = { }\ntype = infantry", "", false, {}},
        {"naval stats in table order", "type = galley\nsailors = 1\nhull_size = 2", "galley", false,
         {"hull_size", "sailors"}},
    };
    for (const Case& c : cases) {
        const UnitDefinition unit = read_one(c.text);
        EXPECT_EQ(unit.category, c.category) << c.name;
        EXPECT_EQ(unit.is_land, c.land) << c.name;
        EXPECT_EQ(pip_keys(unit), c.pips) << c.name;
        // A naval unit has no total at all, which differs from a land unit whose total is 0.
        EXPECT_EQ(unit.total_pips.has_value(), c.land) << c.name;
    }
}

TEST(UnitDefinitions, total_pips_adds_the_whole_numbers) {
    struct Case {
        const char* name;
        const char* pips;
        std::int64_t total;
    };
    // The sum is held within the 64-bit range at each addition, not once at the end. In the row
    // past the range, max + max stays at max and the following -1 gives max - 1; limiting only the
    // final sum would have given max. Text that is not a whole 64-bit number adds 0, so 1.5 beside
    // a 2 leaves 2.
    const Case cases[] = {
        {"no pips", "", 0},
        {"six of seven", "maneuver = 1 offensive_morale = 2 defensive_morale = 3 offensive_fire = 4 "
                         "defensive_fire = 5 offensive_shock = 6", 21},
        {"1.5 adds nothing", "maneuver = 1.5 offensive_fire = 2", 2},
        {"+2 adds two, -1 takes one", "offensive_fire = +2 defensive_fire = -1", 1},
        {"a lone sign, a word and an empty text add nothing",
         "maneuver = + offensive_fire = 2a defensive_fire = \"\" offensive_shock = 3", 3},
        {"out of the 64-bit range adds nothing", "maneuver = 9223372036854775808 offensive_fire = 4", 4},
        {"the 64-bit limits are read", "maneuver = -9223372036854775808 offensive_fire = 1", -9223372036854775807},
        {"a sum past the range stops at the limit",
         "maneuver = 9223372036854775807 offensive_fire = 9223372036854775807 defensive_fire = -1",
         std::numeric_limits<std::int64_t>::max() - 1},
        {"a pip block counts as missing", "maneuver = { 5 } offensive_fire = 1", 1},
        {"only the first line of a pip", "maneuver = 1 maneuver = 5", 1},
    };
    for (const Case& c : cases) {
        const UnitDefinition unit = read_one(std::string("type = cavalry\n") + c.pips);
        // Comparing the optional with a plain number also fails when it is empty, so the row
        // without pips proves a total of 0 and not a missing one.
        EXPECT_EQ(unit.total_pips, c.total) << c.name;
        EXPECT_EQ(unit.pips.size(), 7u) << c.name;
    }
    // The value keeps the text as written even when it adds nothing to the total. A pip the file
    // lacks shows "0", so only the present flag tells it from a pip written as 0. Index 6 is the
    // last of the seven land pips.
    const UnitDefinition six = read_one("type = infantry\nmaneuver = 1.5\noffensive_morale = 1\n");
    EXPECT_EQ(six.pips[0].value, "1.5");
    EXPECT_TRUE(six.pips[0].present);
    EXPECT_EQ(six.pips[6].value, "0");
    EXPECT_FALSE(six.pips[6].present);
}

TEST(UnitDefinitions, raw_extra_holds_the_keys_of_no_field) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> raw_extra;
    };
    // Which keys are claimed depends on the category: hull_size is extra in a land unit and
    // maneuver in a naval one, while sprite_level is extra in both. A file without a type is read
    // as naval, so its land pips end up here.
    const std::vector<Case> cases = {
        {"a naval stat in a land unit", "type = infantry\nhull_size = 2\nsprite_level = 1", {"hull_size", "sprite_level"}},
        {"a land pip in a naval unit", "type = galley\nmaneuver = 2\nsprite_level = 1", {"maneuver", "sprite_level"}},
        {"no type: the land pips are extra", "maneuver = 1\ndefensive_shock = 2", {"maneuver", "defensive_shock"}},
        {"a repeated key once, at its first place", "a = 1\ntype = infantry\nb = 2\na = 3", {"a", "b"}},
        {"a claimed key holding a block stays claimed", "type = infantry\nmaneuver = { 1 }\nunit_type = { }", {}},
        {"keyless entries never", "type = infantry\nloose\n{ x = 1 }", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(read_one(c.text).raw_extra, c.raw_extra) << c.name;
}

TEST(UnitDefinitions, the_first_level_that_enables_a_unit_wins) {
    // Levels count the technology blocks of a file from 0, empty ones included. twice is enabled
    // at mil indices 2 and 4 and keeps 2; both stands at mil index 5 and adm index 3. Both.txt and
    // both.txt need a file system that tells case apart, or they would be one file and the count
    // of six would not hold.
    const UnitTree tree(TreeFiles{
        // The adm table comes first though its file sorts last.
        {"common/technologies/a_mil.txt",
         "monarch_power = MIL\n"
         "technology = { }\ntechnology = { }\ntechnology = { enable = twice }\ntechnology = { }\n"
         "technology = { enable = twice }\ntechnology = { enable = both }\n"},
        {"common/technologies/b_dip.txt", "monarch_power = DIP\ntechnology = { enable = first_dip }\n"},
        {"common/technologies/c_dip.txt", "monarch_power = DIP\ntechnology = { enable = second_dip }\n"},
        {"common/technologies/z_adm.txt",
         "monarch_power = ADM\ntechnology = { }\ntechnology = { }\ntechnology = { }\ntechnology = { enable = both }\n"},
        {"common/units/both.txt", "type = infantry\n"},
        {"common/units/twice.txt", "type = infantry\n"},
        {"common/units/first_dip.txt", "type = galley\n"},
        {"common/units/second_dip.txt", "type = galley\n"},
        {"common/units/Both.txt", "type = infantry\n"},
        {"common/units/nowhere.txt", "type = cavalry\n"},
    });
    struct Row {
        const char* key;
        std::optional<std::string> tech;
        std::optional<std::uint64_t> level;
    };
    // Rows are matched to units by position, so they must stay in the byte order of the keys,
    // where the capital B comes before the small letters.
    const Row rows[] = {
        {"Both", std::nullopt, std::nullopt},  // the index compares bytes
        {"both", "adm", 3},                    // adm level 3 beats mil level 5
        {"first_dip", "dip", 0},
        {"nowhere", std::nullopt, std::nullopt},
        {"second_dip", "dip", 0},              // both DIP files start at index 0
        {"twice", "mil", 2},
    };
    const std::vector<UnitDefinition> units = tree.units();
    // Must stop the test on a mismatch, because the loop indexes rows by the unit count.
    ASSERT_EQ(units.size(), std::size(rows));
    for (std::size_t n = 0; n < units.size(); ++n) {
        EXPECT_EQ(units[n].key, rows[n].key);
        EXPECT_EQ(units[n].arrives_tech, rows[n].tech) << rows[n].key;
        EXPECT_EQ(units[n].arrives_level, rows[n].level) << rows[n].key;
    }
}

TEST(UnitDefinitions, keys_files_and_order_come_from_the_folder) {
    const UnitTree tree(
        TreeFiles{
            {"common/units/b.txt", "type = infantry\n"},
            {"common/units/Z.txt", "type = infantry\n"},
            {"common/units/a.txt", "type = infantry\n"},
            {"common/units/Guard.Txt", "type = infantry\n"},
            {"common/units/Pike.TXT", "type = infantry\n"},
            {"common/units/readme.md", "type = infantry\n"},
            {"common/units/old.txt.bak", "type = infantry\n"},
            {"common/units/shared.txt", "type = infantry\n"},
        },
        TreeFiles{{"common/units/shared.txt", "type = galley\n"}});
    const std::vector<UnitDefinition> units = tree.units();
    // Six of the eight base names are kept: the extension is matched without regard to case, but
    // only .txt and .TXT are cut from the key, so Guard.Txt keeps its ending. shared appears once
    // although both folders hold it, and the checks below show the mod's galley replacing the base
    // infantry.
    EXPECT_EQ(keys_of(units), (std::vector<std::string>{"Guard.Txt", "Pike", "Z", "a", "b", "shared"}));
    ASSERT_EQ(units.size(), 6u);
    EXPECT_EQ(units[0].file, "common/units/Guard.Txt");
    EXPECT_EQ(units[1].file, "common/units/Pike.TXT");
    EXPECT_EQ(units[5].origin, gamefiles::FileOrigin::Mod);
    EXPECT_EQ(units[5].category, "galley");
    EXPECT_EQ(units[3].origin, gamefiles::FileOrigin::Base);
    EXPECT_EQ(units[0].name, "Guard.Txt");

    // One file that cannot be read is left out without losing the others, and a game folder with
    // no unit files gives an empty list rather than an error.
    GameTree unreadable;
    unreadable.write("game/common/units/good.txt", "type = infantry\n");
    unreadable.unreadable("game/common/units/bad.txt");
    EXPECT_EQ(keys_of(load_unit_definitions(unreadable.open(false), {})), std::vector<std::string>{"good"});
    EXPECT_TRUE(load_unit_definitions(GameTree().open(false), {}).empty());
}

TEST(UnitDefinitions, names_come_from_localisation_else_the_key) {
    // The localisation is looked up by the file name without .txt. The text may be empty: a unit
    // still comes back, with its key and name taken from the file name.
    EXPECT_EQ(read_unit_file("", "my_guard.txt", gamefiles::FileOrigin::Base, {{"my_guard", "Royal"}}, {}).name,
              "Royal");
    EXPECT_EQ(read_one("").name, "U");
    // Without an entry, underscores turn into blanks and each word gets a capital.
    EXPECT_EQ(read_unit_file("", "elite_guard.txt", gamefiles::FileOrigin::Base, {}, {}).name, "Elite Guard");
}

TEST(UnitDefinitions, the_command_reads_testdata_and_refuses_bad_paths) {
    const std::string install = gamefiles::test::testdata_root() / "install";
    // A null modPath loads the base game alone. The assertion on the result has to come before the
    // dereferences below.
    Result<Json> answer = test::run("get_units", {{"installPath", install}, {"modPath", nullptr}});
    ASSERT_TRUE(answer.ok()) << answer.error();
    std::vector<std::string> keys;
    for (const Json& unit : *answer) keys.push_back(unit["key"]);
    // Byte order again puts the capital S first, so index 0 below is Scandinavian_Pikemen and
    // index 2 the knights.
    EXPECT_EQ(keys, (std::vector<std::string>{"Scandinavian_Pikemen", "western_medieval_infantry",
                                               "western_medieval_knights"}));
    EXPECT_EQ((*answer)[0]["arrivesTech"], "mil");
    EXPECT_EQ((*answer)[0]["arrivesLevel"], 2);
    EXPECT_EQ((*answer)[2]["totalPips"], 3);
    const std::string missing = (gamefiles::test::testdata_root() / "none").string();
    EXPECT_EQ(test::call("get_units", {{"installPath", missing}}), "ERROR Base game not found: " + missing);
}

}  // namespace
}  // namespace rk::mechanics
