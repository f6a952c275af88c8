// Tests of the geography block templates, byte for byte, and of the keys
// they refuse, through the commands.
#include "map/src/geo_block_scaffold.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "core/src/command_table.hpp"
#include "core/tests/no_app.hpp"
#include "gamefiles/tests/hostile_words.hpp"
#include "map/src/commands.hpp"

namespace rk::map {
namespace {

// The expected texts spell out every tab and line feed. An empty list still keeps its indented
// line, giving a tab with nothing after it, and no text ends in a line feed.
TEST(geo_block_scaffold, templates_are_exact_with_lf_tabs_and_no_final_lf) {
    struct Case {
        const char* name;
        Result<std::string> text;
        std::string expected;
    };
    // 4294967295 is the largest 32-bit unsigned value; it would show as -1 if an id went through a
    // signed type. The list 12 7 12 shows that ids are neither sorted nor made unique.
    const std::vector<Case> cases = {
        {"area keeps order and repeats", scaffold_province_list_text("new_area", {12, 7, 12}),
         "new_area = {\n\t12 7 12\n}"},
        {"empty list leaves the tab alone", scaffold_province_list_text("key", {}), "key = {\n\t\n}"},
        {"ids in plain decimal", format_province_list_block("a", {0, 4294967295u, 10}), "a = {\n\t0 4294967295 10\n}"},
        {"region", format_region_block("x_region", "y_area"), "x_region = {\n\tareas = {\n\t\ty_area\n\t}\n}"},
        {"superregion", format_superregion_block("s_superregion", "r_region"), "s_superregion = {\n\tr_region\n}"},
    };
    for (const Case& c : cases) {
        // The result must be known to hold a text before the next line reads it. The error is
        // streamed only on failure, so it is not asked for when there is none.
        ASSERT_TRUE(c.text.ok()) << c.name << ": " << c.text.error();
        EXPECT_EQ(*c.text, c.expected) << c.name;
    }
}

// Runs one command by name on a fresh table and folds both outcomes into a string: the dumped
// answer, or the error behind the word ERROR. Callers can then compare refusals with plain
// equality.
std::string call(const char* name, const Json& args) {
    core::CommandTable table;
    register_map_commands(table, {}, {});
    Result<core::Answer> answer = core::test::run_row(table, name, args);
    if (!answer) return "ERROR " + answer.error();
    return std::get<Json>(*answer).dump();
}

TEST(geo_block_scaffold, every_key_written_is_refused_when_it_is_no_script_word) {
    // field is the argument that gets the bad word, and what is the name the refusal uses for it;
    // they differ for firstArea, which is reported as area.
    struct Field {
        const char* command;
        Json args;
        const char* field;
        const char* what;
    };
    // These arguments are valid as they stand, so after one field is replaced that field is the
    // only reason left for a refusal.
    const Json area = {{"key", "new_area"}, {"provinces", {1, 2}}};
    const Json region = {{"key", "new_region"}, {"firstArea", "a_area"}};
    const Json superregion = {{"key", "new_superregion"}, {"firstRegion", "a_region"}};
    const Field fields[] = {
        {"scaffold_area_block", area, "key", "key"},
        {"scaffold_continent_block", area, "key", "key"},
        {"scaffold_region_block", region, "key", "key"},
        {"scaffold_region_block", region, "firstArea", "area"},
        {"scaffold_superregion_block", superregion, "key", "key"},
        {"scaffold_superregion_block", superregion, "firstRegion", "region"},
    };
    for (const Field& f : fields) {
        // The unchanged arguments have to succeed first; otherwise a command that refuses
        // everything would pass the loop below. Searching from position 0 backwards finds ERROR
        // only at the very start of the text.
        ASSERT_EQ(call(f.command, f.args).rfind("ERROR", 0), std::string::npos) << f.command;
        for (const gamefiles::test::HostileWord& word : gamefiles::test::hostile_words()) {
            // A fresh copy for each word keeps the other fields valid.
            Json args = f.args;
            args[f.field] = word.text;
            EXPECT_EQ(call(f.command, args), "ERROR " + gamefiles::test::word_refusal(f.what, word))
                << f.command << " " << f.field << ": " << word.name;
        }
    }
}

}  // namespace
}  // namespace rk::map
