// scaffold_colonial_block: the two templates byte for byte, whatever the
// kind, and the keys it refuses.
#include "countries/src/colonial_scaffold.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "countries/tests/countries_rows.hpp"
#include "gamefiles/tests/hostile_words.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::countries {
namespace {

// RK_COUNTRIES_GOLDEN is a macro that the build must define as the folder of the expected texts.
std::string template_text(const char* name) {
    return gamefiles::test::read_text(std::filesystem::path(RK_COUNTRIES_GOLDEN) / name);
}

TEST(scaffold_colonial_block, each_kind_fills_its_template) {
    struct Case {
        const char* kind;
        const char* golden;
    };
    // Only the exact spelling "trade_companies" selects the trade company template; the empty kind
    // and the capitalised one both give the colonial region text instead of an error.
    const Case cases[] = {
        {"trade_companies", "trade_company_block.txt"},
        {"colonial_regions", "colonial_region_block.txt"},
        {"", "colonial_region_block.txt"},
        {"Trade_Companies", "colonial_region_block.txt"},
    };
    for (const Case& c : cases) {
        const std::string expected = template_text(c.golden);
        // An empty expected text would let an empty answer pass the comparison below.
        ASSERT_FALSE(expected.empty()) << c.golden;
        EXPECT_EQ(*scaffold_colonial_block_text(c.kind, "my_company", {1, 2, 3}, "MY_COMPANY_Name"), expected)
            << "kind \"" << c.kind << "\"";
    }
}

TEST(scaffold_colonial_block, no_provinces_leave_a_line_of_two_tabs) {
    const std::string text = *scaffold_colonial_block_text("trade_companies", "k", {}, "K_Name");
    // With an empty list the indented line is still written, so the block keeps its three-line
    // shape.
    EXPECT_NE(text.find("\tprovinces = {\n\t\t\n\t}\n"), std::string::npos) << text;
    // Province ids are written in the given order with duplicates kept, and 4294967295, the
    // largest 32-bit unsigned value, must not turn negative.
    const std::string repeated = *scaffold_colonial_block_text("colonial_regions", "k", {7, 7, 4294967295u}, "K_Name");
    EXPECT_NE(repeated.find("\n\t\t7 7 4294967295\n"), std::string::npos) << repeated;
}

TEST(scaffold_colonial_block, the_command_refuses_a_key_or_name_key_that_is_no_script_word) {
    const Json good = {{"kind", "trade_companies"}, {"key", "my_company"}, {"provinces", {1}},
                       {"nameKey", "MY_COMPANY_Name"}};
    // The first of each pair is the JSON argument, the second the wording the error uses for it.
    for (const auto& [field, what] : {std::pair{"key", "key"}, std::pair{"nameKey", "name key"}})
        for (const gamefiles::test::HostileWord& word : gamefiles::test::hostile_words()) {
            // A fresh copy keeps the other field valid, so the refusal can come from this one
            // alone.
            Json args = good;
            args[field] = word.text;
            EXPECT_EQ(test::call("scaffold_colonial_block", args), "ERROR " + gamefiles::test::word_refusal(what, word))
                << field << ": " << word.name;
        }
}

TEST(scaffold_colonial_block, the_command_refuses_ill_typed_provinces) {
    const Json good = {{"kind", "trade_companies"}, {"key", "my_company"}, {"provinces", {1, 2, 3}},
                       {"nameKey", "MY_COMPANY_Name"}};
    // The unchanged arguments must succeed first, or the refusals below would prove nothing. The
    // answer is a JSON string, so the template is dumped as JSON to get the same quotes and
    // escapes.
    EXPECT_EQ(test::call("scaffold_colonial_block", good), Json(template_text("trade_company_block.txt")).dump());
    // A negative number, a fraction, a string in place of a list, and 4294967296, one more than 32
    // bits can hold.
    for (const Json& provinces : {Json{1, -2}, Json{1.5}, Json("1 2"), Json{4294967296}}) {
        Json args = good;
        args["provinces"] = provinces;
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix and leaves the wording open.
        EXPECT_EQ(test::call("scaffold_colonial_block", args).rfind("ERROR ", 0), 0u) << provinces.dump();
    }
    Json missing = good;
    missing.erase("nameKey");
    EXPECT_EQ(test::call("scaffold_colonial_block", missing).rfind("ERROR ", 0), 0u);
}

}  // namespace
}  // namespace rk::countries
