// The missing-localisation report with the readers of script content, run
// through its command row as the application registers it: on a small tree
// the test writes and on the test tree.
#include <gtest/gtest.h>

#include <string>

#include "content_rows.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::content::loc_report_readers_test {
namespace {

std::string report(const Json& args) { return test::call("missing_loc_report", args); }

TEST(loc_report_readers, lists_the_mods_unlocalised_decisions_and_missions) {
    gamefiles::test::GameTree tree;
    // Nothing of the base game is reported, localised or not.
    tree.write("game/decisions/base.txt", "country_decisions = { base_d = { } }");
    tree.write("game/missions/base.txt", "base_s = { base_m = { } }");
    tree.write("game/localisation/base_l_english.yml", "l_english:\n mod_d_title:0 \"Mod D\"\n");
    tree.write("mod/decisions/mod.txt", "country_decisions = { mod_d = { } mod_e = { } }");
    tree.write("mod/missions/mod.txt", "mod_s = { potential = { } mod_m = { } done_m = { } }");
    tree.write("mod/localisation/mod_l_english.yml",
               "l_english:\n mod_e_title:0 \"E\"\n mod_e_desc:0 \"\"\n done_m_title:0 \"T\"\n done_m_desc:0 \"D\"\n");
    EXPECT_EQ(report({{"installPath", tree.path("game")}, {"modPath", tree.path("mod")}}),
              R"([{"key":"mod_d_desc","kind":"decision","entity":"mod_d","file":"decisions/mod.txt"},)"
              R"({"key":"mod_m_title","kind":"mission","entity":"mod_m","file":"missions/mod.txt"},)"
              R"({"key":"mod_m_desc","kind":"mission","entity":"mod_m","file":"missions/mod.txt"}])");
    EXPECT_EQ(report({{"installPath", tree.path("game")}}), "[]");
}

TEST(loc_report_readers, lists_the_unlocalised_event_of_the_test_mod) {
    const std::string install = (gamefiles::test::testdata_root() / "install").string();
    const std::string mod = (gamefiles::test::testdata_root() / "mods/main_mod").string();
    const std::string answer = report({{"installPath", install}, {"modPath", mod}});
    for (const char* key : {"rk_mod.1.t", "rk_mod.1.d"}) {
        const std::string entry = std::string(R"({"key":")") + key +
                                  R"(","kind":"event","entity":"rk_mod.1","file":"events/main_mod_events.txt"})";
        EXPECT_NE(answer.find(entry), std::string::npos) << answer;
    }
}

}  // namespace
}  // namespace rk::content::loc_report_readers_test
