// Tests of the culture and religion detail commands on testdata: the whole
// answer of each, through its command row, against its golden text.
#include <gtest/gtest.h>

#include <string>

#include "core/src/command_table.hpp"
#include "gamedata/src/commands.hpp"
#include "gamedata/tests/golden_text.hpp"
#include "gamefiles/tests/temp_tree.hpp"
#include "core/tests/no_app.hpp"

namespace rk::gamedata {
namespace {


// The answer as indented JSON text, or "ERROR " and the error text.
std::string call(const char* name, const Json& args) {
    // Each call fills a table of its own and runs the command by its registered name, so the
    // registration is tested along with the answer.
    core::CommandTable table;
    register_gamedata_commands(table);
    Result<core::Answer> answer = core::test::run_row(table, name, args);
    if (!answer) return "ERROR " + answer.error();
    // dump adds no line break at its end, so one is appended for the comparison with the golden
    // text.
    return std::get<Json>(*answer).dump(2) + "\n";
}

// The file is the name of the golden text that test::golden looks up.
struct GoldenCase {
    const char* command;
    const char* key;
    const char* file;
};

class DetailGoldenTable : public ::testing::TestWithParam<GoldenCase> {};

// The whole answer is compared as text, so a new, renamed or reordered field fails until the
// golden text is changed with it. On a mismatch the full answer is printed.
TEST_P(DetailGoldenTable, whole_answer_on_testdata_matches_its_golden_text) {
    const GoldenCase& c = GetParam();
    const std::string install = (gamefiles::test::testdata_root() / "install").string();
    const std::string answer = call(c.command, {{"installPath", install}, {"modPath", nullptr}, {"key", c.key}});
    EXPECT_EQ(answer, test::golden(c.file)) << answer;
}

INSTANTIATE_TEST_SUITE_P(detail_commands, DetailGoldenTable,
                         ::testing::Values(GoldenCase{"get_culture_details", "swedish", "culture_details_swedish.json"},
                                           GoldenCase{"get_religion_details", "catholic",
                                                      "religion_details_catholic.json"}));

// Swedish differs from the key in the golden table only by its capital, so keys are compared with
// case. A group setting gets a message of its own among cultures, while a religion group's setting
// is simply not found.
TEST(detail_commands, errors_name_the_key) {
    const std::string install = (gamefiles::test::testdata_root() / "install").string();
    EXPECT_EQ(call("get_culture_details", {{"installPath", install}, {"key", "country"}}),
              "ERROR Not a culture: country");
    EXPECT_EQ(call("get_culture_details", {{"installPath", install}, {"key", "Swedish"}}),
              "ERROR Culture not found: Swedish");
    EXPECT_EQ(call("get_religion_details", {{"installPath", install}, {"key", "flag_emblem_index_range"}}),
              "ERROR Religion not found: flag_emblem_index_range");
}

}  // namespace
}  // namespace rk::gamedata
