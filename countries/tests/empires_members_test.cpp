// get_hre_members and get_hre_electors: the empire's provinces and electors
// at the view date, and who could become an elector.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "countries/src/empires_electors.hpp"
#include "countries/tests/countries_rows.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::countries {
namespace {

using gamefiles::test::GameTree;
using gamefiles::test::InstallTree;
using gamefiles::test::TreeFiles;

TEST(get_hre_members, lists_each_member_province_once_in_ascending_order) {
    GameTree t;
    // By name, "12 - Lubeck.txt" would sort before "3 - Koln.txt". The expected 1, 3, 12, 20
    // therefore shows that ids are sorted as numbers.
    t.write("game/history/provinces/12 - Lubeck.txt", "hre = yes\n");
    // This is the one province whose state changes between the two calls below, as it leaves on
    // 1500.1.1.
    t.write("game/history/provinces/3 - Koln.txt", "hre = yes\n1500.1.1 = { hre = no }\n");
    // Two files of one province: a member when either says so.
    t.write("game/history/provinces/1 - Wien.txt", "hre = no\n");
    // Both file names give province 1, which must be listed once although two files describe it.
    t.write("game/history/provinces/1-Wien.txt", "hre = yes\n");
    t.write("game/history/provinces/7 - Roma.txt", "owner = PAP\n");
    // The mod's file of a name replaces the base one.
    t.write("game/history/provinces/20 - Praha.txt", "hre = no\n");
    t.write("mod/history/provinces/20 - Praha.txt", "hre = yes\n");
    t.write("game/history/provinces/30 - Bern.txt.bak", "hre = yes\n");
    // The unreadable file has a definition row, so its absence from the answer comes from the
    // failed read; the call itself still succeeds.
    t.unreadable("game/history/provinces/40 - Basel.txt");
    // No definition row: no province of the map, whatever its history says.
    t.write("game/history/provinces/50 - Nowhere.txt", "hre = yes\n");
    // Every province but 50 has a row here, including those left out for other reasons, so that
    // each exclusion has a single cause.
    t.write("game/map/definition.csv", "province;red;green;blue;x;x\n1;1;1;1;Wien;x\n3;3;3;3;Koln;x\n"
                                       "7;7;7;7;Roma;x\n12;12;12;12;Lubeck;x\n20;20;20;20;Praha;x\n"
                                       "30;30;30;30;Bern;x\n40;40;40;40;Basel;x\n");
    // The caches are emptied after the tree is written and before the first call, so nothing
    // remembered from an earlier test can answer for these files.
    gamefiles::clear_all_caches();
    const Json base = {{"installPath", t.path("game")}, {"modPath", t.path("mod")}};
    Json before = base;
    before["date"] = "1499.12.31";
    EXPECT_EQ(test::call("get_hre_members", before),
              R"({"provinceCount":4,"provinceIds":[1,3,12,20],"date":"1499.12.31"})");
    // The padded date is answered in its plain form, 1500.1.1. Koln leaves on that very day, so
    // the count falls from 4 to 3. The caches are not cleared between the two calls, so a result
    // kept for the first date must not be returned for the second.
    Json on = base;
    on["date"] = "1500.01.01";
    EXPECT_EQ(test::call("get_hre_members", on), R"({"provinceCount":3,"provinceIds":[1,12,20],"date":"1500.1.1"})");
}

TEST(get_hre_members, answers_the_ui_call_with_null_paths_and_date_at_the_default_bookmark) {
    const InstallTree tree(TreeFiles{{"common/bookmarks/a.txt", "bookmark = { date = 1500.1.1 default = yes }\n"},
                                     {"history/provinces/3 - Koln.txt", "hre = yes\n1500.1.1 = { hre = no }\n"}});
    gamefiles::clear_all_caches();
    // Null for the mod path and the date means the same as leaving them out. The date 1500.1.1 in
    // the answer comes from the bookmark marked as default, not from the fallback 1444.11.11.
    const Json args = {{"installPath", tree.path("game")}, {"modPath", nullptr}, {"date", nullptr}};
    EXPECT_EQ(test::call("get_hre_members", args),
              R"({"provinceCount":0,"provinceIds":[],"date":"1500.1.1"})");
}

TEST(get_hre_members, errors_are_those_of_the_context_and_the_date) {
    const InstallTree tree;
    gamefiles::clear_all_caches();
    const std::string game = tree.path("game");
    const std::string missing = tree.path("nowhere");
    EXPECT_EQ(test::call("get_hre_members", {{"installPath", missing}}), "ERROR Base game not found: " + missing);
    EXPECT_EQ(test::call("get_hre_members", {{"installPath", game}, {"modPath", missing}}),
              "ERROR Mod project not found: " + missing);
    // A date without its day is refused and not completed. A missing date is fine and gives
    // 1444.11.11, as the next check shows.
    EXPECT_EQ(test::call("get_hre_members", {{"installPath", game}, {"date", "1444.11"}}),
              "ERROR Invalid date: 1444.11");
    EXPECT_EQ(test::call("get_hre_members", {{"installPath", game}}),
              R"({"provinceCount":0,"provinceIds":[],"date":"1444.11.11"})");
}

TEST(elector_file_tag, the_first_three_bytes_raised_when_they_are_whole_characters) {
    struct Case {
        const char* name;
        std::optional<std::string> expected;
    };
    // The extension is matched in any case, but it must come last, so "abc.txt.bak" has no tag.
    // The length counts bytes: a two-byte letter plus "a" fills the three. The literals are split
    // after the hex escapes because a following "a" or "A" would otherwise be read as another hex
    // digit.
    const Case cases[] = {
        {"SWE - Sweden.txt", "SWE"},
        {"swe.txt", "SWE"},
        {"SWEDEN.txt", "SWE"},
        {"Swe.TXT", "SWE"},
        {"abc.txt.bak", std::nullopt},
        {"ab", std::nullopt},
        // A two-byte letter in the first three bytes: whole, raised.
        {"\xC3\xA9" "a.txt", "\xC3\x89" "A"},
        // The third byte opens a two-byte letter: no tag.
        {"ab\xC3\xA9.txt", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(elector_file_tag(c.name), c.expected) << c.name;
}

// Names sort as bytes: "BRA" before "Bohemia".
TEST(get_hre_electors, electors_by_tag_candidates_by_name_one_per_tag) {
    // Electors depend on the date, while candidates are all tags that have a history file,
    // electors included. One tree covers both lists, so each file below matters for the two of
    // them.
    GameTree t;
    t.write("game/localisation/names_l_english.yml", "l_english:\n BOH: \"Bohemia\"\n SAX: \"Saxony\"\n");
    t.write("game/history/countries/BOH - Bohemia.txt", "elector = yes\n");
    t.write("game/history/countries/SAX - Saxony.txt", "elector = no\n1500.1.1 = { elector = yes }\n");
    t.write("game/history/countries/PAL - Palatinate.txt", "elector = yes\n1500.1.1 = { elector = no }\n");
    // Two files of one tag: one elector, one candidate from the first file.
    t.write("game/history/countries/BRA - Brandenburg.txt", "elector = yes\n");
    // This name gives the tag BRA as well. The answer must keep "BRA - Brandenburg.txt" as the
    // history file of the single candidate.
    t.write("game/history/countries/bra.txt", "elector = yes\n");
    t.write("game/history/countries/ulm.txt", "government = republic\n");
    // The third byte of this name is half a letter, so there is no tag and the file joins neither
    // list, in spite of its elector statement.
    t.write("game/history/countries/ab\xC3\xA9.txt", "elector = yes\n");
    // A dated block whose first elector statement is a block is ignored.
    t.write("game/history/countries/MAI - Mainz.txt", "1400.1.1 = { elector = { x } elector = yes }\n");
    // A candidate needs just the file name, so TRI is offered although its content cannot be read;
    // it is no elector.
    t.unreadable("game/history/countries/TRI - Trier.txt");
    // The mod's file replaces the base one, so BOH loses its vote but remains a candidate.
    t.write("mod/history/countries/BOH - Bohemia.txt", "elector = no\n");
    const Json args = {{"installPath", t.path("game")}, {"modPath", t.path("mod")}, {"date", "1500.1.1"}};
    // On 1500.1.1 SAX has just become an elector and PAL has just ceased to be one. Candidates
    // sort by display name: "BRA" precedes "Bohemia" because the capital R has a lower byte value
    // than the small o.
    EXPECT_EQ(test::call("get_hre_electors", args),
              R"({"electors":[{"tag":"BRA","name":"BRA"},{"tag":"SAX","name":"Saxony"}],)"
              R"("candidates":[{"tag":"BRA","name":"BRA","historyFile":"history/countries/BRA - Brandenburg.txt"},)"
              R"({"tag":"BOH","name":"Bohemia","historyFile":"history/countries/BOH - Bohemia.txt"},)"
              R"({"tag":"MAI","name":"MAI","historyFile":"history/countries/MAI - Mainz.txt"},)"
              R"({"tag":"PAL","name":"PAL","historyFile":"history/countries/PAL - Palatinate.txt"},)"
              R"({"tag":"SAX","name":"Saxony","historyFile":"history/countries/SAX - Saxony.txt"},)"
              R"({"tag":"TRI","name":"TRI","historyFile":"history/countries/TRI - Trier.txt"},)"
              R"({"tag":"ULM","name":"ULM","historyFile":"history/countries/ulm.txt"}]})");
}

TEST(get_hre_electors, no_country_histories_give_empty_lists_and_errors_are_the_context_s) {
    const InstallTree tree;
    const std::string missing = tree.path("nowhere");
    EXPECT_EQ(test::call("get_hre_electors", {{"installPath", tree.path("game")}}),
              R"({"electors":[],"candidates":[]})");
    EXPECT_EQ(test::call("get_hre_electors", {{"installPath", missing}}), "ERROR Base game not found: " + missing);
    // The date is checked even though there are no histories to judge by it.
    EXPECT_EQ(test::call("get_hre_electors", {{"installPath", tree.path("game")}, {"date", "x"}}),
              "ERROR Invalid date: x");
}

}  // namespace
}  // namespace rk::countries
