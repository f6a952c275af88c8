// Series potential and the requirement-cycle test, through their command
// rows on small trees the tests write, and the cycle walk on its own.
#include <gtest/gtest.h>

#include <string>

#include "content/src/commands.hpp"
#include "content/src/series_potential.hpp"
#include "core/src/command_table.hpp"
#include "core/tests/no_app.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::content::series_potential_test {
namespace {

using gamefiles::test::InstallTree;

// Registers the content commands in a fresh table and runs one by name, so that argument checks
// are tested along with the work. Success and failure both come back as text, an error behind
// "ERROR ", and one expected string per row can cover either.
std::string call(const char* name, const Json& args) {
    core::CommandTable table;
    register_content_commands(table);
    Result<core::Answer> answer = core::test::run_row(table, name, args);
    if (!answer) return "ERROR " + answer.error();
    // std::get throws if the command answered with something other than Json, which fails the
    // test.
    return std::get<Json>(*answer).dump();
}

// SWE and DAN own provinces; NOR owns none.
const gamefiles::test::TreeFiles kWorld = {
    {"common/country_tags/00_countries.txt", "SWE = x\nDAN = x\nNOR = x\n"},
    {"map/definition.csv", "province;red;green;blue;x;x\n1;1;0;0;A;x\n2;2;0;0;B;x\n"},
    {"history/provinces/1 - A.txt", "owner = SWE\n"},
    {"history/provinces/2 - B.txt", "owner = DAN\n"},
    {"history/countries/SWE - Sweden.txt", "religion = catholic\n"},
    {"common/scripted_triggers/t.txt", "is_swedish = { tag = SWE }\n"},
    {"missions/a.txt",
     "a_none = { m = { } }\n"
     "a_swe = { potential = { is_swedish = yes } }\n"
     "a_odd = { potential = { odd_key = yes } }\n"
     "a_mixed = { potential = { OR = { tag = DAN odd_key = yes other_key = yes } } potential_on_load = { tag = NOR } }\n"
     "a_empty = { potential = { } }\n"},
    {"missions/b.txt", "b_scalar = { potential = none }\n"},
};

struct PotentialCase {
    const char* name;
    Json args;  // besides installPath
    const char* answer;
};

class SeriesPotentialCommand : public ::testing::TestWithParam<PotentialCase> {};

// a_mixed shows the verdicts at work. Its OR is yes for DAN by the tag and unknown for SWE, for
// which two undecided keys remain; both keys are reported although DAN is settled.
// potential_on_load asks for NOR, yet DAN passes, so that block has no say. a_swe is decided
// through is_swedish, which is read from the tree's scripted triggers.
TEST_P(SeriesPotentialCommand, lists_every_series_with_its_countries) {
    const InstallTree tree(kWorld);
    // The parameter is const and the tree's path is not known until the tree is built, so the path
    // goes into a copy.
    Json args = GetParam().args;
    args["installPath"] = tree.path("game");
    EXPECT_EQ(call("evaluate_series_potential", args), GetParam().answer);
}

// Without a tag the countries that own provinces are judged, so NOR is left out; with a tag that
// one country is judged, even if it owns nothing or no file defines it. A country with the verdict
// no appears in neither list, and the series still keeps its row. A missing, empty or scalar
// potential lets the country through. A malformed date fails the whole call.
INSTANTIATE_TEST_SUITE_P(series_potential, SeriesPotentialCommand, ::testing::Values(
    PotentialCase{"every_country", {{"date", "1444.11.11"}},
                  R"([{"key":"a_none","file":"missions/a.txt","yes":["DAN","SWE"],"unknown":[],"unevaluated":[]},)"
                  R"({"key":"a_swe","file":"missions/a.txt","yes":["SWE"],"unknown":[],"unevaluated":[]},)"
                  R"({"key":"a_odd","file":"missions/a.txt","yes":[],"unknown":["DAN","SWE"],"unevaluated":["odd_key"]},)"
                  R"({"key":"a_mixed","file":"missions/a.txt","yes":["DAN"],"unknown":["SWE"],)"
                  R"("unevaluated":["odd_key","other_key"]},)"
                  R"({"key":"a_empty","file":"missions/a.txt","yes":["DAN","SWE"],"unknown":[],"unevaluated":[]},)"
                  R"({"key":"b_scalar","file":"missions/b.txt","yes":["DAN","SWE"],"unknown":[],"unevaluated":[]}])"},
    PotentialCase{"one_country", {{"tag", "SWE"}},
                  R"([{"key":"a_none","file":"missions/a.txt","yes":["SWE"],"unknown":[],"unevaluated":[]},)"
                  R"({"key":"a_swe","file":"missions/a.txt","yes":["SWE"],"unknown":[],"unevaluated":[]},)"
                  R"({"key":"a_odd","file":"missions/a.txt","yes":[],"unknown":["SWE"],"unevaluated":["odd_key"]},)"
                  R"({"key":"a_mixed","file":"missions/a.txt","yes":[],"unknown":["SWE"],)"
                  R"("unevaluated":["odd_key","other_key"]},)"
                  R"({"key":"a_empty","file":"missions/a.txt","yes":["SWE"],"unknown":[],"unevaluated":[]},)"
                  R"({"key":"b_scalar","file":"missions/b.txt","yes":["SWE"],"unknown":[],"unevaluated":[]}])"},
    // Judged although it owns nothing; a failing potential keeps its row.
    PotentialCase{"country_owning_nothing", {{"tag", "NOR"}, {"date", "1444.11.11"}},
                  R"([{"key":"a_none","file":"missions/a.txt","yes":["NOR"],"unknown":[],"unevaluated":[]},)"
                  R"({"key":"a_swe","file":"missions/a.txt","yes":[],"unknown":[],"unevaluated":[]},)"
                  R"({"key":"a_odd","file":"missions/a.txt","yes":[],"unknown":["NOR"],"unevaluated":["odd_key"]},)"
                  R"({"key":"a_mixed","file":"missions/a.txt","yes":[],"unknown":["NOR"],)"
                  R"("unevaluated":["odd_key","other_key"]},)"
                  R"({"key":"a_empty","file":"missions/a.txt","yes":["NOR"],"unknown":[],"unevaluated":[]},)"
                  R"({"key":"b_scalar","file":"missions/b.txt","yes":["NOR"],"unknown":[],"unevaluated":[]}])"},
    PotentialCase{"unknown_tag", {{"tag", "XXX"}},
                  R"([{"key":"a_none","file":"missions/a.txt","yes":["XXX"],"unknown":[],"unevaluated":[]},)"
                  R"({"key":"a_swe","file":"missions/a.txt","yes":[],"unknown":[],"unevaluated":[]},)"
                  R"({"key":"a_odd","file":"missions/a.txt","yes":[],"unknown":["XXX"],"unevaluated":["odd_key"]},)"
                  R"({"key":"a_mixed","file":"missions/a.txt","yes":[],"unknown":["XXX"],)"
                  R"("unevaluated":["odd_key","other_key"]},)"
                  R"({"key":"a_empty","file":"missions/a.txt","yes":["XXX"],"unknown":[],"unevaluated":[]},)"
                  R"({"key":"b_scalar","file":"missions/b.txt","yes":["XXX"],"unknown":[],"unevaluated":[]}])"},
    PotentialCase{"bad_date", {{"date", "1444.11"}}, "ERROR Invalid date: 1444.11"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(series_potential, a_series_file_that_cannot_be_read_answers_its_error) {
    InstallTree tree(kWorld);
    // Comes after two readable files by name, and still the call answers with the error alone and
    // not with their rows.
    tree.unreadable("game/missions/c.txt");
    const std::string answer = call("evaluate_series_potential", {{"installPath", tree.path("game")}});
    EXPECT_TRUE(answer.starts_with("ERROR Failed to read missions/c.txt: ")) << answer;
}

TEST(series_potential, a_missing_folder_gives_no_rows) {
    // With no missions folder the answer is an empty array and not an error. The map and history
    // files are absent too, and that does not fail the call either.
    const InstallTree tree(gamefiles::test::TreeFiles{{"common/country_tags/00_countries.txt", "SWE = x\n"}});
    EXPECT_EQ(call("evaluate_series_potential", {{"installPath", tree.path("game")}}), "[]");
}

TEST(series_potential, a_mod_series_is_judged_with_the_mod_file) {
    InstallTree tree(kWorld);
    // Has the path of a base file, so it is read in that file's place. DAN passes because the base
    // history gives it province 2, so mod series and base world are judged together.
    tree.write("mod/missions/b.txt", "b_mod = { potential = { tag = DAN } }\n");
    const std::string answer =
        call("evaluate_series_potential", {{"installPath", tree.path("game")}, {"modPath", tree.path("mod")}});
    EXPECT_TRUE(answer.ends_with(R"({"key":"b_mod","file":"missions/b.txt","yes":["DAN"],"unknown":[],)"
                                 R"("unevaluated":[]}])"))
        << answer;
}

// m_b requires m_a, m_c requires m_b; m_d requires a mission of another
// series; m_e and m_f require each other; m_a is defined twice.
const char* const kChains =
    "s = {\n"
    " m_a = { required_missions = { m_x } }\n"
    " m_b = { required_missions = { m_a } }\n"
    " m_c = { required_missions = { m_b } }\n"
    " m_d = { required_missions = { other_m } }\n"
    " m_e = { required_missions = { m_f } }\n"
    " m_f = { required_missions = { m_e } }\n"
    " m_g = { required_missions = m_a }\n"
    " m_a = { }\n"
    "}\n"
    "t = { other_m = { required_missions = { m_d } } }\n";

// Asks whether letting dependent require prereq would close a loop, which is so when the
// requirements of prereq already lead back to dependent.
struct CycleCase {
    const char* name;
    const char* dependent;
    const char* prereq;
    bool cycle;
};

class RequirementCycle : public ::testing::TestWithParam<CycleCase> {};

// other_m requires m_d, but in series t. A walk that crossed into t would call m_d with other_m a
// loop; within s the name other_m leads nowhere, and the answer is false.
TEST_P(RequirementCycle, follows_requirements_within_the_series) {
    const auto series = read_series_file({"missions/m.txt", gamefiles::FileOrigin::Base, {}}, kChains, {});
    // series[0] is s, the first in the text; the check keeps the index below within bounds.
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(requirement_closes_cycle(series[0], GetParam().dependent, GetParam().prereq), GetParam().cycle);
}

// The walk starts at prereq: m_c needs m_b, which needs m_a, so m_a with m_c is a loop, while the
// last m_a needs nothing and the reverse is not. Equal names count as a loop even when the series
// lacks the mission. required_missions = m_a is no block and yields no requirement. From m_e the
// walk passes m_f and returns to m_e, so it has to end on a mission seen before, or m_a with m_e
// would run forever.
INSTANTIATE_TEST_SUITE_P(series_potential, RequirementCycle, ::testing::Values(
    CycleCase{"through_a_middle_mission", "m_a", "m_c", true},
    CycleCase{"the_other_way", "m_c", "m_a", false},
    CycleCase{"direct", "m_a", "m_b", true},
    CycleCase{"same_name", "m_q", "m_q", true},
    CycleCase{"unknown_prereq", "m_a", "m_q", false},
    CycleCase{"prereq_without_block", "m_a", "m_g", false},
    // The later m_a has no requirements: the earlier one's m_x is gone.
    CycleCase{"later_duplicate_replaces", "m_x", "m_a", false},
    CycleCase{"other_series_not_followed", "m_d", "m_d_other", false},
    CycleCase{"names_of_other_series_lead_nowhere", "m_d", "other_m", false},
    CycleCase{"existing_cycle_ends", "m_a", "m_e", false},
    CycleCase{"into_an_existing_cycle", "m_e", "m_f", true}),
    [](const auto& info) { return std::string(info.param.name); });

struct LinkCase {
    const char* name;
    Json args;  // besides installPath
    const char* answer;
};

class MissionLinkCommand : public ::testing::TestWithParam<LinkCase> {};

TEST_P(MissionLinkCommand, answers_the_cycle_or_the_error) {
    // u has no missions, so its row shows that the equal-name rule needs an existing series but no
    // mission in it.
    const InstallTree tree(gamefiles::test::TreeFiles{{"missions/m.txt", kChains}, {"missions/other.txt", "u = { }"}});
    Json args = GetParam().args;
    args["installPath"] = tree.path("game");
    EXPECT_EQ(call("mission_link_creates_cycle", args), GetParam().answer);
}

// A series is found by key and file together, both compared with case. The lookup comes before the
// equal-name rule: missions/M.txt with a and a gives the error and not true. A missing argument is
// refused by the argument check, which names the key.
INSTANTIATE_TEST_SUITE_P(series_potential, MissionLinkCommand, ::testing::Values(
    LinkCase{"cycle", {{"seriesKey", "s"}, {"file", "missions/m.txt"}, {"dependent", "m_a"}, {"prereq", "m_c"}},
             "true"},
    LinkCase{"no_cycle", {{"seriesKey", "s"}, {"file", "missions/m.txt"}, {"dependent", "m_c"}, {"prereq", "m_a"}},
             "false"},
    LinkCase{"same_name_in_an_existing_series",
             {{"seriesKey", "u"}, {"file", "missions/other.txt"}, {"dependent", "z"}, {"prereq", "z"}}, "true"},
    LinkCase{"wrong_file", {{"seriesKey", "s"}, {"file", "missions/other.txt"}, {"dependent", "a"}, {"prereq", "b"}},
             "ERROR Series not found: s in missions/other.txt"},
    LinkCase{"file_in_other_case",
             {{"seriesKey", "s"}, {"file", "missions/M.txt"}, {"dependent", "a"}, {"prereq", "a"}},
             "ERROR Series not found: s in missions/M.txt"},
    LinkCase{"key_in_other_case",
             {{"seriesKey", "S"}, {"file", "missions/m.txt"}, {"dependent", "a"}, {"prereq", "a"}},
             "ERROR Series not found: S in missions/m.txt"},
    LinkCase{"missing_argument", {{"seriesKey", "s"}, {"file", "missions/m.txt"}, {"dependent", "a"}},
             "ERROR invalid args `prereq` for command `mission_link_creates_cycle`: command mission_link_creates_cycle "
             "missing required key prereq"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rk::content::series_potential_test
