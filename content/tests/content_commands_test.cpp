// The two commands through their rows, as the dispatcher runs them, on small
// trees the tests write: arguments, errors, and the dynasty scan's answer.
#include <gtest/gtest.h>

#include <string>

#include "content/tests/content_rows.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::content {
namespace {

using gamefiles::test::InstallTree;

using test::call;

// The tags are listed out of order so that the answers can show their own: AA1, AAA, AB, SWE, ab,
// which is digits before capitals before small letters. Five provinces give the five tags one
// each, until SWE takes province 5 from ab on 1500.1.1. The date of a query therefore decides
// whether ab is in the answer.
const gamefiles::test::TreeFiles kEvalTree = {
    {"common/country_tags/00_countries.txt", "SWE = countries/Sweden.txt\nAB = x\nAAA = x\nAA1 = x\nab = x\n"},
    {"map/definition.csv", "province;red;green;blue;x;x\n1;1;0;0;A;x\n2;2;0;0;B;x\n3;3;0;0;C;x\n4;4;0;0;D;x\n"
                           "5;5;0;0;E;x\n"},
    {"history/provinces/1 - A.txt", "owner = SWE\n"},
    {"history/provinces/2 - B.txt", "owner = AB\n"},
    {"history/provinces/3 - C.txt", "owner = AAA\n"},
    {"history/provinces/4 - D.txt", "owner = AA1\n"},
    {"history/provinces/5 - E.txt", "owner = ab\n1500.1.1 = { owner = SWE }\n"},
    {"history/countries/SWE - Sweden.txt", "religion = catholic\n"},
    {"common/bookmarks/b.txt", "bookmark = { name = B date = 1500.1.1 default = yes }\n"},
    {"common/scripted_triggers/t.txt", "is_swedish = { tag = SWE }\n"},
    {"events/e.txt", "e = { trigger = { is_swedish = yes odd_key = yes } }\nf = { trigger = { religion = catholic } }\n"},
};

// One query and its exact answer. The installation path is missing from args because it is known
// only once the test has made its tree.
struct EvalCase {
    // Becomes the suffix of the test's name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char* name;
    Json args;  // besides installPath
    // Compared as whole text, so key order and spacing count. A failed command is written as
    // call() returns it, with "ERROR " in front.
    const char* answer;
};

class EvaluateTriggerCommand : public ::testing::TestWithParam<EvalCase> {};

// Builds a new tree for the case, completes the arguments and compares the whole answer.
TEST_P(EvaluateTriggerCommand, answers_verdicts_in_tag_order_or_the_error) {
    const InstallTree tree(kEvalTree);
    // A copy, because the parameter is const and the path has to be added.
    Json args = GetParam().args;
    args["installPath"] = tree.path("game");
    EXPECT_EQ(call("evaluate_trigger", args), GetParam().answer);
}

// In "dated", is_swedish is no for four tags, which settles their AND whatever odd_key is. For SWE
// it is yes, so the undecided odd_key makes the result unknown. In "no_block" the path g finds
// nothing, and a block that is not there holds for all tags. The path cases expect the same error
// for a parent step at the start, a parent step in the middle and an absolute path, even where the
// middle one leads back into the installation.
INSTANTIATE_TEST_SUITE_P(content_commands, EvaluateTriggerCommand, ::testing::Values(
    EvalCase{"dated", {{"date", "1444.11.11"}, {"file", "events/e.txt"}, {"path", {"e", "trigger"}}},
             R"({"verdicts":[{"tag":"AA1","verdict":"no"},{"tag":"AAA","verdict":"no"},{"tag":"AB","verdict":"no"},)"
             R"({"tag":"SWE","verdict":"unknown"},{"tag":"ab","verdict":"no"}],"unevaluated":["odd_key"]})"},
    // Without a date, the default bookmark's: ab has lost its province.
    EvalCase{"bookmark_date", {{"file", "events/e.txt"}, {"path", {"f", "trigger"}}},
             R"({"verdicts":[{"tag":"AA1","verdict":"no"},{"tag":"AAA","verdict":"no"},{"tag":"AB","verdict":"no"},)"
             R"({"tag":"SWE","verdict":"yes"}],"unevaluated":[]})"},
    EvalCase{"no_block", {{"date", "1500.1.1"}, {"file", "events/e.txt"}, {"path", {"g"}}},
             R"({"verdicts":[{"tag":"AA1","verdict":"yes"},{"tag":"AAA","verdict":"yes"},{"tag":"AB","verdict":"yes"},)"
             R"({"tag":"SWE","verdict":"yes"}],"unevaluated":[]})"},
    EvalCase{"bad_date", {{"date", "1444.x.11"}, {"file", "events/e.txt"}, {"path", Json::array()}},
             "ERROR Invalid date: 1444.x.11"},
    EvalCase{"missing_file", {{"file", "events/none.txt"}, {"path", Json::array()}},
             "ERROR File not found: events/none.txt"},
    EvalCase{"parent_path", {{"file", "../x"}, {"path", Json::array()}}, "ERROR File not found: ../x"},
    EvalCase{"inner_parent_path", {{"file", "events/../../game/events/e.txt"}, {"path", Json::array()}},
             "ERROR File not found: events/../../game/events/e.txt"},
    EvalCase{"absolute_path", {{"file", "/etc/passwd"}, {"path", Json::array()}},
             "ERROR File not found: /etc/passwd"}),
    [](const auto& info) { return std::string(info.param.name); });

// Differs from the parent_path case above in that the named file is really there, so the error
// cannot come from its absence.
TEST(content_commands, a_file_outside_the_roots_is_never_read) {
    const InstallTree tree(kEvalTree);
    // The file exists beside the installation; the relative path names it.
    tree.write("outside.txt", "tag = SWE\n");
    // The error is worded as for a missing file and repeats the path as it was given.
    EXPECT_EQ(call("evaluate_trigger", {{"installPath", tree.path("game")}, {"file", "../outside.txt"},
                                         {"path", Json::array()}}),
              "ERROR File not found: ../outside.txt");
    // A missing installation is reported with its full path, and the error concerns the
    // installation although the file "x" does not exist either.
    EXPECT_EQ(call("evaluate_trigger", {{"installPath", tree.path("nothing")}, {"file", "x"}, {"path", Json::array()}}),
              "ERROR Base game not found: " + tree.path("nothing"));
}

// Text nested too deep for the script tree is still judged: never "yes" for
// a block nobody read.
TEST(content_commands, blocks_nested_a_hundred_thousand_deep_are_answered_unknown) {
    // Not const like the trees above it, but filled from the same table, so ab still owns province
    // 5 at the date asked for below.
    InstallTree tree(kEvalTree);
    std::string deep;
    // Openings and closings are appended in two flat loops around a single leaf, so building the
    // text needs no recursion. Both counts must stay equal or the block would be unbalanced.
    for (int i = 0; i < 100000; ++i) deep += "AND = { ";
    deep += "tag = SWE";
    for (int i = 0; i < 100000; ++i) deep += " }";
    tree.write("game/events/deep.txt", "e = { " + deep + " }\n");
    // The same body again as a scripted trigger, so that the depth is also met through a call from
    // a block that is itself shallow.
    tree.write("game/common/scripted_triggers/deep.txt", "deep_trigger = { " + deep + " }\n");
    tree.write("game/events/calls.txt", "e = { deep_trigger = yes }\n");
    // Both routes must give this one answer. SWE is unknown too, although the innermost leaf would
    // be yes for it, and the other tags are not no. The marker "<too deep>" stands where the name
    // of an undecided key would.
    const char* unknown_for_all =
        R"({"verdicts":[{"tag":"AA1","verdict":"unknown"},{"tag":"AAA","verdict":"unknown"},)"
        R"({"tag":"AB","verdict":"unknown"},{"tag":"SWE","verdict":"unknown"},{"tag":"ab","verdict":"unknown"}],)"
        R"("unevaluated":["<too deep>"]})";
    for (const char* file : {"events/deep.txt", "events/calls.txt"}) {
        EXPECT_EQ(call("evaluate_trigger", {{"installPath", tree.path("game")}, {"date", "1444.11.11"}, {"file", file},
                                             {"path", {"e"}}}),
                  unknown_for_all)
            << file;
    }
}

// Changes a history file between two equal queries: the first repeat must not notice the change,
// the one after invalidate_caches must.
TEST(content_commands, the_world_is_kept_until_the_caches_are_invalidated) {
    InstallTree tree(kEvalTree);
    const Json args = {{"installPath", tree.path("game")}, {"date", "1444.11.11"}, {"file", "events/e.txt"},
                       {"path", {"f", "trigger"}}};
    const std::string before = call("evaluate_trigger", args);
    // Makes sure the first answer really rests on the religion. Without this, the later comparison
    // could pass on an answer that the rewritten file does not affect.
    EXPECT_NE(before.find(R"({"tag":"SWE","verdict":"yes"})"), std::string::npos) << before;
    // Only the religion changes. The trigger at f asks for catholic, so a world read again must
    // turn SWE from yes to no.
    tree.write("game/history/countries/SWE - Sweden.txt", "religion = orthodox\n");
    // Equal to the earlier text although the file on disk now differs, which shows that the
    // history was not read again.
    EXPECT_EQ(call("evaluate_trigger", args), before);
    // The command has no result of its own, so its answer is the JSON null.
    EXPECT_EQ(call("invalidate_caches", Json::object()), "null");
    const std::string after = call("evaluate_trigger", args);
    EXPECT_NE(after.find(R"({"tag":"SWE","verdict":"no"})"), std::string::npos) << after;
}

TEST(content_commands, scan_dynasties_lists_each_holder_with_the_path_that_reaches_it) {
    InstallTree tree;
    // The lower-case file prefix still gives the tag SWE. Monarch is counted after monarch, so its
    // path is Monarch#1 while its holder is reported as "monarch". An heir whose dynasty is a
    // block is left out, and so is a monarch without one. A queen whose name is a block stays,
    // with a null name. Keys of two or four parts, or with a letter in them, are not taken as
    // dates.
    tree.write("game/history/countries/swe - Sweden.txt",
               "monarch = { name = \"Erik\" dynasty = \"de Valois\" }\n"
               "Monarch = { dynasty = \"De Valois\" }\n"
               "1450.1.1 = { monarch = { name = A dynasty = Avis } monarch = { name = B dynasty = Avis }"
               " heir = { dynasty = { x } } queen = { name = { y } dynasty = Avis } }\n"
               "1450.1.1 = { HEIR = { name = C dynasty = Avis } }\n"
               "1444.11 = { monarch = { dynasty = NotADate } }\n"
               "1444.x.11 = { monarch = { dynasty = NotADate } }\n"
               "1.2.3.4 = { monarch = { dynasty = NotADate } }\n"
               "1460.1.1 = { monarch = { name = D } }\n");
    // The bytes C9 and C5 are not UTF-8 here. They must come out as É and Å, and the capital
    // extension must not keep the file from being read.
    tree.write("game/history/countries/DAN - Denmark.TXT", "heir = { name = \"\xC9ric\" dynasty = \"\xC5sa\" }\n");
    // NotRead must be absent from the answer, since the file is not a .txt.
    tree.write("game/history/countries/readme.md", "monarch = { dynasty = NotRead }\n");
    // A file name that does not start with a tag still has its dynasties listed, with an empty
    // tag.
    tree.write("game/history/countries/-odd.txt", "queen = { dynasty = Avis }\n");
    // Avis counts five: the queen of -odd.txt, then A, B, the nameless queen and C. The second
    // 1450.1.1 block is a separate step in the path, "1450.1.1#1", while its date stays
    // "1450.1.1". "De Valois" and "de Valois" remain two entries, as names are not merged across
    // case.
    EXPECT_EQ(call("scan_dynasties", {{"installPath", tree.path("game")}, {"modPath", nullptr}}),
              R"([{"name":"Avis","count":5,"usages":[)"
              R"({"tag":"","file":"history/countries/-odd.txt","date":null,"holder":"queen","holderName":null,"path":["queen"]},)"
              R"({"tag":"SWE","file":"history/countries/swe - Sweden.txt","date":"1450.1.1","holder":"monarch","holderName":"A","path":["1450.1.1","monarch"]},)"
              R"({"tag":"SWE","file":"history/countries/swe - Sweden.txt","date":"1450.1.1","holder":"monarch","holderName":"B","path":["1450.1.1","monarch#1"]},)"
              R"({"tag":"SWE","file":"history/countries/swe - Sweden.txt","date":"1450.1.1","holder":"queen","holderName":null,"path":["1450.1.1","queen"]},)"
              R"({"tag":"SWE","file":"history/countries/swe - Sweden.txt","date":"1450.1.1","holder":"heir","holderName":"C","path":["1450.1.1#1","HEIR"]}]},)"
              R"({"name":"De Valois","count":1,"usages":[)"
              R"({"tag":"SWE","file":"history/countries/swe - Sweden.txt","date":null,"holder":"monarch","holderName":null,"path":["Monarch#1"]}]},)"
              R"({"name":"de Valois","count":1,"usages":[)"
              R"({"tag":"SWE","file":"history/countries/swe - Sweden.txt","date":null,"holder":"monarch","holderName":"Erik","path":["monarch"]}]},)"
              R"({"name":"Åsa","count":1,"usages":[)"
              R"({"tag":"DAN","file":"history/countries/DAN - Denmark.TXT","date":null,"holder":"heir","holderName":"Éric","path":["heir"]}]}])");
    EXPECT_EQ(call("scan_dynasties", {{"installPath", tree.path("none")}}),
              "ERROR Base game not found: " + tree.path("none"));
}

}  // namespace
}  // namespace rk::content
