// scaffold_imperial_reform_chain: the text of a new reform byte for byte, its
// two localisation rows, and the words it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "countries/tests/countries_rows.hpp"
#include "gamefiles/tests/hostile_words.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::countries {
namespace {

// Runs the tool and parses its answer. A search with rfind at position 0 matches at the very start
// alone, so "ERROR " further into the text is no refusal. A refusal fails the expectation with its
// message and returns a null Json, because parsing the refusal as JSON would throw and hide it.
Json scaffold(const Json& args) {
    const std::string answer = test::call("scaffold_imperial_reform_chain", args);
    EXPECT_EQ(answer.rfind("ERROR ", 0), std::string::npos) << answer;
    return answer.rfind("ERROR ", 0) == 0 ? Json() : Json::parse(answer);
}

TEST(scaffold_imperial_reform_chain, a_reform_requiring_the_one_before_matches_the_golden_text) {
    const Json answer = scaffold({{"empire", "hre"}, {"requiredReform", "earlier_reform"}, {"key", "my_reform"}});
    EXPECT_EQ(answer["text"].get<std::string>(),
              gamefiles::test::read_text(std::filesystem::path(RK_COUNTRIES_GOLDEN) / "imperial_reform_chained.txt"));
    // The dump is cut where the text field starts, which checks the key, the file and their order
    // in front of it. The text itself was compared with the golden file above.
    EXPECT_EQ(answer.dump().substr(0, answer.dump().find(R"(,"text")")),
              R"({"key":"my_reform","file":"common/imperial_reforms/zz_rktoolkit_imperial_reforms.txt")");
    EXPECT_EQ(answer["locEntries"].dump(),
              R"([{"key":"my_reform","value":"My Reform"},{"key":"my_reform_desc","value":""}])");
}

TEST(scaffold_imperial_reform_chain, the_required_line_only_for_a_required_reform_that_is_not_empty) {
    // The expected text goes straight from the empire line to potential, and has no line break
    // after its last brace.
    const std::string unrequired =
        "first = {\n\tempire = celestial_empire\n\tpotential = {\n\t\talways = yes\n\t}\n"
        "\temperor = {\n\t\timperial_authority_value = 1\n\t}\n}";
    struct Case {
        const char* behaviour;
        std::optional<Json> required;
        std::string expected;
    };
    // Three ways of asking for no required reform, which must all give the same text. The optional
    // keeps the first two apart: nullopt leaves the argument out, while Json(nullptr) sends it as
    // a JSON null.
    const Case cases[] = {
        {"absent", std::nullopt, unrequired},
        {"null", Json(nullptr), unrequired},
        {"empty", Json(""), unrequired},
    };
    for (const Case& c : cases) {
        Json args = {{"empire", "celestial_empire"}, {"key", "first"}};
        if (c.required) args["requiredReform"] = *c.required;
        EXPECT_EQ(scaffold(args)["text"].get<std::string>(), c.expected) << c.behaviour;
    }
}

TEST(scaffold_imperial_reform_chain, refuses_a_key_empire_or_required_reform_that_is_no_script_word) {
    const Json good = {{"empire", "hre"}, {"requiredReform", "last_reform"}, {"key", "my_reform"}};
    // Each pair holds the argument's name and the words the refusal uses for it, which differ for
    // requiredReform: "required reform".
    for (const auto& [field, what] : {std::pair{"key", "key"}, std::pair{"empire", "empire"},
                                      std::pair{"requiredReform", "required reform"}})
        for (const gamefiles::test::HostileWord& word : gamefiles::test::hostile_words()) {
            // An empty required reform writes no line.
            if (std::string_view(field) == "requiredReform" && word.text.empty()) continue;
            // Starting again from the good arguments leaves one bad field per call, so the refusal
            // can come from that field alone.
            Json args = good;
            args[field] = word.text;
            EXPECT_EQ(test::call("scaffold_imperial_reform_chain", args),
                      "ERROR " + gamefiles::test::word_refusal(what, word))
                << field << ": " << word.name;
        }
}

TEST(scaffold_imperial_reform_chain, a_key_of_several_parts_names_the_reform_by_each_part) {
    // Each underscore becomes a blank and each part gets a capital, so a_b_c reads "A B C". The
    // _desc row is there too, with an empty value to fill in.
    EXPECT_EQ(scaffold({{"empire", "hre"}, {"key", "a_b_c"}})["locEntries"].dump(),
              R"([{"key":"a_b_c","value":"A B C"},{"key":"a_b_c_desc","value":""}])");
}

// One call lacks the empire, the other the key. Only the start of the answer is checked, so the
// wording of these refusals may change freely.
TEST(scaffold_imperial_reform_chain, missing_arguments_are_refused) {
    EXPECT_EQ(test::call("scaffold_imperial_reform_chain", {{"key", "a"}}).rfind("ERROR ", 0), 0u);
    EXPECT_EQ(test::call("scaffold_imperial_reform_chain", {{"empire", "hre"}}).rfind("ERROR ", 0), 0u);
}

}  // namespace
}  // namespace rk::countries
