// scaffold_government_name: the new scheme's text byte for byte and its
// fifteen cells, which name the keys of the text's lines in their order, and
// the keys it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "countries/tests/countries_rows.hpp"
#include "gamefiles/tests/hostile_words.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::countries {
namespace {

// There is no check for a refusal here: its text is no JSON, so parsing throws and the test fails.
Json scheme_scaffold(const std::string& key) { return Json::parse(test::call("scaffold_government_name", {{"key", key}})); }

TEST(scaffold_government_name, my_scheme_against_its_golden_text) {
    const Json answer = scheme_scaffold("my_scheme");
    EXPECT_EQ(answer["key"], "my_scheme");
    EXPECT_EQ(answer["file"], "common/government_names/zz_rktoolkit_government_names.txt");
    const std::string golden =
        gamefiles::test::read_text(std::filesystem::path(RK_COUNTRIES_GOLDEN) / "government_name_scaffold.txt");
    // Stops at an empty golden text, which an equally empty answer would otherwise match.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(answer["text"].get<std::string>(), golden);
    // The new scheme ends in an empty trigger block, which the preview treats as holding, and has
    // no line break after the last brace.
    EXPECT_TRUE(golden.ends_with("\n\ttrigger = {\n\t}\n}"));
}

TEST(scaffold_government_name, cells_follow_the_lines_of_the_text_with_the_default_titles) {
    const Json answer = scheme_scaffold("my_scheme");
    const std::string text = answer["text"];
    // Every "\t\t{rank} = {key}" line, in text order.
    std::vector<std::string> lines;
    // Two tabs, one digit and the rest of the line: this picks out the title entries and passes
    // over the head, the column lines and the trigger block.
    const std::regex entry("\t\t([0-9]) = ([^\n]*)\n");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), entry); it != std::sregex_iterator(); ++it) {
        lines.push_back((*it)[1].str() + " " + (*it)[2].str());
    }
    // Three titles for each of the five roles below, by rising rank. The consorts repeat the
    // titles of the rulers.
    const char* titles[] = {"Duchy", "Kingdom", "Empire", "Duke",    "King",  "Emperor", "Duchess", "Queen",
                            "Empress", "Duke", "King", "Emperor", "Duchess", "Queen", "Empress"};
    const char* roles[] = {"rank", "ruler_male", "ruler_female", "consort_male", "consort_female"};
    // These two must stop the test when they fail, since the loop reads both lists up to index 14.
    ASSERT_EQ(answer["cells"].size(), 15u);
    ASSERT_EQ(lines.size(), 15u);
    for (std::size_t i = 0; i < 15; ++i) {
        const Json& cell = answer["cells"][i];
        // Dividing by three gives the role and the remainder the rank: cell 7 is roles[2],
        // ruler_female, at rank 2, with the title "Queen".
        EXPECT_EQ(cell["role"], roles[i / 3]) << i;
        EXPECT_EQ(cell["rank"], i % 3 + 1) << i;
        EXPECT_EQ(std::to_string(i % 3 + 1) + " " + cell["loc_key"].get<std::string>(), lines[i]) << i;
        EXPECT_EQ(cell["resolved"], titles[i]) << i;
    }
    // The loop only compares cells with lines, so a wrong key written to both would pass it. The
    // first and last keys are therefore spelled out.
    EXPECT_EQ(answer["cells"][0]["loc_key"], "MY_SCHEME_RANK_1");
    EXPECT_EQ(answer["cells"][14]["loc_key"], "MY_SCHEME_CONSORT_FEMALE_3");
}

TEST(scaffold_government_name, the_key_is_kept_in_the_head_line_and_upper_cased_in_the_loc_keys) {
    struct Case {
        const char* key;
        const char* head;
        const char* first_loc_key;
    };
    // Upper casing goes beyond ASCII: the bytes C3 AB become C3 8B, and C3 9F becomes the two
    // letters SS, so a key may change its letter count. The literals are split after an escape
    // because a following a, A or e would be read as another hex digit of it.
    const Case cases[] = {
        {"My_Scheme", "My_Scheme = {\n", "MY_SCHEME_RANK_1"},
        {"\xC3\xAB" "ast_realm_2", "\xC3\xAB" "ast_realm_2 = {\n", "\xC3\x8B" "AST_REALM_2_RANK_1"},
        {"stra\xC3\x9F" "e", "stra\xC3\x9F" "e = {\n", "STRASSE_RANK_1"},
    };
    for (const Case& c : cases) {
        const Json answer = scheme_scaffold(c.key);
        EXPECT_EQ(answer["key"], c.key);
        EXPECT_TRUE(answer["text"].get<std::string>().starts_with(c.head)) << c.key;
        EXPECT_EQ(answer["cells"][0]["loc_key"], c.first_loc_key) << c.key;
    }
}

TEST(scaffold_government_name, refuses_a_key_that_is_no_script_word) {
    // The refusal must match the shared wording for each word exactly, with "key" as the name of
    // the argument.
    for (const gamefiles::test::HostileWord& word : gamefiles::test::hostile_words())
        EXPECT_EQ(test::call("scaffold_government_name", {{"key", word.text}}),
                  "ERROR " + gamefiles::test::word_refusal("key", word))
            << word.name;
}

}  // namespace
}  // namespace rk::countries
