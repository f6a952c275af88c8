// The missing-localisation report with the readers of script content, run
// through its command row as the application registers it.
#include <gtest/gtest.h>

#include <string>

#include "content/src/loc_report_readers.hpp"
#include "core/src/command_table.hpp"
#include "core/tests/no_app.hpp"
#include "gamefiles/src/commands.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::content::loc_report_readers_test {
namespace {

// Runs the report as a command and returns its JSON as text. A failure comes back as text starting
// with "ERROR ", so it cannot pass for a report, and a failed comparison prints the reason.
std::string report(const Json& args) {
    core::CommandTable table;
    // The readers are handed in at registration, so this has to come before the row is run.
    gamefiles::register_gamefiles_commands(table, loc_report_readers());
    Result<core::Answer> answer = core::test::run_row(table, "missing_loc_report", args);
    if (!answer) return "ERROR " + answer.error();
    return std::get<Json>(*answer).dump();
}

TEST(loc_report_readers, lists_the_mods_unlocalised_decisions_and_missions) {
    gamefiles::test::GameTree tree;
    // Nothing of the base game is reported, localised or not.
    tree.write("game/decisions/base.txt", "country_decisions = { base_d = { } }");
    tree.write("game/missions/base.txt", "base_s = { base_m = { } }");
    tree.write("game/localisation/base_l_english.yml", "l_english:\n mod_d_title:0 \"Mod D\"\n");
    // mod_d gets its title from the base game's localisation, so only its description is reported:
    // a key counts as localised whichever layer has it.
    tree.write("mod/decisions/mod.txt", "country_decisions = { mod_d = { } mod_e = { } }");
    tree.write("mod/missions/mod.txt", "mod_s = { potential = { } mod_m = { } done_m = { } }");
    // The description of mod_e is there but empty, and it is not reported; a key has to be absent
    // to be listed.
    tree.write("mod/localisation/mod_l_english.yml",
               "l_english:\n mod_e_title:0 \"E\"\n mod_e_desc:0 \"\"\n done_m_title:0 \"T\"\n done_m_desc:0 \"D\"\n");
    EXPECT_EQ(report({{"installPath", tree.path("game")}, {"modPath", tree.path("mod")}}),
              R"([{"key":"mod_d_desc","kind":"decision","entity":"mod_d","file":"decisions/mod.txt"},)"
              R"({"key":"mod_m_title","kind":"mission","entity":"mod_m","file":"missions/mod.txt"},)"
              R"({"key":"mod_m_desc","kind":"mission","entity":"mod_m","file":"missions/mod.txt"}])");
    // Without a modPath there is no mod content to report on, so the unlocalised base_d and base_m
    // stay out.
    EXPECT_EQ(report({{"installPath", tree.path("game")}}), "[]");
}

}  // namespace
}  // namespace rk::content::loc_report_readers_test
