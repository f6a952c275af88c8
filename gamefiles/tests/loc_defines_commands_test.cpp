// Tests of the command rows of the localisation and defines reads: the
// arguments each takes, the JSON each answers, and the errors of opening
// the game context.
#include <gtest/gtest.h>

#include <string>

#include "core/src/command_table.hpp"
#include "gamefiles/src/commands.hpp"
#include "temp_tree.hpp"
#include "core/tests/no_app.hpp"

namespace rk::gamefiles {
namespace {

using test::TempTree;

using core::test::NoApp;

// Drives the commands by name with JSON arguments and compares their whole answers as text. The
// fixture fills a table before each test, and its helper finds a row, runs it and folds success
// and failure into one string, so a single equality check covers both outcomes. One test reads the
// shared test data with and without a mod; the other builds a temporary tree and walks through bad
// arguments, absent folders and an empty game folder.
struct Commands : ::testing::Test {
    core::CommandTable table;
    NoApp app;
    void SetUp() override { register_gamefiles_commands(table, LocReportReaders{}); }
    // The JSON text answered, or "ERROR " and the error text.
    std::string call(const char* name, const Json& args) {
        const core::CommandRow* row = table.find(name);
        // EXPECT is used because ASSERT needs a function returning void; the test therefore goes
        // on, and the check below keeps a null row from being dereferenced.
        EXPECT_NE(row, nullptr) << name;
        if (!row) return "";
        core::CallArgs call_args = args;
        Result<core::Answer> answer = row->run(core::CommandCall{name, call_args, app});
        if (!answer) return "ERROR " + answer.error();
        // The dump is compared as text, so the expected strings fix the order of the members as
        // well as their values.
        return std::get<Json>(*answer).dump();
    }
};

TEST_F(Commands, answers_on_testdata) {
    const std::string install = (test::testdata_root() / "install").string();
    const std::string mod = (test::testdata_root() / "mods/main_mod").string();
    // Two entries match, but offset 1 skips the first, so one hit comes back although the limit is
    // 10; the total still counts both.
    EXPECT_EQ(call("search_loc", {{"installPath", install}, {"modPath", mod}, {"query", "MOD TEXT"}, {"offset", 1},
                                  {"limit", 10}}),
              R"({"hits":[{"key":"replaced_key","value":"mod text","file":"localisation/mod_l_english.yml",)"
              R"("origin":"mod","language":"english"}],"total":2,"offset":1,"limit":10})");
    EXPECT_EQ(call("get_defines_dates", {{"installPath", install}, {"modPath", mod}}),
              R"({"startDate":"1500.1.1","endDate":"1821.1.2"})");
    // A null modPath reads the installation alone: the start date falls back from the mod's
    // 1500.1.1 to 1444.11.11, while the end date is the same either way.
    EXPECT_EQ(call("get_defines_dates", {{"installPath", install}, {"modPath", nullptr}}),
              R"({"startDate":"1444.11.11","endDate":"1821.1.2"})");
    Json defines = Json::parse(call("get_defines", {{"installPath", install}, {"modPath", mod}}));
    // ASSERT stops the test here, since back() on an empty array is undefined.
    ASSERT_EQ(defines.size(), 6u);
    EXPECT_EQ(defines.back().dump(),
              R"({"namespace":"NMod","key":"MOD_ONLY","dotted":"NDefines.NMod.MOD_ONLY","value":"0.25",)"
              R"("valueType":"number","baseValue":null,"overridden":true})");
    EXPECT_EQ(Json::parse(call("get_calendar_loc", {{"installPath", install}}))["worldYear"], nullptr);
    // Looking at the first character is enough to tell an array from an error, which would begin
    // with "E".
    EXPECT_EQ(call("missing_loc_report", {{"installPath", install}, {"modPath", mod}}).front(), '[');
}

TEST_F(Commands, arguments_and_context_errors) {
    TempTree t;
    const std::string gone = t.path("gone");
    const std::string game = t.path("game");
    // The game folder exists but is empty, so opening it succeeds and the reads answer empty
    // lists, whereas the "gone" path is never created.
    std::filesystem::create_directories(game);
    struct Case {
        const char* name;
        Json args;
        std::string answer;
    };
    // A modPath that is left out or null is accepted, but one naming an absent folder is an error.
    // A missing installPath is reported as an argument error, an absent folder as a context error.
    const Case cases[] = {
        {"search_loc", {{"installPath", game}, {"query", ""}, {"offset", 0}},
         "ERROR invalid args `limit` for command `search_loc`: command search_loc missing required key limit"},
        {"search_loc", {{"installPath", game}, {"query", 5}, {"offset", 0}, {"limit", 1}},
         "ERROR invalid args `query` for command `search_loc`: invalid type: integer `5`, expected a string"},
        {"search_loc", {{"installPath", gone}, {"query", ""}, {"offset", 0}, {"limit", 1}},
         "ERROR Base game not found: " + gone},
        {"search_loc", {{"installPath", game}, {"modPath", nullptr}, {"query", ""}, {"offset", 0}, {"limit", 1}},
         R"({"hits":[],"total":0,"offset":0,"limit":1})"},
        {"missing_loc_report", {{"installPath", game}, {"modPath", gone}}, "ERROR Mod project not found: " + gone},
        {"missing_loc_report", {{"installPath", game}}, "[]"},
        {"get_calendar_loc", {{"installPath", gone}}, "ERROR Base game not found: " + gone},
        {"get_defines", {{"installPath", game}, {"modPath", gone}}, "ERROR Mod project not found: " + gone},
        {"get_defines", {{"installPath", game}}, "[]"},
        {"get_defines_dates", {{"installPath", gone}}, "ERROR Base game not found: " + gone},
        {"get_defines_dates", {{"modPath", game}},
         "ERROR invalid args `installPath` for command `get_defines_dates`: command get_defines_dates missing required key installPath"},
    };
    for (const Case& c : cases) EXPECT_EQ(call(c.name, c.args), c.answer) << c.name << " " << c.args.dump();
}

}  // namespace
}  // namespace rk::gamefiles
