// The colonial membership checks: provinces in several regions or
// companies, and regions or companies without provinces.
#include "validation/src/colonial_check.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/tests/temp_tree.hpp"
#include "validation/tests/validation_rows.hpp"

namespace rk::validation {
namespace {

// "kind:id|message" of each finding; all of them are warnings.
std::vector<std::string> check_tree(const gamefiles::test::TreeFiles& files, std::string_view kind,
                                    const gamefiles::LocMap& loc = {}) {
    gamefiles::test::InstallTree tree(files);
    // Rows keep the order of the findings, so comparing them also checks the order.
    std::vector<std::string> out;
    for (const Issue& issue : validate_colonial_membership(tree.open(false), loc, kind)) {
        // The severity is not part of the row, so it is checked here for each finding.
        EXPECT_EQ(issue.severity, Severity::Warning) << issue.message;
        // Going through Json gives access to the jump's kind and id as fields. Both are read as
        // strings, because these jumps carry the key of a region or company, not a province
        // number, even when the message is about a province.
        const Json jump = *issue.jump;
        // A province listed twice by the region lone gives "colonial_region:lone|Province 12 is in
        // 2 colonial regions: Lone, Lone".
        out.push_back(jump["kind"].get<std::string>() + ":" + jump["id"].get<std::string>() + "|" + issue.message);
    }
    return out;
}

// Two rules share this table: a province listed more than once, and a set without provinces. The
// trade company case fixes their order: the shared province 7 comes first although its companies
// stand last in the file.
TEST(ColonialCheck, shared_provinces_then_empty_sets) {
    // Only these two keys have a text. The other names in the expected rows are formed from the
    // key, as "trade_company_empty" becomes "Trade Company Empty".
    const gamefiles::LocMap loc{{"north_america", "North America"}, {"south_america", "South America"}};
    const struct {
        const char* name;
        // Selects both the folder that is read and the wording of the findings. Another kind, such
        // as "trade_nodes", gives no findings even though a region without provinces is present.
        const char* kind;
        // Files are read in name order: with a.txt holding twice { 5 6 } and other { 6 }, and
        // b.txt holding twice { 5 }, province 5 is listed under Twice from both files and province
        // 6 under Twice and Other.
        gamefiles::test::TreeFiles files;
        // Shared provinces are sorted as numbers, so 900 comes before 1200, which a text sort
        // would reverse. The count is of listings, not of distinct regions, so { 12 13 12 } in one
        // region counts 2. Words such as "ten eleven" are not ids and leave a company without
        // provinces.
        std::vector<std::string> expected;
    } cases[] = {
        {"one province in two regions, named in reading order, jumping to the first",
         "colonial_regions",
         {{"common/colonial_regions/00_regions.txt",
           "north_america = { provinces = { 151 152 } }\nsouth_america = { provinces = { 153 151 } }"}},
         {"colonial_region:north_america|Province 151 is in 2 colonial regions: North America, South America"}},
        {"provinces by id whatever the file order",
         "colonial_regions",
         {{"common/colonial_regions/00_regions.txt",
           "a = { provinces = { 1200 900 } }\nb = { provinces = { 1200 } }\nc = { provinces = { 900 } }"}},
         {"colonial_region:a|Province 900 is in 2 colonial regions: A, C",
          "colonial_region:a|Province 1200 is in 2 colonial regions: A, B"}},
        {"a province listed twice by one region",
         "colonial_regions",
         {{"common/colonial_regions/00_regions.txt", "lone = { provinces = { 12 13 12 } }"}},
         {"colonial_region:lone|Province 12 is in 2 colonial regions: Lone, Lone"}},
        {"one key in two files, files in name order",
         "colonial_regions",
         {{"common/colonial_regions/b.txt", "twice = { provinces = { 5 } }"},
          {"common/colonial_regions/a.txt", "twice = { provinces = { 5 6 } }\nother = { provinces = { 6 } }"}},
         {"colonial_region:twice|Province 5 is in 2 colonial regions: Twice, Twice",
          "colonial_region:twice|Province 6 is in 2 colonial regions: Twice, Other"}},
        {"companies without provinces, after the shared ones",
         "trade_companies",
         {{"common/trade_companies/00_companies.txt",
           "trade_company_empty = { provinces = { } }\ntrade_company_none = { color = { 1 2 3 } }\n"
           "trade_company_words = { provinces = { ten eleven } }\n"
           "x = { provinces = { 7 } }\ny = { provinces = { 7 } }"}},
         {"trade_company:x|Province 7 is in 2 trade companies: X, Y",
          "trade_company:trade_company_empty|Trade company \"Trade Company Empty\" has no provinces",
          "trade_company:trade_company_none|Trade company \"Trade Company None\" has no provinces",
          "trade_company:trade_company_words|Trade company \"Trade Company Words\" has no provinces"}},
        {"a region without provinces, named from the localisation",
         "colonial_regions",
         {{"common/colonial_regions/00_regions.txt", "north_america = { }"}},
         {"colonial_region:north_america|Colonial region \"North America\" has no provinces"}},
        {"each kind reads its own folder",
         "trade_companies",
         {{"common/colonial_regions/00_regions.txt", "a = { }"}},
         {}},
        {"no folder", "colonial_regions", {}, {}},
        {"no other kind", "trade_nodes", {{"common/colonial_regions/00_regions.txt", "a = { }"}}, {}},
    };
    // The localisation goes to every case, but it only affects those that use north_america or
    // south_america.
    for (const auto& c : cases) EXPECT_EQ(check_tree(c.files, c.kind, loc), c.expected) << c.name;
}

// This goes through the validate command instead of the check itself, so the parsing of its
// arguments is covered too.
TEST(ColonialCheck, the_rows_ignore_the_date_but_not_a_bad_one) {
    gamefiles::test::InstallTree tree(gamefiles::test::TreeFiles{{"common/colonial_regions/00_regions.txt", "empty = { }"}});
    const std::string game = tree.path("game");
    // The answer is compared as text, so the order of the fields and the escaped quotes around the
    // name must match as well.
    const std::string answer =
        R"([{"severity":"warning","message":"Colonial region \"Empty\" has no provinces","jump":{"kind":"colonial_region","id":"empty"}}])";
    // The date may change nothing here: region membership has no history, and the same row must
    // come back for all three dates.
    for (const char* date : {"1444.11.11", "1.1.1", "1821.1.1"})
        EXPECT_EQ(test::call("validate", {{"installPath", game}, {"domain", "colonial_regions"}, {"date", date}}), answer)
            << date;
    // The date is still parsed for a domain that does not depend on it, so a malformed one gives
    // an error instead of the rows.
    EXPECT_EQ(test::call("validate", {{"installPath", game}, {"domain", "colonial_regions"}, {"date", "abc"}}),
              "ERROR Invalid date: abc");
}

}  // namespace
}  // namespace rk::validation
