// preview_government_name: the walk over the schemes with the trigger
// evaluator's three verdicts, the rank from the country's history and the
// titles the matched scheme gives at it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "countries/src/government_name_preview.hpp"
#include "countries/tests/countries_rows.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::countries {
namespace {

using gamefiles::test::InstallTree;
using gamefiles::test::TreeFiles;

// SWE owns province 1 (rank 2 in its history), DAN owns province 2 (no
// rank); NOR is listed but owns nothing, so it does not exist at the date.
TreeFiles world_files(const TreeFiles& schemes) {
    // The owners, religions and ranks here decide the expected values below: a trigger on religion
    // = catholic holds for SWE and not for DAN, and a title for SWE comes from rank 2 unless a
    // test replaces its history.
    TreeFiles files{
        {"common/country_tags/00_countries.txt",
         "SWE = countries/Sweden.txt\nDAN = countries/Denmark.txt\nNOR = countries/Norway.txt\n"},
        {"map/definition.csv", "province;red;green;blue;x;x\n1;1;0;0;A;x\n2;2;0;0;B;x\n"},
        {"history/provinces/1 - A.txt", "owner = SWE\nreligion = catholic\n"},
        {"history/provinces/2 - B.txt", "owner = DAN\nreligion = protestant\n"},
        {"history/countries/SWE - Sweden.txt", "religion = catholic\ngovernment_rank = 2\n"},
        {"history/countries/DAN - Denmark.txt", "religion = protestant\n"},
    };
    // Callers give scheme files by bare name, and the folder is put in front here. An empty map
    // leaves the tree without scheme files.
    for (const auto& [rel, text] : schemes) files["common/government_names/" + rel] = text;
    return files;
}

// Asks for the preview at a date that is 1444.11.11 unless given. An error answer is recorded as a
// failure and becomes an empty object, since it could not be parsed as JSON.
Json preview(const InstallTree& tree, const char* tag, const char* date = "1444.11.11") {
    const std::string answer = test::call("preview_government_name",
                                          {{"installPath", tree.path("game")}, {"tag", tag}, {"date", date}});
    if (answer.rfind("ERROR ", 0) == 0) {
        ADD_FAILURE() << answer;
        return Json::object();
    }
    return Json::parse(answer);
}

// "{matchedKey or -} skipped:{keys}".
std::string walk_of(const Json& p) {
    // Puts the match and the skipped keys in one string, so that a case can state both at once.
    // Each skipped key brings its own blank in front: with none the row ends in "skipped:", with
    // two it reads "catholic skipped: u1 u2".
    std::string row = p["matchedKey"].is_null() ? "-" : p["matchedKey"].get<std::string>();
    row += " skipped:";
    for (const Json& key : p["skipped"]) row += " " + key.get<std::string>();
    return row;
}

TEST(preview_government_name, takes_the_first_scheme_whose_trigger_holds_passing_over_unknown_ones) {
    struct Case {
        const char* behaviour;
        TreeFiles schemes;
        const char* tag;
        const char* expected;
    };
    // A trigger that holds ends the walk, one that fails is passed without trace, and one that
    // can't be judged is passed and listed as skipped. In "mixed" has_reform is unknown, but tag =
    // DAN already fails for SWE, so the block is a plain no and not listed. Both twins are judged
    // by the first one's tag = DAN, so SWE gets past the second as well and ends at "last". For
    // NOR the religion trigger counts as no, not as unknown, because nothing is listed as skipped.
    const Case cases[] = {
        {"no scheme files", {}, "SWE", "- skipped:"},
        {"a scheme without trigger matches every country and hides later ones",
         {{"a.txt", "open = { }\nswedish = { trigger = { tag = SWE } }\n"}}, "SWE", "open skipped:"},
        {"unknown, unknown, then one that holds",
         {{"a.txt", "u1 = { trigger = { has_reform = x } }\nu2 = { trigger = { prestige = 50 } }\n"
                    "catholic = { trigger = { religion = catholic } }\n"}},
         "SWE", "catholic skipped: u1 u2"},
        {"every trigger no or unknown: no match, only the unknown ones skipped",
         {{"a.txt", "no1 = { trigger = { religion = protestant } }\nu1 = { trigger = { has_reform = x } }\n"
                    "no2 = { trigger = { tag = DAN } }\n"}},
         "SWE", "- skipped: u1"},
        {"an unknown entry beside a no is no", {{"a.txt", "mixed = { trigger = { has_reform = x tag = DAN } }\n"}},
         "SWE", "- skipped:"},
        {"an empty trigger block applies", {{"a.txt", "no1 = { trigger = { tag = DAN } }\nempty = { trigger = { } }\n"}},
         "SWE", "empty skipped:"},
        {"trigger = yes is no trigger, so the scheme applies",
         {{"a.txt", "no1 = { trigger = { tag = DAN } }\nscalar = { trigger = yes }\n"}}, "SWE", "scalar skipped:"},
        {"files in listing order, the match stopping the walk before later files",
         {{"b.txt", "later = { }\n"}, {"a.txt", "u1 = { trigger = { has_reform = x } }\nsweden = { trigger = { tag = SWE } }\n"}},
         "SWE", "sweden skipped: u1"},
        {"the first of two equal keys gives the trigger of both",
         {{"a.txt", "twin = { trigger = { tag = DAN } }\nTWIN = { trigger = { tag = SWE } }\nlast = { }\n"}}, "SWE",
         "last skipped:"},
        {"the tag is compared exactly", {{"a.txt", "sweden = { trigger = { tag = SWE } }\n"}}, "swe", "- skipped:"},
        {"a country that does not exist at the date is known by its tag alone",
         {{"a.txt", "catholic = { trigger = { religion = catholic } }\nnorway = { trigger = { tag = NOR } }\n"}}, "NOR",
         "norway skipped:"},
    };
    for (const Case& c : cases) {
        const InstallTree tree(world_files(c.schemes));
        const Json p = preview(tree, c.tag);
        EXPECT_EQ(walk_of(p), c.expected) << c.behaviour;
        // A scheme passed over as unknown might have been the real match, so one such scheme makes
        // the answer approximate, even when no scheme matches at all. Schemes that plainly fail
        // leave it exact.
        EXPECT_EQ(p["approximate"], !p["skipped"].empty()) << c.behaviour;
    }
}

TEST(preview_government_name, the_rank_is_the_historys_clamped_to_one_to_three) {
    struct Case {
        const char* history;
        std::uint32_t rank;
    };
    // 5 comes down to 3, and 0 and -4 come up to 1, as does a history without a rank. In the last
    // row the entry of 1400 is in force at 1444.11.11 and the one of 1500 is not yet, so the rank
    // is 3 and not 2.
    const Case cases[] = {
        {"government_rank = 5\n", 3}, {"government_rank = 3\n", 3}, {"government_rank = 2\n", 2},
        {"government_rank = 0\n", 1}, {"government_rank = -4\n", 1}, {"religion = catholic\n", 1},
        {"1400.1.1 = { government_rank = 3 }\n1500.1.1 = { government_rank = 2 }\n", 3},
    };
    for (const Case& c : cases) {
        // The scheme has a different title for each rank, so the country name shows that the
        // clamped rank, not the raw one, picks the title.
        TreeFiles files = world_files({{"a.txt", "s = { rank = { 1 = R1 2 = R2 3 = R3 } }\n"}});
        // Replaces the whole history that world_files wrote, so its rank of 2 can't leak into a
        // case.
        files["history/countries/SWE - Sweden.txt"] = c.history;
        const InstallTree tree(files);
        const Json p = preview(tree, "SWE");
        EXPECT_EQ(p["rank"], c.rank) << c.history;
        EXPECT_EQ(p["countryName"], "R" + std::to_string(c.rank)) << c.history;
    }
    // The largest values check that the clamp works on the full 64 bits: INT64_MAX cut down to a
    // signed 32-bit number first would be -1 and end as rank 1 instead of 3.
    EXPECT_EQ(government_name_rank(std::nullopt), 1u);
    EXPECT_EQ(government_name_rank(INT64_MIN), 1u);
    EXPECT_EQ(government_name_rank(INT64_MAX), 3u);
}

TEST(preview_government_name, a_malformed_or_unknown_tag_is_rank_one_and_no_error) {
    const InstallTree tree(world_files({{"a.txt", "s = { }\n"}}));
    // None of these tags has a country behind it, yet the scheme without a trigger matches them
    // all. The tag comes back exactly as given, the one with a quote mark included.
    for (const char* tag : {"", "S\"WE", "TOOLONG", "XYZ"}) {
        const Json p = preview(tree, tag);
        EXPECT_EQ(p["tag"], tag);
        EXPECT_EQ(p["rank"], 1u) << tag;
        EXPECT_EQ(p["matchedKey"], "s") << tag;
    }
}

TEST(preview_government_name, names_come_from_the_matched_scheme_at_the_rank) {
    struct Case {
        const char* behaviour;
        const char* scheme;
        // Json rather than a string, so that a case can expect null where the scheme has no title
        // at the rank.
        Json country_name;
        Json ruler_name;
    };
    // SWE has rank 2, so only entries under 2 count: titles for 1 and 3 leave the country name
    // null instead of lending a neighbour's. The male title is taken before the female one. A
    // title is humanised like any key without localisation, so my_kingdom becomes "My Kingdom"
    // while KING stays as it is.
    const Case cases[] = {
        {"both titles", "rank = { 2 = my_kingdom } ruler_male = { 2 = KING } ruler_female = { 2 = QUEEN }", "My Kingdom",
         "KING"},
        {"no rank title at the rank", "rank = { 1 = duchy 3 = empire } ruler_male = { 2 = KING }", nullptr, "KING"},
        {"only a female title: it is the ruler's whatever the sex", "ruler_female = { 2 = QUEEN }", nullptr, "QUEEN"},
        {"consort titles are never used", "consort_male = { 2 = PRINCE }", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // The body is wrapped in a scheme without a trigger, so the scheme matches and the names
        // depend on the body alone.
        const InstallTree tree(world_files({{"a.txt", std::string("s = { ") + c.scheme + " }\n"}}));
        const Json p = preview(tree, "SWE");
        EXPECT_EQ(p["countryName"], c.country_name) << c.behaviour;
        EXPECT_EQ(p["rulerName"], c.ruler_name) << c.behaviour;
    }
}

TEST(preview_government_name, the_answer_in_its_field_order) {
    const InstallTree tree(world_files({{"a.txt", "u = { trigger = { has_reform = x } }\n"
                                                  "s = { trigger = { tag = SWE } rank = { 2 = kingdom_of } }\n"}}));
    // Comparing the dumped text also fixes the order of the fields, which comparing field by field
    // would not. For SWE u is skipped and s matches at rank 2.
    EXPECT_EQ(preview(tree, "SWE").dump(),
              R"({"tag":"SWE","rank":2,"matchedKey":"s","matchedFile":"common/government_names/a.txt",)"
              R"("countryName":"Kingdom Of","rulerName":null,"approximate":true,"skipped":["u"]})");
    // For DAN the trigger of s fails, so the match, its file and both names are null. They are
    // still written as fields, and approximate stays true because of u.
    EXPECT_EQ(preview(tree, "DAN").dump(),
              R"({"tag":"DAN","rank":1,"matchedKey":null,"matchedFile":null,"countryName":null,"rulerName":null,)"
              R"("approximate":true,"skipped":["u"]})");
}

TEST(preview_government_name, answers_the_context_and_date_errors_unchanged) {
    const InstallTree tree(world_files({}));
    // The error names the path as it was given, after the "ERROR " prefix.
    EXPECT_EQ(test::call("preview_government_name", {{"installPath", tree.path("nowhere")}, {"tag", "SWE"}}),
              "ERROR Base game not found: " + tree.path("nowhere"));
    // A date without its day is refused, not filled in.
    EXPECT_EQ(test::call("preview_government_name",
                         {{"installPath", tree.path("game")}, {"tag", "SWE"}, {"date", "1444.11"}}),
              "ERROR Invalid date: 1444.11");
}

// The test installation's schemes, which the naming row's browser tests read:
// Denmark has its own at rank 2, every other country the default, both past
// an unjudged trigger.
TEST(preview_government_name, the_test_installation_names_denmark_and_the_others) {
    // This installation lies ready on disk, unlike the trees the other tests write for themselves.
    const std::string install = gamefiles::test::testdata_root().string() + "/install";
    struct Case {
        const char* tag;
        const char* expected;
    };
    // In both rows unjudged_names is listed as skipped, so both are approximate although each
    // found a match.
    const Case cases[] = {
        {"DAN", R"({"tag":"DAN","rank":2,"matchedKey":"danish_names",)"
                R"("matchedFile":"common/government_names/00_government_names.txt","countryName":"Danish Kingdom",)"
                R"("rulerName":"Danish King","approximate":true,"skipped":["unjudged_names"]})"},
        {"SWE", R"({"tag":"SWE","rank":1,"matchedKey":"default_names",)"
                R"("matchedFile":"common/government_names/00_government_names.txt","countryName":"Default Duchy",)"
                R"("rulerName":"Default Duke","approximate":true,"skipped":["unjudged_names"]})"},
    };
    for (const Case& c : cases) {
        // No date is passed here, so the rows also depend on the date the tool takes by itself.
        // The raw answer is compared, and an error would show in full in the failure.
        EXPECT_EQ(test::call("preview_government_name", {{"installPath", install}, {"tag", c.tag}}), c.expected);
    }
}

}  // namespace
}  // namespace rk::countries
