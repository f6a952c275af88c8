// The mechanics commands through their rows, as the dispatcher runs them:
// arguments, errors and the shape of each answer.
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "core/src/memory_budget.hpp"
#include "gamefiles/tests/temp_tree.hpp"
#include "mechanics/tests/mechanics_rows.hpp"

namespace rk::mechanics {
namespace {

using gamefiles::test::InstallTree;

using test::run;

// Success comes back as the text "no error", so a test that expects a refusal fails with a
// readable mismatch instead of asking a good answer for its error.
std::string error_of(const char* name, const Json& args) {
    Result<Json> answer = run(name, args);
    return answer ? "no error" : answer.error();
}

TEST(MechanicsCommands, family_list_leaves_out_the_empire_families_and_ignores_its_arguments) {
    // The second set of arguments names a folder that does not exist; were the paths read, this
    // round would fail or differ from the one with no arguments.
    for (const Json& args : {Json::object(), Json{{"installPath", "/nowhere"}, {"modPath", nullptr}}}) {
        Result<Json> answer = run("get_mechanic_families", args);
        ASSERT_TRUE(answer.ok()) << answer.error();
        const Json& list = *answer;
        // The size is asserted before front() and back() are used. It is a fixed number, so adding
        // or removing a listed family means changing it here.
        ASSERT_EQ(list.size(), 47u);
        EXPECT_EQ(list.front()["id"], "disasters");
        EXPECT_EQ(list.back()["id"], "insults");
        // The three ids are looked for by name because the count alone would not notice one of
        // them taking the place of another family.
        for (const Json& family : list) {
            EXPECT_NE(family["id"], "decrees");
            EXPECT_NE(family["id"], "imperial_incidents");
            EXPECT_NE(family["id"], "imperial_reforms");
        }
    }
}

TEST(MechanicsCommands, one_family_by_its_exact_key) {
    // The family asked for is one that the list leaves out, so this also shows that the lookup by
    // key covers more than the list.
    Result<Json> decrees = run("get_mechanic_family", {{"family", "decrees"}});
    ASSERT_TRUE(decrees.ok()) << decrees.error();
    EXPECT_EQ((*decrees)["id"], "decrees");
    EXPECT_TRUE((*decrees)["descSuffix"]);
    // The listed id is "disasters"; the capital letter alone makes the key unknown, so the match
    // respects case.
    EXPECT_EQ(error_of("get_mechanic_family", {{"family", "Disasters"}}), "Unknown mechanics family: Disasters");
    // A missing key is refused while the arguments are read, with a message that names both the
    // argument and the command, unlike the plain message for a family that is not known.
    EXPECT_EQ(error_of("get_mechanic_family", Json::object()),
              "invalid args `family` for command `get_mechanic_family`: command get_mechanic_family missing required key family");
}

TEST(MechanicsCommands, get_mechanics_answers_the_list_or_the_first_error) {
    const InstallTree tree(gamefiles::test::TreeFiles{{"common/insults/a.txt", "rude = { trigger = { always = yes } }\n"}});
    Result<Json> answer = run("get_mechanics", {{"installPath", tree.path("game")}, {"family", "insults"}});
    ASSERT_TRUE(answer.ok()) << answer.error();
    // The keys are gathered in the order the answer holds them, so the comparison checks their
    // order as well as their names.
    std::vector<std::string> keys;
    for (const auto& item : answer->items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"meta", "objects"}));
    EXPECT_EQ((*answer)["meta"]["id"], "insults");
    ASSERT_EQ((*answer)["objects"].size(), 1u);
    // The first block of its key in a file has an editKey equal to the key, with no number after
    // it.
    EXPECT_EQ((*answer)["objects"][0]["editKey"], "rude");

    EXPECT_EQ(error_of("get_mechanics", {{"installPath", tree.path("game")}, {"family", "foo"}}),
              "Unknown mechanics family: foo");
    // A bad installation is reported before a bad family.
    const std::string missing = tree.path("none");
    EXPECT_EQ(error_of("get_mechanics", {{"installPath", missing}, {"family", "foo"}}),
              "Base game not found: " + missing);
    // The installation and the family are both good here, which leaves the mod folder as the one
    // thing that can be refused.
    EXPECT_EQ(error_of("get_mechanics", {{"installPath", tree.path("game")}, {"modPath", missing}, {"family", "insults"}}),
              "Mod project not found: " + missing);
}

TEST(MechanicsCommands, get_rebels_answers_the_list_with_its_project_file) {
    const InstallTree tree(gamefiles::test::TreeFiles{{"common/rebel_types/a.txt", "noble_rebels = { general = yes }\n"}});
    Result<Json> answer = run("get_rebels", {{"installPath", tree.path("game")}, {"modPath", nullptr}});
    ASSERT_TRUE(answer.ok()) << answer.error();
    EXPECT_EQ((*answer)["projectFile"], "common/rebel_types/zz_rktoolkit_rebel_types.txt");
    ASSERT_EQ((*answer)["factions"].size(), 1u);
    // The script gives the faction no name, and the title comes out as the words of its key,
    // noble_rebels, split at the underscore and capitalised.
    EXPECT_EQ((*answer)["factions"][0]["title"], "Noble Rebels");
    const std::string missing = tree.path("none");
    // modPath is left out altogether, and the error is still about the game folder, so a missing
    // modPath is accepted just as the null above is.
    EXPECT_EQ(error_of("get_rebels", {{"installPath", missing}}), "Base game not found: " + missing);
    EXPECT_EQ(error_of("get_rebels", {{"installPath", tree.path("game")}, {"modPath", missing}}),
              "Mod project not found: " + missing);
}

// The refusal travels as a MemoryBudgetExceeded exception through run(), not as the error of a
// Result, so the test has to catch it.
TEST(MechanicsCommands, a_file_too_large_for_the_memory_free_is_refused_by_name) {
    const InstallTree tree(gamefiles::test::TreeFiles{{"common/rebel_types/a.txt", "noble_rebels = { general = yes }\n"}});
    // Room for a reader of 20 bytes of script, not of this file's 33.
    core::override_memory_budget(20 * core::kReaderBytesPerFileByte);
    // If nothing is thrown this stays empty and the check of its opening words fails, so a missing
    // refusal is caught too.
    std::string refusal;
    try {
        (void)run("get_rebels", {{"installPath", tree.path("game")}, {"modPath", nullptr}});
    } catch (const core::MemoryBudgetExceeded& e) {
        refusal = e.what();
    }
    // The override outlives the call it was set for. It has to be lifted before the last run
    // below, and before other tests in the same process read files.
    core::override_memory_budget(std::nullopt);
    // The message gives the full path of the file, and its 33 bytes round to 0.0 MB.
    EXPECT_TRUE(refusal.starts_with("The file " + tree.path("game") + "/common/rebel_types/a.txt (0.0 MB) is too large"))
        << refusal;
    // The same call on the same tree now succeeds, so the budget was the cause and the refusal
    // left nothing behind that blocks a later read.
    EXPECT_TRUE(run("get_rebels", {{"installPath", tree.path("game")}, {"modPath", nullptr}}).ok());
}

TEST(MechanicsCommands, get_rebel_provinces_reads_the_view_date_and_the_faction) {
    // The id and name expected below come from the file names: "1 - Early.txt" gives id 1 and name
    // Early. Both files hold a revolt of the same faction, so the date alone tells them apart.
    const InstallTree tree(gamefiles::test::TreeFiles{
        {"history/provinces/1 - Early.txt", "1444.1.1 = { revolt = { type = noble_rebels } }\n"},
        {"history/provinces/2 - Late.txt", "1500.1.1 = { revolt = { type = noble_rebels } }\n"}});
    const std::string game = tree.path("game");
    struct Case {
        const char* name;
        Json args;
        // Either the whole answer as compact JSON or "ERROR " and the message, so one table can
        // hold both outcomes.
        std::string answer;
    };
    // The default view date must fall on or after 1444.1.1 and before 1500.1.1, since it shows
    // Early and not Late. The date in an answer is that of the revolt, not the view date: asking
    // for 1600.1.1 still gives 1444.1.1 and 1500.1.1. A date before both revolts is a good answer
    // with an empty list, while one that cannot be parsed is an error.
    const Case cases[] = {
        {"the default view date", {{"installPath", game}, {"faction", "noble_rebels"}},
         R"([{"id":1,"name":"Early","date":"1444.1.1"}])"},
        {"a null date is the default", {{"installPath", game}, {"date", nullptr}, {"faction", "noble_rebels"}},
         R"([{"id":1,"name":"Early","date":"1444.1.1"}])"},
        {"a given date", {{"installPath", game}, {"date", "1600.1.1"}, {"faction", "noble_rebels"}},
         R"([{"id":1,"name":"Early","date":"1444.1.1"},{"id":2,"name":"Late","date":"1500.1.1"}])"},
        {"before every revolt", {{"installPath", game}, {"date", "1400.1.1"}, {"faction", "noble_rebels"}}, "[]"},
        {"a date that does not parse", {{"installPath", game}, {"date", "1444.x.1"}, {"faction", "noble_rebels"}},
         "ERROR Invalid date: 1444.x.1"},
        {"no faction", {{"installPath", game}},
         "ERROR invalid args `faction` for command `get_rebel_provinces`: command get_rebel_provinces missing "
         "required key faction"},
    };
    for (const Case& c : cases) {
        Result<Json> answer = run("get_rebel_provinces", c.args);
        // The error is read only when there is no answer, and the "ERROR " prefix keeps a message
        // from being mistaken for JSON.
        EXPECT_EQ(answer ? answer->dump() : "ERROR " + answer.error(), c.answer) << c.name;
    }
}

TEST(MechanicsCommands, scaffold_rebel_faction_checks_the_key) {
    Result<Json> answer = run("scaffold_rebel_faction", {{"key", "my_rebels"}});
    ASSERT_TRUE(answer.ok()) << answer.error();
    std::vector<std::string> keys;
    for (const auto& item : answer->items()) keys.push_back(item.key());
    // The expected order is not alphabetical, so this holds only while the JSON object keeps its
    // keys in the order they were put in.
    EXPECT_EQ(keys, (std::vector<std::string>{"key", "file", "text", "locEntries"}));
    // The fourth entry shows both halves of the rule: the key gains the suffix _demand, and the
    // value is the key in capitalised words followed by Demands.
    EXPECT_EQ((*answer)["locEntries"][3].dump(), R"({"key":"my_rebels_demand","value":"My Rebels Demands"})");
    // An empty string is a well-formed argument, so it gets past the reading of the arguments and
    // is refused by the check on the key itself.
    EXPECT_EQ(error_of("scaffold_rebel_faction", {{"key", ""}}), "Invalid key: a word written into a script cannot be empty");
    // A number fails earlier, as an argument of the wrong type. Only the start of the message is
    // compared, which leaves the wording of the type error free to change.
    EXPECT_TRUE(error_of("scaffold_rebel_faction", {{"key", 5}})
                    .starts_with("invalid args `key` for command `scaffold_rebel_faction`: "));
}


TEST(MechanicsCommands, get_province_mercenaries_takes_the_pending_edits_when_given) {
    const InstallTree tree(gamefiles::test::TreeFiles{
        {"common/mercenary_companies/a.txt", "merc_a = { home_province = 3 }\nmerc_b = { home_province = 4 }\n"}});
    const std::string game = tree.path("game");
    // The empty blockPath means the statement stands at the top level of the file, which is where
    // merc_a is written. The edit is passed in the arguments and is not written to the tree.
    const Json removal = {{"kind", "removeStatement"}, {"file", "common/mercenary_companies/a.txt"},
                          {"blockPath", Json::array()}, {"key", "merc_a"}};
    struct Case {
        const char* name;
        Json args;
        // The company keys in the order of the answer. An empty list here still expects a
        // successful answer, not an error.
        std::vector<std::string> keys;
    };
    // No edits key, a null and an empty list must all give what the files on disk say. With the
    // removal, merc_a was the one company of province 3, so nothing remains.
    const Case cases[] = {
        {"no edits key", {{"installPath", game}, {"id", 3}}, {"merc_a"}},
        {"null edits", {{"installPath", game}, {"modPath", nullptr}, {"id", 3}, {"edits", nullptr}}, {"merc_a"}},
        {"an empty list", {{"installPath", game}, {"id", 3}, {"edits", Json::array()}}, {"merc_a"}},
        {"a pending removal", {{"installPath", game}, {"id", 3}, {"edits", Json::array({removal})}}, {}},
        {"another province", {{"installPath", game}, {"id", 4}}, {"merc_b"}},
    };
    for (const Case& c : cases) {
        Result<Json> answer = run("get_province_mercenaries", c.args);
        ASSERT_TRUE(answer.ok()) << c.name << ": " << answer.error();
        // The project file is expected even when no company is left, as in the case of the pending
        // removal.
        EXPECT_EQ((*answer)["projectFile"], "common/mercenary_companies/zz_rktoolkit_mercenaries.txt") << c.name;
        std::vector<std::string> keys;
        for (const Json& company : (*answer)["companies"]) keys.push_back(company["key"]);
        EXPECT_EQ(keys, c.keys) << c.name;
    }
    const std::string missing = tree.path("none");
    EXPECT_EQ(error_of("get_province_mercenaries", {{"installPath", missing}, {"id", 3}}),
              "Base game not found: " + missing);
    EXPECT_EQ(error_of("get_province_mercenaries", {{"installPath", game}, {"modPath", missing}, {"id", 3}}),
              "Mod project not found: " + missing);
    // A negative id is an argument error, which sets it apart from a province without companies,
    // whose answer is an empty list.
    EXPECT_TRUE(error_of("get_province_mercenaries", {{"installPath", game}, {"id", -1}})
                    .starts_with("invalid args `id` for command `get_province_mercenaries`: "));
    // Null counts as no edits, but a value of another type, such as this string, is refused
    // instead of being ignored.
    EXPECT_TRUE(error_of("get_province_mercenaries", {{"installPath", game}, {"id", 3}, {"edits", "x"}})
                    .starts_with("invalid args `edits` for command `get_province_mercenaries`: "));
}

TEST(MechanicsCommands, scaffold_mercenary_company_checks_the_key_and_the_province) {
    gamefiles::test::GameTree tree;
    // After the heading row there is a single province, 151, so the neighbouring number 152 can
    // serve as one that the map does not have.
    tree.write("game/map/definition.csv", "province;red;green;blue;x;x\n151;1;2;3;Wien;x\n");
    // The arguments are taken by value, so the installation path is added to a copy and each call
    // below names only what it tests.
    const auto args = [&](Json more) {
        more["installPath"] = tree.path("game");
        return more;
    };
    Result<Json> answer = run("scaffold_mercenary_company", args({{"key", "merc_black_army"}, {"provinceId", 151}}));
    ASSERT_TRUE(answer.ok()) << answer.error();
    std::vector<std::string> keys;
    for (const auto& item : answer->items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"key", "file", "text", "locEntries"}));
    // There is one entry, and its value keeps the merc prefix as an ordinary word: merc_black_army
    // becomes Merc Black Army.
    EXPECT_EQ((*answer)["locEntries"].dump(), R"([{"key":"merc_black_army","value":"Merc Black Army"}])");
    // The province is one the map has, so the empty key is the only thing left to refuse.
    EXPECT_EQ(error_of("scaffold_mercenary_company", args({{"key", ""}, {"provinceId", 151}})),
              "Invalid key: a word written into a script cannot be empty");
    EXPECT_EQ(error_of("scaffold_mercenary_company", args({{"key", "merc_x"}, {"provinceId", 152}})),
              "Province 152 is not on the map: map/definition.csv has no row for it");
    EXPECT_TRUE(error_of("scaffold_mercenary_company", args({{"key", "merc_x"}}))
                    .starts_with("invalid args `provinceId` for command `scaffold_mercenary_company`: "));
}


TEST(MechanicsCommands, the_test_tree_homes_its_companies_in_its_map_provinces) {
    const std::string install = (gamefiles::test::testdata_root() / "install").string();
    const std::string mod = (gamefiles::test::testdata_root() / "mods/main_mod").string();
    // Each expected company is its key, its file name without folders and its localised name,
    // joined by spaces, with the word null where there is no localisation. Province 0 is looked up
    // like the others and has a company; province 7 has none and answers an empty list.
    struct Case {
        std::uint32_t id;
        std::vector<std::string> companies;
    };
    // B.txt before a.txt; the names are the installation's localisation.
    const Case cases[] = {
        {3, {"merc_kalmar_guard B.txt Kalmar Guard", "merc_uppsala_band a.txt null"}},
        {2, {"merc_stockholm_riders a.txt null"}},
        {12, {"merc_free_lances B.txt Free Lances"}},
        {0, {"merc_lost_company B.txt null"}},
        {7, {}},
    };
    for (const Case& c : cases) {
        Result<Json> answer = run("get_province_mercenaries", {{"installPath", install}, {"modPath", mod}, {"id", c.id}});
        ASSERT_TRUE(answer.ok()) << answer.error();
        std::vector<std::string> companies;
        for (const Json& company : (*answer)["companies"]) {
            // The text after the last slash is the file name. Without a slash, rfind gives npos,
            // and adding 1 wraps to 0, so the whole text would be kept.
            const std::string file = company["file"];
            // The null test has to come first, because reading a JSON null as a string throws.
            companies.push_back(company["key"].get<std::string>() + " " + file.substr(file.rfind('/') + 1) + " " +
                                (company["nameLoc"].is_null() ? "null" : company["nameLoc"].get<std::string>()));
            // A mod is open during these calls, yet the companies listed all come from the
            // installation's files.
            EXPECT_EQ(company["origin"], "base");
        }
        EXPECT_EQ(companies, c.companies) << c.id;
    }
}

}  // namespace
}  // namespace rk::mechanics
