// The texts of a new unit file: the land and naval templates byte for byte,
// which template a category takes and its defaults, the keys refused, and
// the text read back as a unit.
#include "mechanics/src/unit_scaffold.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/src/white_space.hpp"
#include "gamefiles/tests/hostile_words.hpp"
#include "mechanics/src/unit_definitions.hpp"
#include "mechanics/tests/mechanics_rows.hpp"

namespace rk::mechanics {
namespace {

// Drives the builder of new unit files with accepted and refused input, then parses its output
// with read_unit_file to show that writer and reader agree. This helper serves the input that must
// be accepted: on an error it records a failure and returns an empty scaffold, so the calling test
// runs on without dereferencing a failed result. Refusals go to build_unit_file_scaffold directly
// or through test::call, which gives errors back as text starting with "ERROR".
ObjectScaffold scaffold(std::string_view key, std::string_view category, std::string_view unit_type) {
    Result<ObjectScaffold> answer = build_unit_file_scaffold(key, category, unit_type);
    EXPECT_TRUE(answer.ok()) << answer.error();
    return answer.ok() ? *answer : ObjectScaffold{};
}

TEST(UnitScaffold, the_land_and_naval_templates) {
    // The empty unit type becomes western here. Comparing the dump pins the order of the fields
    // and the localisation entry along with the text.
    const Json land = scaffold("my_guard", "infantry", "");
    EXPECT_EQ(land.dump(),
              R"({"key":"my_guard","file":"common/units/my_guard.txt","text":"# My Guard\n\ntype = infantry\n)"
              R"(unit_type = western\n\nmaneuver = 0\noffensive_morale = 1\ndefensive_morale = 1\n)"
              R"(offensive_fire = 0\ndefensive_fire = 0\noffensive_shock = 0\ndefensive_shock = 0\n",)"
              R"("locEntries":[{"key":"my_guard","value":"My Guard"}]})");
    EXPECT_EQ(scaffold("war_galley", "galley", "western").text,
              "# War Galley\n\ntype = galley\n\nhull_size = 20\nbase_cannons = 20\nblockade = 5\nsail_speed = 5\n"
              "sailors = 100\nsprite_level = 1\n");
}

TEST(UnitScaffold, the_category_picks_the_template_and_its_defaults) {
    struct Case {
        const char* name;
        const char* category;
        const char* unit_type;
        const char* type_lines;
    };
    // Category and unit type are trimmed before use, and blanks alone count as empty. The land
    // match is exact as to case, so Cavalry gets the naval template with its capital kept. The
    // blank line closing each expected text proves that no unit_type line follows a naval type.
    const Case cases[] = {
        {"blanks around a land category", " cavalry ", "", "type = cavalry\nunit_type = western\n\n"},
        {"a capital is no land category", "Cavalry", "", "type = Cavalry\n\n"},
        {"no category is a heavy ship", "", "", "type = heavy_ship\n\n"},
        {"blanks only are no category", " \t", "", "type = heavy_ship\n\n"},
        {"a naval unit drops its unit type", "galley", "western", "type = galley\n\n"},
        {"a unit type of blanks is western", "artillery", "   ", "type = artillery\nunit_type = western\n\n"},
        {"a unit type is trimmed", "infantry", " eastern ", "type = infantry\nunit_type = eastern\n\n"},
    };
    for (const Case& c : cases) {
        const std::string text = scaffold("u", c.category, c.unit_type).text;
        // 5 is the length of "# U\n\n", the heading for the key u, so the comparison covers the
        // heading and the type lines but leaves out the stats.
        EXPECT_EQ(text.substr(0, 5 + std::string(c.type_lines).size()), std::string("# U\n\n") + c.type_lines)
            << c.name;
    }
}

TEST(UnitScaffold, the_key_stays_a_file_name_in_common_units) {
    for (const std::string& key : std::vector<std::string>{"my_guard", "1st_guard", "Guard.v2", "a..b", std::string(251, 'g')})
        EXPECT_TRUE(build_unit_file_scaffold(key, "infantry", "").ok()) << key;
    // Only a key that is ".." as a whole is refused; a..b above passes.
    EXPECT_EQ(build_unit_file_scaffold("..", "infantry", "").error(),
              "Invalid key \"..\": a name that becomes a file name cannot be \"..\"");
    // "{key}.txt" within the file system's 255 bytes.
    EXPECT_EQ(build_unit_file_scaffold(std::string(252, 'g'), "infantry", "").error(),
              "Invalid key \"" + std::string(60, 'g') +
                  "...\": a name that becomes a file name cannot be longer than 251 bytes");
    // The builder takes an empty unit type, but the command needs the argument itself to be there.
    EXPECT_EQ(test::call("scaffold_unit_file", {{"key", "x"}, {"category", "infantry"}}),
              "ERROR invalid args `unitType` for command `scaffold_unit_file`: command scaffold_unit_file missing "
              "required key unitType");
}

TEST(UnitScaffold, the_command_refuses_each_field_that_is_no_script_word) {
    const Json good = {{"key", "my_guard"}, {"category", "infantry"}, {"unitType", "western"}};
    // Category and unit type are trimmed; an empty one takes its default.
    for (const auto& [field, what] :
         {std::pair{"key", "key"}, std::pair{"category", "unit category"}, std::pair{"unitType", "unit type"}})
        for (const gamefiles::test::HostileWord& word : gamefiles::test::hostile_words()) {
            // Words that trim to nothing would be accepted as the default in these two fields, so
            // they are skipped. The key has no default and is tested with every word.
            if (std::string_view(field) != "key" && gamefiles::trim_unicode_space(word.text).empty()) continue;
            // A fresh copy for each word keeps the other two fields valid, so the refusal can only
            // come from the field under test.
            Json args = good;
            args[field] = word.text;
            EXPECT_EQ(test::call("scaffold_unit_file", args), "ERROR " + gamefiles::test::word_refusal(what, word))
                << field << ": " << word.name;
        }
    // The issue's unit type: it would have given the unit that morale.
    EXPECT_EQ(test::call("scaffold_unit_file",
                         {{"key", "my_guard"}, {"category", "infantry"}, {"unitType", " western offensive_morale = 9 "}}),
              "ERROR Invalid unit type \"western offensive_morale = 9\": a word written into a script cannot hold "
              "white space");
}

TEST(UnitScaffold, the_text_reads_back_as_the_unit) {
    const UnitDefinition land = read_unit_file(scaffold("my_guard", "infantry", "").text, "my_guard.txt",
                                               gamefiles::FileOrigin::Mod, {}, {});
    EXPECT_TRUE(land.is_land);
    EXPECT_EQ(land.unit_type, "western");
    // The template sets offensive_morale and defensive_morale to 1 and the other five pips to 0,
    // which gives 2.
    EXPECT_EQ(land.total_pips, 2);
    EXPECT_TRUE(land.raw_extra.empty());
    // The empty category takes its default, heavy_ship. Of the six stats the naval template
    // writes, five are read as pips, and sprite_level belongs to no field and lands in raw_extra.
    const UnitDefinition naval =
        read_unit_file(scaffold("my_ship", "", "").text, "my_ship.txt", gamefiles::FileOrigin::Mod, {}, {});
    EXPECT_EQ(naval.category, "heavy_ship");
    EXPECT_EQ(naval.pips.size(), 5u);
    EXPECT_EQ(naval.raw_extra, std::vector<std::string>{"sprite_level"});
}

}  // namespace
}  // namespace rk::mechanics
