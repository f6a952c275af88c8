// The technology tables and groups of small trees the tests write: the
// catalog whole against its golden record, then the number rule, the kind
// of each file, how files of one power merge, the sorting of a level's
// statements and the reading of the groups.
#include "mechanics/src/technology_catalog.hpp"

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

// A game tree filled in one step, base files under game/ and mod files under mod/. Both readers
// open it with the mod switched on, so a file given in both maps is answered from the mod, and a
// test that passes no mod files sees the base ones.
struct TechTree : GameTree {
    explicit TechTree(const TreeFiles& base, const TreeFiles& mod = {}) {
        for (const auto& [rel, bytes] : base) write("game/" + rel, bytes);
        for (const auto& [rel, bytes] : mod) write("mod/" + rel, bytes);
    }
    std::vector<TechTable> tables(const LocMap& loc = {}) const { return load_technologies(open(true), loc); }
    TechnologyCatalog catalog(const LocMap& loc = {}) const { return load_technology_catalog(open(true), loc); }
};

// The one level of a MIL file whose level block holds `body`.
TechLevel level_of(const std::string& body, const LocMap& loc = {}) {
    // The text has no monarch_power, so the table is a military one by default. The body stands on
    // lines of its own and may hold several statements.
    std::vector<TechTable> tables;
    add_technology_file("technology = {\n" + body + "\n}\n", "common/technologies/mil.txt", loc, tables);
    // A body that does not give exactly one level fails the test here, and the empty level
    // returned keeps the code from indexing a missing entry.
    if (tables.size() != 1 || tables[0].levels.size() != 1) {
        ADD_FAILURE() << "not one level: " << body;
        return {};
    }
    return tables[0].levels[0];
}

// Order and repeats are kept, so comparing the result also checks both.
std::vector<std::string> keys_of(const std::vector<TechEffect>& effects) {
    std::vector<std::string> keys;
    for (const TechEffect& effect : effects) keys.push_back(effect.key);
    return keys;
}

// The kinds come in table order, which lets a test check the sorting and the number of tables in
// one comparison.
std::vector<std::string> kinds_of(const std::vector<TechTable>& tables) {
    std::vector<std::string> kinds;
    for (const TechTable& table : tables) kinds.emplace_back(table.kind);
    return kinds;
}

// The null and false arguments turn off the parser callback and exceptions, so broken JSON comes
// back as a discarded value that the caller has to test for.
Json golden(const char* name) {
    return Json::parse(gamefiles::test::read_text(gamefiles::test::testdata_root().parent_path() /
                                                  "mechanics/tests/golden" / name),
                       nullptr, false);
}

// Runs the whole path from files to JSON once; the tests after it take the rules one at a time.
TEST(TechnologyTables, the_catalog_matches_its_golden_record) {
    const TechTree tree(TreeFiles{
        {"common/technologies/adm.txt",
         "monarch_power = ADM\n"
         "technology = {\n\tyear = 1444\n\tgoverning_capacity = 100\n\ttemple = yes\n\tenable = my_guard\n"
         "\texpects_institution = { feudalism = 0.5 }\n}\n"
         "technology = { }\n"},
        {"common/technology.txt",
         "groups = {\n\twestern = {\n\t\tstart_level = 3\n\t\tstart_cost_modifier = 0.0\n\t\tnation_designer_cost = { value = 1 }\n\t}\n"
         "\teastern = { }\n}\n"},
    });
    // Only some keys have a text, so the record covers both found names and fallbacks: western is
    // translated and eastern is not.
    const LocMap loc{{"ADM", "Administrative"}, {"adm_tech_cs_0_name", "Chancery"},
                     {"MODIFIER_GOVERNING_CAPACITY", "Governing Capacity"}, {"my_guard", "My Guard"},
                     {"western", "Western"}};
    const Json answer = tree.catalog(loc);
    const Json expected = golden("technology_catalog.json");
    // Without this stop, a golden file that does not parse would only show up as a confusing text
    // difference.
    ASSERT_FALSE(expected.is_discarded());
    // Compared as text, so that the order of the fields counts.
    EXPECT_EQ(answer.dump(1), expected.dump(1));
}

// The value must match as a whole. A sign is optional, digits are needed on at least one side of
// the point, and an exponent needs digits of its own, so "3." and ".5" pass while "." and "1e+" do
// not. The words inf, infinity and nan count in any letter case.
TEST(TechnologyTables, a_value_is_a_modifier_when_it_reads_as_a_decimal_float) {
    struct Case {
        const char* value;
        bool number;
    };
    // Near misses matter most here: "infin" and "nana" begin like accepted words, and a percent
    // sign, comma, underscore, hex prefix or non-ASCII bytes each make the value plain text.
    const Case cases[] = {
        {"0.5", true},   {"-1", true},     {"+2", true},       {"1e3", true},    {"3.", true},     {".5", true},
        {"1E-3", true},  {"2e+5", true},   {"inf", true},      {"-INF", true},   {"Infinity", true}, {"NaN", true},
        {"+nan", true},  {"007", true},    {"yes", false},     {"no", false},    {"5%", false},    {"abc", false},
        {"1,5", false},  {"0x10", false},  {"", false},        {".", false},     {"+", false},     {"-.", false},
        {"1e", false},   {"e3", false},    {"1e+", false},     {"++1", false},   {"1.2.3", false}, {"infin", false},
        {"nana", false}, {"1 2", false},   {"1_000", false},   {"\xD9\xA3", false},
    };
    for (const Case& c : cases) {
        // The rule is checked directly first, then through a level, so a failure shows whether the
        // rule or the sorting is wrong. The level's value is quoted, which keeps "" and "1 2" as
        // single values.
        EXPECT_EQ(is_tech_number(c.value), c.number) << c.value;
        // Through a level: the statement lands in modifiers or in unlocks.
        const TechLevel level = level_of(std::string("x = \"") + c.value + "\"");
        // Exactly one of the two lists gets the statement, never both and never neither.
        EXPECT_EQ(level.modifiers.size(), c.number ? 1u : 0u) << c.value;
        EXPECT_EQ(level.unlocks.size(), c.number ? 0u : 1u) << c.value;
    }
}

// The kind is found from the trimmed word without regard to case, and whatever is neither adm nor
// dip becomes mil. The power itself keeps its spelling, blanks included.
TEST(TechnologyTables, the_first_monarch_power_gives_the_kind) {
    struct Case {
        const char* name;
        const char* text;
        const char* kind;
        const char* power;
        const char* label;
    };
    // The spelling decides the label: " DIP " gives the kind dip, but the label is looked up and
    // shown with its blanks. With no statement, or a block in its place, the power falls back to
    // MIL and takes that label.
    const Case cases[] = {
        {"upper case", "monarch_power = ADM", "adm", "ADM", "Administrative"},
        {"lower case keeps its spelling", "monarch_power = dip", "dip", "dip", "dip"},
        {"blanks inside quotes are trimmed for the kind only", "monarch_power = \" DIP \"", "dip", " DIP ", " DIP "},
        {"another word is military", "monarch_power = XYZ", "mil", "XYZ", "XYZ"},
        {"a longer word is military", "monarch_power = ADMX", "mil", "ADMX", "ADMX"},
        {"no statement", "technology = { }", "mil", "MIL", "Military"},
        {"a block", "monarch_power = { ADM }", "mil", "MIL", "Military"},
        {"only the first counts", "monarch_power = DIP\nmonarch_power = ADM", "dip", "DIP", "DIP"},
        {"the key's case matters", "Monarch_Power = ADM", "mil", "MIL", "Military"},
    };
    // DIP is left out on purpose of the lookup, so its cases show the label falling back to the
    // power as written.
    const LocMap loc{{"ADM", "Administrative"}, {"MIL", "Military"}};
    for (const Case& c : cases) {
        // A new list for each case, because files of the same kind would otherwise merge into the
        // table of an earlier case.
        std::vector<TechTable> tables;
        add_technology_file(c.text, "common/technologies/t.txt", loc, tables);
        ASSERT_EQ(tables.size(), 1u) << c.name;
        EXPECT_EQ(tables[0].kind, c.kind) << c.name;
        EXPECT_EQ(tables[0].monarch_power, c.power) << c.name;
        EXPECT_EQ(tables[0].label, c.label) << c.name;
        EXPECT_EQ(tables[0].file, "common/technologies/t.txt") << c.name;
    }
}

// The files are named so that their order is the reverse of the expected one; tables left in
// reading order would come as mil, dip, adm.
TEST(TechnologyTables, tables_come_as_adm_dip_mil_whatever_the_file_names) {
    const TechTree tree(TreeFiles{
        {"common/technologies/a.txt", "monarch_power = MIL\n"},
        {"common/technologies/m.txt", "monarch_power = DIP\n"},
        {"common/technologies/z.txt", "monarch_power = ADM\n"},
    });
    EXPECT_EQ(kinds_of(tree.tables()), (std::vector<std::string>{"adm", "dip", "mil"}));
    // A power without a file gets no empty table, so a caller cannot take position 1 to be dip.
    const TechTree two(TreeFiles{{"common/technologies/b.txt", "monarch_power = MIL\n"},
                                 {"common/technologies/c.txt", "monarch_power = ADM\n"}});
    EXPECT_EQ(kinds_of(two.tables()), (std::vector<std::string>{"adm", "mil"}));
    EXPECT_TRUE(TechTree(TreeFiles{}).tables().empty());
}

TEST(TechnologyTables, files_of_one_power_merge_with_indexes_per_file) {
    // "B_dip" sorts after "a_dip" without regard to case, though "B" is the
    // smaller byte.
    const TechTree tree(TreeFiles{
        {"common/technologies/B_dip.txt",
         "monarch_power = DIP\ntechnology = { year = 1500 }\ntechnology = { year = 1510 }\n"},
        {"common/technologies/a_dip.txt", "monarch_power = \"DIP\"\ntechnology = { year = 1444 }\n"},
    });
    // Level names are looked up by kind and index. As the index starts again in each file, the
    // first levels of both files get the same name, Cogs.
    const LocMap loc{{"dip_tech_cs_0_name", "Cogs"}, {"dip_tech_cs_1_name", "Carracks"}};
    const std::vector<TechTable> tables = tree.tables(loc);
    ASSERT_EQ(tables.size(), 1u);
    const TechTable& dip = tables[0];
    // The merged table carries the file that was read first; each level keeps its own file, which
    // is needed to find the statement again.
    EXPECT_EQ(dip.file, "common/technologies/a_dip.txt");
    ASSERT_EQ(dip.levels.size(), 3u);
    // One expected level, in the order the merged table must hold them: all of a_dip.txt, then all
    // of B_dip.txt.
    struct Row {
        std::uint64_t index;
        const char* file;
        const char* year;
        const char* name;
    };
    const Row rows[] = {
        {0, "common/technologies/a_dip.txt", "1444", "Cogs"},
        {0, "common/technologies/B_dip.txt", "1500", "Cogs"},
        {1, "common/technologies/B_dip.txt", "1510", "Carracks"},
    };
    // The bound of 3 relies on the size check above.
    for (std::size_t n = 0; n < 3; ++n) {
        EXPECT_EQ(dip.levels[n].index, rows[n].index) << n;
        EXPECT_EQ(dip.levels[n].file, rows[n].file) << n;
        EXPECT_EQ(dip.levels[n].year, rows[n].year) << n;
        EXPECT_EQ(dip.levels[n].name, rows[n].name) << n;
    }
}

// The extension is compared without regard to case, so adm.TXT is read and dip.md is not.
TEST(TechnologyTables, which_files_are_read) {
    GameTree tree;
    tree.write("game/common/technologies/adm.TXT", "monarch_power = ADM\n");
    tree.write("game/common/technologies/dip.md", "monarch_power = DIP\n");
    tree.write("game/common/technologies/mil.txt", "monarch_power = MIL\ntechnology = { year = 1 }\n");
    tree.write("mod/common/technologies/mil.txt", "monarch_power = MIL\ntechnology = { year = 2 }\n");
    // This would be the only source of a dip table besides dip.md, so a missing dip below shows
    // that both were passed over, and that the unreadable file did not stop the rest.
    tree.unreadable("game/common/technologies/zz_dip.txt");
    const std::vector<TechTable> tables = load_technologies(tree.open(true), {});
    EXPECT_EQ(kinds_of(tables), (std::vector<std::string>{"adm", "mil"}));
    // The size is asserted on its own because the comparison above does not stop the test, and the
    // indexing below needs two tables.
    ASSERT_EQ(tables.size(), 2u);
    // A readable file without levels still makes its table.
    EXPECT_TRUE(tables[0].levels.empty());
    ASSERT_EQ(tables[1].levels.size(), 1u);
    // The mod's file of the same path stands in for the base one entirely: one level, with year 2,
    // not two levels.
    EXPECT_EQ(tables[1].levels[0].year, "2");
    // Opened without the mod, the same tree answers with the base game's year 1.
    EXPECT_EQ(load_technologies(tree.open(false), {})[1].levels[0].year, "1");
}

// Of the five entries, two count: the scalar, the key with a capital and the block without a key
// are all passed over, leaving years 1 and 2.
TEST(TechnologyTables, levels_are_the_technology_blocks) {
    std::vector<TechTable> tables;
    add_technology_file(
        "technology = { year = 1 }\ntechnology = 5\nTechnology = { year = 9 }\n{ year = 8 }\ntechnology = { year = 2 }\n",
        "common/technologies/mil.txt", {{"mil_tech_cs_1_name", "Second"}}, tables);
    ASSERT_EQ(tables.size(), 1u);
    ASSERT_EQ(tables[0].levels.size(), 2u);
    // The scalar line neither makes a level nor shifts the index after it.
    EXPECT_EQ(tables[0].levels[1].index, 1u);
    EXPECT_EQ(tables[0].levels[1].year, "2");
    EXPECT_EQ(tables[0].levels[1].name, "Second");
    // No text exists for the description, and it then stays unset, with no fallback made up for
    // it.
    EXPECT_EQ(tables[0].levels[1].desc, std::nullopt);
}

// Each statement of a level goes by its key and its form: year and enable have places of their
// own, other scalars split into modifiers and unlocks, and the keys of nested blocks go to
// raw_extra.
TEST(TechnologyTables, level_statements_sort_into_their_lists) {
    struct Case {
        const char* name;
        const char* body;
        std::optional<std::string> year;
        std::vector<std::string> modifiers;
        std::vector<std::string> unlocks;
        std::vector<std::string> units;
        std::vector<std::string> raw_extra;
    };
    // Repeats are treated differently in each place. The last scalar year wins, enable lines are
    // all kept even when equal, and a nested block's key is listed once at its first place, so a,
    // b, a gives a, b. A year written as a block is listed as extra and leaves the earlier 1444
    // standing. Keys match by exact case, which makes "Enable = a" an ordinary unlock.
    const std::vector<Case> cases = {
        {"the last year wins", "year = 1444\nland_morale = 0.5\nyear = 1453", "1453", {"land_morale"}, {}, {}, {}},
        {"no year", "land_morale = 0.5", std::nullopt, {"land_morale"}, {}, {}, {}},
        {"a year block is no year", "year = 1444\nyear = { 1 }", "1444", {}, {}, {}, {"year"}},
        {"a year is never a modifier", "year = 1444", "1444", {}, {}, {}, {}},
        {"enable lines, twice kept", "enable = a\nenable = b\nenable = a", std::nullopt, {}, {}, {"a", "b", "a"}, {}},
        {"a numeric enable is a unit", "enable = 5", std::nullopt, {}, {}, {"5"}, {}},
        {"Enable is no enable", "Enable = a", std::nullopt, {}, {"Enable"}, {}, {}},
        {"an empty value is an unlock", "may_x = \"\"", std::nullopt, {}, {"may_x"}, {}, {}},
        {"nested blocks once each", "a = { x = 1 }\nb = { }\na = { y = 2 }", std::nullopt, {}, {}, {}, {"a", "b"}},
        {"keyless entries are ignored", "loose\n{ x = 1 }\nm = 1", std::nullopt, {"m"}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        const TechLevel level = level_of(c.body);
        EXPECT_EQ(level.year, c.year) << c.name;
        EXPECT_EQ(keys_of(level.modifiers), c.modifiers) << c.name;
        EXPECT_EQ(keys_of(level.unlocks), c.unlocks) << c.name;
        std::vector<std::string> units;
        // For a unit the name is in the value, since its key is enable, so values are collected
        // here instead of keys.
        for (const TechEffect& unit : level.units) units.push_back(unit.value);
        EXPECT_EQ(units, c.units) << c.name;
        EXPECT_EQ(level.raw_extra, c.raw_extra) << c.name;
    }
}

// A modifier tries MODIFIER_ with the upper-cased key, then the key itself, then the key made
// readable, abc_def becoming "Abc Def". Unlocks and units skip the first step.
TEST(TechnologyTables, labels_fall_back_in_order) {
    struct Case {
        const char* name;
        LocMap loc;
        const char* statement;
        const char* label;
    };
    const std::vector<Case> cases = {
        {"the modifier text", {{"MODIFIER_ABC_DEF", "Modifier"}, {"abc_def", "Key"}}, "abc_def = 1", "Modifier"},
        {"the key's text", {{"abc_def", "Key"}}, "abc_def = 1", "Key"},
        {"the key humanized", {}, "abc_def = 1", "Abc Def"},
        {"an unlock has no modifier text", {{"MODIFIER_ABC_DEF", "Modifier"}}, "abc_def = yes", "Abc Def"},
        {"an unlock's key text", {{"abc_def", "Key"}}, "abc_def = yes", "Key"},
        {"a unit's text", {{"my_guard", "Guard"}}, "enable = \" my_guard \"", "Guard"},
        {"a unit humanized", {}, "enable = my_guard", "My Guard"},
    };
    for (const Case& c : cases) {
        const TechLevel level = level_of(c.statement, c.loc);
        // The statement may land in any of the three lists, so they are joined, and the size check
        // proves that it made one effect only.
        std::vector<TechEffect> all = level.modifiers;
        all.insert(all.end(), level.unlocks.begin(), level.unlocks.end());
        all.insert(all.end(), level.units.begin(), level.units.end());
        ASSERT_EQ(all.size(), 1u) << c.name;
        EXPECT_EQ(all[0].label, c.label) << c.name;
    }
    // The unit's value is trimmed as well, not just the text used for its label.
    EXPECT_EQ(level_of("enable = \" my_guard \"").units.at(0).value, "my_guard");
}

// Within a group the first statement of a key decides, unlike a level's year, where the last
// scalar wins. The same holds for the groups key at the top of the file.
TEST(TechnologyCatalog, groups_follow_the_reading_rules) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> keys;
        std::optional<std::string> start_level;
        std::optional<std::string> start_cost_modifier;
        std::vector<std::string> raw_extra;
    };
    // The first entry hides later ones even when its form is wrong: a start_level block followed
    // by "start_level = 5" leaves the level unset, and "groups = 1" hides a proper block after it.
    // Values are trimmed, " 3 " giving "3", and stay text. A repeated group key is not merged but
    // gives two groups.
    const std::vector<Case> cases = {
        {"start_level twice: the first", "groups = { g = { start_level = 3 start_level = 5 } }", {"g"}, "3",
         std::nullopt, {}},
        {"a block first hides a later scalar", "groups = { g = { start_level = { 1 } start_level = 5 } }", {"g"},
         std::nullopt, std::nullopt, {}},
        {"the other keys once each",
         "groups = { g = { start_level = \" 3 \" start_cost_modifier = 0.5 nation = { } x = 1 x = 2 } }", {"g"},
         "3", "0.5", {"nation", "x"}},
        {"keyed scalars and keyless entries make no group", "groups = { a = 1 b { } g = { } }", {"g"}, std::nullopt,
         std::nullopt, {}},
        {"a repeated key gives two groups", "groups = { g = { } g = { } }", {"g", "g"}, std::nullopt, std::nullopt,
         {}},
        {"a scalar groups hides a later block", "groups = 1\ngroups = { g = { } }", {}, {}, {}, {}},
        {"only the first groups block", "groups = { g = { } }\ngroups = { h = { } }", {"g"}, std::nullopt,
         std::nullopt, {}},
        {"no groups", "tables = { }", {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<TechGroup> groups = read_technology_groups(c.text, {});
        std::vector<std::string> keys;
        for (const TechGroup& group : groups) keys.push_back(group.key);
        EXPECT_EQ(keys, c.keys) << c.name;
        // With no group there is nothing to take back() of, and the empty key list has already
        // been compared.
        if (groups.empty()) continue;
        // The last group is checked, which in these cases is the only one or the second of two
        // equal ones.
        EXPECT_EQ(groups.back().start_level, c.start_level) << c.name;
        EXPECT_EQ(groups.back().start_cost_modifier, c.start_cost_modifier) << c.name;
        EXPECT_EQ(groups.back().raw_extra, c.raw_extra) << c.name;
        EXPECT_EQ(groups.back().file, "common/technology.txt") << c.name;
    }
}

// The mod's file is not merged with the base one: western and eastern are gone and modded alone
// remains.
TEST(TechnologyCatalog, the_mods_groups_file_replaces_the_base_one) {
    const TechTree tree(TreeFiles{{"common/technology.txt", "groups = { western = { } eastern = { } }\n"},
                                  {"common/technologies/mil.txt", "technology = { }\n"}},
                        TreeFiles{{"common/technology.txt", "groups = { modded = { start_level = 1 } }\n"}});
    const TechnologyCatalog catalog = tree.catalog();
    ASSERT_EQ(catalog.groups.size(), 1u);
    EXPECT_EQ(catalog.groups[0].key, "modded");
    // No localisation is given, so the name is made from the key.
    EXPECT_EQ(catalog.groups[0].name, "Modded");
    EXPECT_EQ(catalog.groups[0].file, "common/technology.txt");

    // Without the groups file the tables are still answered.
    const TechTree bare(TreeFiles{{"common/technologies/mil.txt", "technology = { }\n"}});
    EXPECT_TRUE(bare.catalog().groups.empty());
    EXPECT_EQ(bare.catalog().tables.size(), 1u);
}

// Goes through the command with its JSON arguments, so the field names in the answer and the error
// texts are checked along with the reading.
TEST(TechnologyCatalog, the_command_reads_testdata_and_refuses_bad_paths) {
    const std::string install = gamefiles::test::testdata_root() / "install";
    // A null modPath means that no mod is opened, which is no error.
    Result<Json> answer = test::run("get_technologies", {{"installPath", install}, {"modPath", nullptr}});
    ASSERT_TRUE(answer.ok()) << answer.error();
    // Stops the test before the answer is indexed; position 2 is the military table because of the
    // fixed adm, dip, mil order.
    ASSERT_EQ((*answer)["tables"].size(), 3u);
    EXPECT_EQ((*answer)["tables"][2]["kind"], "mil");
    EXPECT_EQ((*answer)["tables"][2]["levels"][0]["name"], "Pikes and Levies");
    EXPECT_EQ((*answer)["tables"][2]["levels"][0]["units"][0]["value"], "western_medieval_infantry");
    // A level without a year keeps the field and sets it to null.
    EXPECT_EQ((*answer)["tables"][0]["levels"][2]["year"], nullptr);
    EXPECT_EQ((*answer)["groups"][0]["key"], "western");
    // The start level is sent as text, as it stands in the script, not as a JSON number.
    EXPECT_EQ((*answer)["groups"][0]["startLevel"], "3");

    const std::string missing = (gamefiles::test::testdata_root() / "none").string();
    // Each bad path has its own message. The second call gives a good install path, so the refusal
    // there can only come from the mod path.
    EXPECT_EQ(test::call("get_technologies", {{"installPath", missing}}), "ERROR Base game not found: " + missing);
    EXPECT_EQ(test::call("get_technologies", {{"installPath", install}, {"modPath", missing}}),
              "ERROR Mod project not found: " + missing);
}

}  // namespace
}  // namespace rk::mechanics
