// The issue records as JSON, and the two commands' order of errors and of
// reports.
#include "validation/src/validation.hpp"

#include <string>

#include <gtest/gtest.h>

#include "gamefiles/tests/temp_tree.hpp"
#include "validation/tests/validation_rows.hpp"

namespace rk::validation {
namespace {

using test::call;

// An issue without a target writes "jump":null instead of leaving the field out, so a reader can
// rely on the key. The id keeps its type: a province is the number 2, while an area stays the
// string "151" although it looks like a number.
TEST(ValidationIssues, serialise_with_the_jump_always_present) {
    const struct {
        Issue issue;
        const char* json;
    } cases[] = {
        {{Severity::Error, "no target", std::nullopt}, R"({"severity":"error","message":"no target","jump":null})"},
        {{Severity::Warning, "p", province_jump(2)},
         R"({"severity":"warning","message":"p","jump":{"kind":"province","id":2}})"},
        {{Severity::Info, "a", area_jump("151")}, R"({"severity":"info","message":"a","jump":{"kind":"area","id":"151"}})"},
        {{Severity::Error, "c", colonial_region_jump("colonial_alaska")},
         R"({"severity":"error","message":"c","jump":{"kind":"colonial_region","id":"colonial_alaska"}})"},
        {{Severity::Error, "t", trade_company_jump("trade_company_x")},
         R"({"severity":"error","message":"t","jump":{"kind":"trade_company","id":"trade_company_x"}})"},
    };
    // dump() writes without blanks, and comparing its text also fixes the order severity, message,
    // jump.
    for (const auto& c : cases) EXPECT_EQ(Json(c.issue).dump(), c.json);
}

// The answer is the first error alone. The ordering cases give two bad arguments at once: a
// missing path with the domain "nope" answers for the path, and the date "abc" with "nope" answers
// for the date.
TEST(ValidationCommands, errors_come_in_the_order_path_date_domain) {
    gamefiles::test::GameTree tree;
    const std::string game = tree.path("game");
    // Lies inside the temporary folder but is never created, so the path cannot exist by chance.
    const std::string missing = tree.path("nowhere");
    const struct {
        const char* name;
        Json args;
        std::string answer;
    } cases[] = {
        {"domain names match exactly", {{"installPath", game}, {"domain", "Areas"}},
         "ERROR Unknown validation domain: Areas"},
        {"a blank is kept", {{"installPath", game}, {"domain", " areas"}}, "ERROR Unknown validation domain:  areas"},
        {"the path before the domain", {{"installPath", missing}, {"domain", "nope"}},
         "ERROR Base game not found: " + missing},
        {"the date before the domain", {{"installPath", game}, {"domain", "nope"}, {"date", "abc"}},
         "ERROR Invalid date: abc"},
        {"a bad date fails all", {{"installPath", game}, {"date", "abc"}}, "ERROR Invalid date: abc"},
    };
    for (const auto& c : cases) {
        // A case without a domain goes to validate_all. Its bad date must give the one error line
        // in place of all reports.
        const char* command = c.args.contains("domain") ? "validate" : "validate_all";
        EXPECT_EQ(call(command, c.args), c.answer) << c.name;
    }
}

// A null date is accepted and not answered as an invalid one.
TEST(ValidationCommands, validate_all_answers_the_nine_domains_in_table_order) {
    gamefiles::test::GameTree tree;
    // An error answer is not JSON, so parse throws and the test fails here.
    const Json reports = Json::parse(call("validate_all", {{"installPath", tree.path("game")}, {"date", nullptr}}));
    std::vector<std::string> domains;
    for (const Json& report : reports) domains.push_back(report["domain"].get<std::string>());
    // The order is part of the answer: a domain that is added or moved in the table must change
    // here at the same place.
    const std::vector<std::string> expected = {"areas",  "continents",       "climate",         "diplomacy", "trade_nodes",
                                               "wars",   "colonial_regions", "trade_companies", "units"};
    EXPECT_EQ(domains, expected);
}

}  // namespace
}  // namespace rk::validation
