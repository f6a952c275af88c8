// The decision reader on texts and small trees the tests write: container
// and decision numbering, fields, the ai_will_do source text beside what
// locate_block finds, and the folder's files and layers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/src/decisions.hpp"
#include "content_rows.hpp"
#include "edits/src/span_parser.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::content::decisions_test {
namespace {

// The file and origin that decisions read from plain text carry, which is why the JSON test below
// expects "decisions/d.txt" and "mod" without any tree.
const ScriptFolderFile kFile{"decisions/d.txt", gamefiles::FileOrigin::Mod, {}};

std::vector<Decision> read(std::string_view text) { return read_decisions_file(kFile, std::string(text)); }

// Looks the decision up again by its own file and path, so each use also checks that a decision
// can be found by what it reports. A failed lookup is recorded and an empty detail returned, so
// the caller goes on to its own checks. The index must be within the list.
DecisionDetail opened(const std::vector<Decision>& all, std::size_t i, const gamefiles::LocMap& loc = {}) {
    Result<DecisionDetail> found = find_decision(all, all[i].file, all[i].path, loc);
    EXPECT_TRUE(found) << i;
    return found ? *found : DecisionDetail{};
}

// Writes a path as one string with slashes, for example "country_decisions#1/c", so that
// expectations and failure messages stay readable.
std::string joined(const edits::BlockPath& path) {
    std::string out;
    for (const std::string& e : path) out += (out.empty() ? "" : "/") + e;
    return out;
}

// The joined paths in reading order with single spaces between them, which lets one comparison
// check count, order and numbering together.
std::string paths(const std::vector<Decision>& all) {
    std::string out;
    for (const Decision& d : all) out += (out.empty() ? "" : " ") + joined(d.path);
    return out;
}

// One script text and the paths expected from it, separated by spaces. The text must write each
// decision as key, space, equals sign, space, brace, because the test counts back over exactly
// that.
struct PathCase {
    const char* name;
    const char* text;
    const char* paths;
};

class DecisionPaths : public ::testing::TestWithParam<PathCase> {};

// Checks the numbering twice: against the expected paths, and by giving each path to locate_block,
// which must land on a block with the decision's key. The two sides have to count alike, or a path
// from the reader would open another block.
TEST_P(DecisionPaths, numbers_containers_and_decisions) {
    const std::string text = GetParam().text;
    const auto all = read(text);
    EXPECT_EQ(paths(all), GetParam().paths);
    for (const Decision& d : all) {
        const auto span = edits::locate_block(text, d.path);
        // Stops the test here, since the next line reads through the span.
        ASSERT_TRUE(span) << joined(d.path);
        // The span starts at the opening brace. Going back three characters for " = " and then the
        // key's length reaches the key: in "a = {" the brace is at 4, and 4 - 1 - 3 is 0.
        EXPECT_EQ(text.substr(span->start - d.key.size() - 3, d.key.size()), d.key) << joined(d.path);
    }
}

// Numbers count earlier blocks of the same key in the same parent, so they start again in the
// second container: a, a#1, then country_decisions#1/a. Plain values take no number: after "a = 1"
// the first block a is still plain a. Case is ignored in counting but kept in the path, which
// gives my_d#1 after My_D.
INSTANTIATE_TEST_SUITE_P(decisions, DecisionPaths, ::testing::Values(
    PathCase{"two_containers_other_block_between",
             "country_decisions = { a = { } }\nother = { b = { } }\ncountry_decisions = { c = { } }",
             "country_decisions/a country_decisions#1/c"},
    PathCase{"same_key_twice_then_next_container",
             "country_decisions = { a = { } a = { } }\ncountry_decisions = { a = { } }",
             "country_decisions/a country_decisions/a#1 country_decisions#1/a"},
    PathCase{"scalars_and_keyless_skipped",
             "country_decisions = 1\ncountry_decisions = { a = 1 x { } b = { } a = { } }",
             "country_decisions/b country_decisions/a"},
    // A block whose key differs only in case is no container, but paths
    // resolve past it, so it is counted.
    PathCase{"case_twin_container", "Country_Decisions = { x = { } }\ncountry_decisions = { a = { } }",
             "country_decisions#1/a"},
    PathCase{"case_twin_decisions", "country_decisions = { My_D = { } my_d = { } }",
             "country_decisions/My_D country_decisions/my_d#1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(decisions, reads_decision_fields) {
    // Only the first decision has texts here. The others must show what is used when a key has no
    // localisation.
    const gamefiles::LocMap loc{{"found_title", "Found It"}, {"found_desc", "Desc"}};
    // The texts vary one thing each: major given twice, potential as a plain value, major as a
    // block, YES in capitals, and two effect blocks whose keys differ in case.
    const auto all = read(
        "country_decisions = {\n"
        " found = { major = yes major = no potential = { } allow = { } effect = { } }\n"
        " other_one = { major = no potential = yes allow = { } }\n"
        " third = { major = { yes } }\n"
        " fourth = { major = YES }\n"
        " fifth = { Effect = { } effect = { } }\n"
        "}\n");
    // Must hold before the list is indexed below, so a wrong count ends the test.
    ASSERT_EQ(all.size(), 5u);
    // A yes followed by a no in the same decision still makes it major.
    EXPECT_TRUE(all[0].major);
    const DecisionDetail found = opened(all, 0, loc);
    EXPECT_EQ(found.texts.title, "Found It");
    EXPECT_EQ(found.texts.title_loc, "Found It");
    EXPECT_EQ(found.texts.desc_loc, "Desc");
    EXPECT_TRUE(all[0].has_potential && all[0].has_allow && all[0].has_effect);
    EXPECT_FALSE(all[1].major);
    const DecisionDetail other = opened(all, 1, loc);
    // Without a localised title the shown one is made from the key: other_one becomes "Other One".
    // The optional title_loc stays empty, so the two cases can be told apart.
    EXPECT_EQ(other.texts.title, "Other One");
    EXPECT_EQ(other.texts.title_key, "other_one_title");
    EXPECT_EQ(other.texts.desc_key, "other_one_desc");
    EXPECT_EQ(other.texts.title_loc, std::nullopt);
    EXPECT_EQ(other.texts.desc_loc, std::nullopt);
    // "potential = yes" is a value and not a block, so it does not count as having one.
    EXPECT_FALSE(all[1].has_potential);
    EXPECT_TRUE(all[1].has_allow);
    EXPECT_FALSE(all[1].has_effect);
    // The path is given even though this decision has no effect block. Whether there is one is
    // told by has_effect alone.
    EXPECT_EQ(joined(all[1].effect_path()), "country_decisions/other_one/effect");
    // The block named exactly effect comes second after Effect, so its path needs the number to
    // reach it.
    EXPECT_EQ(joined(all[4].effect_path()), "country_decisions/fifth/effect#1");
    EXPECT_FALSE(all[2].major);
    // Only the lower-case yes counts. YES in the fourth decision leaves major false.
    EXPECT_FALSE(all[3].major);
}

TEST(decisions, ai_will_do_is_the_block_as_written) {
    const std::string text =
        "country_decisions = {\n"
        "  a = { ai_will_do = {\n    factor = 1 # keep \xff\n    modifier = { factor = 0 } } }\n"
        "  b = { potential = { } }\n"
        "  c = { AI_Will_Do = { factor = 2 } ai_will_do = { factor = 3 } }\n"
        "  d = { ai_will_do = 5 ai_will_do = { factor = 4 } }\n"
        "  a = { ai_will_do = { factor = 5 } }\n"
        "}\n"
        "country_decisions = { a = { ai_will_do = { factor = 6 } } }\n";
    const auto all = read(text);
    // a, b, c, d and the second a of the first container, then the a of the second container, in
    // that order.
    ASSERT_EQ(all.size(), 6u);
    // Line breaks, indentation and the comment are kept as written. The byte FF is no valid UTF-8
    // and is replaced by the three bytes of U+FFFD, so the result can go into JSON.
    EXPECT_EQ(all[0].ai_will_do, "{\n    factor = 1 # keep \xEF\xBF\xBD\n    modifier = { factor = 0 } }");
    EXPECT_EQ(all[1].ai_will_do, std::nullopt);
    // Found as paths resolve: the first block whose key matches in any case.
    EXPECT_EQ(all[2].ai_will_do, "{ factor = 2 }");
    // The plain value 5 comes first but is passed over, as only a block has source text to show.
    EXPECT_EQ(all[3].ai_will_do, "{ factor = 4 }");
    // The two decisions named a in one container and the one in the next container each get their
    // own block, not the first match by name.
    EXPECT_EQ(all[4].ai_will_do, "{ factor = 5 }");
    EXPECT_EQ(all[5].ai_will_do, "{ factor = 6 }");
}

// Takes locate_block as the measure instead of fixed answers: whatever it finds at the decision's
// ai_will_do, or fails to find, the reader must have found as well.
TEST(decisions, ai_will_do_agrees_with_locate_block_on_broken_text) {
    // In order: a block that does not close, a container missing its last brace, a missing brace
    // that puts b inside a, a closing brace in quotes followed by two surplus ones, and stray
    // braces at both ends.
    for (const std::string& text : {
             std::string("country_decisions = { a = { ai_will_do = { factor = 1 } } b = { ai_will_do = { "),
             std::string("country_decisions = { a = { ai_will_do = { factor = 1 } }"),
             std::string("country_decisions = { a = { ai_will_do = { factor = 1 } b = { ai_will_do = { } } }"),
             std::string("country_decisions = { a = { ai_will_do = { \"}\" } } } }} country_decisions = { a = { "
                         "ai_will_do = { x } } }"),
             std::string("} country_decisions = { a = { ai_will_do = { factor = 1 } } } {"),
             // The decision's key is not UTF-8: its path, made from the
             // decoded key, reaches no block of the bytes as written.
             std::string("country_decisions = { \xF7k = { ai_will_do = { factor = 1 } } b\xC3\xA9 = { ai_will_do = { } } }"),
         }) {
        for (const Decision& d : read(text)) {
            const auto span = edits::locate_block(text, with_element(d.path, "ai_will_do"));
            // Copied into a string because the field compared below owns its text. No span means
            // no value, not an empty one.
            const std::optional<std::string> want =
                span ? std::optional<std::string>(std::string(edits::span_text(text, *span))) : std::nullopt;
            EXPECT_EQ(d.ai_will_do, want) << text << " at " << joined(d.path);
        }
    }
}

TEST(decisions, json_keys_in_record_order) {
    const auto all = read("country_decisions = { d = { ai_will_do = { factor = 1 } } }");
    ASSERT_EQ(all.size(), 1u);
    // Fixes key order as well as content. Missing texts are null and not left out, and the three
    // block paths are present although all three flags are false.
    EXPECT_EQ(Json(opened(all, 0)).dump(),
              R"({"key":"d","file":"decisions/d.txt","origin":"mod","major":false,"title":"D","titleKey":"d_title",)"
              R"("descKey":"d_desc","titleLoc":null,"descLoc":null,"aiWillDo":"{ factor = 1 }",)"
              R"("path":["country_decisions","d"],"potentialPath":["country_decisions","d","potential"],)"
              R"("allowPath":["country_decisions","d","allow"],"effectPath":["country_decisions","d","effect"],)"
              R"("hasPotential":false,"hasAllow":false,"hasEffect":false})");
}

TEST(decisions, folder_files_layers_and_origins) {
    // Base and mod folders side by side. The names are chosen to test the extension, the sorting
    // and a file that exists in both layers.
    gamefiles::test::GameTree tree;
    tree.write("game/decisions/a.txt", "country_decisions = { base_a = { } }");
    tree.write("game/decisions/B.TXT", "country_decisions = { base_b = { } }");
    tree.write("game/decisions/c.txt.bak", "country_decisions = { bak = { } }");
    tree.write("game/decisions/shared.txt", "country_decisions = { base_shared = { } }");
    tree.write("mod/decisions/shared.txt", "country_decisions = { mod_shared = { } }");
    // An unreadable file adds no decisions and must not cost the others theirs.
    tree.unreadable("game/decisions/e.txt");
    // Shows key, file and origin together, so that a decision taken from the wrong layer is seen
    // even if its file name is right.
    auto keys = [](const std::vector<Decision>& all) {
        std::string out;
        for (const Decision& d : all) out += d.key + ":" + d.file + ":" + std::string(origin_text(d.origin)) + " ";
        return out;
    };
    // B.TXT comes before a.txt because capitals sort first. The .bak file is left out although
    // .txt is part of its name.
    EXPECT_EQ(keys(read_decisions(tree.open(false))),
              "base_b:decisions/B.TXT:base base_a:decisions/a.txt:base base_shared:decisions/shared.txt:base ");
    // The mod's shared.txt replaces the base file as a whole: base_shared is gone, not merged in,
    // and the file keeps its place in the order.
    EXPECT_EQ(keys(read_decisions(tree.open(true))),
              "base_b:decisions/B.TXT:base base_a:decisions/a.txt:base mod_shared:decisions/shared.txt:mod ");
}

// SWE and DAN own provinces at the default bookmark's date.
const gamefiles::test::TreeFiles kWorld = {
    {"common/country_tags/00_countries.txt", "SWE = x\nDAN = x\n"},
    {"map/definition.csv", "province;red;green;blue;x;x\n1;1;0;0;A;x\n2;2;0;0;B;x\n"},
    {"history/provinces/1 - A.txt", "owner = SWE\n"},
    {"history/provinces/2 - B.txt", "owner = DAN\n"},
    {"common/bookmarks/b.txt", "bookmark = { name = B date = 1500.1.1 default = yes }\n"},
    {"decisions/d.txt",
     "country_decisions = {\n"
     " d = { potential = { tag = SWE } allow = { odd_key = yes } }\n"
     " e = { potential = { OR = { tag = SWE tag = DAN } } allow = { tag = DAN } }\n"
     "}\n"},
};

struct EvaluateCase {
    const char* name;
    Json args;  // besides installPath
    const char* answer;
};

class EvaluateDecisionCommand : public ::testing::TestWithParam<EvaluateCase> {};

// The command takes two paths and gives one list of verdicts, so a country must pass both blocks
// to get a yes.
TEST_P(EvaluateDecisionCommand, judges_potential_and_allow_as_one) {
    const gamefiles::test::InstallTree tree(kWorld);
    Json args = GetParam().args;
    args["installPath"] = tree.path("game");
    EXPECT_EQ(test::call("evaluate_decision", args), GetParam().answer);
}

// Stands for a decision that lacks the block in question. Such a block sets no condition.
const Json kNoPath = Json::array();

// In "both_blocks", DAN fails potential and is no whatever odd_key is, while SWE passes it and is
// left with the undecided key. No case gives a valid date, so the default bookmark's applies.
// "date_error_before_the_file" has two faults, and the date must be the one reported.
INSTANTIATE_TEST_SUITE_P(decisions, EvaluateDecisionCommand, ::testing::Values(
    EvaluateCase{"both_blocks",
                 {{"file", "decisions/d.txt"}, {"potentialPath", {"country_decisions", "d", "potential"}},
                  {"allowPath", {"country_decisions", "d", "allow"}}},
                 R"({"verdicts":[{"tag":"DAN","verdict":"no"},{"tag":"SWE","verdict":"unknown"}],)"
                 R"("unevaluated":["odd_key"]})"},
    EvaluateCase{"potential_only",
                 {{"file", "decisions/d.txt"}, {"potentialPath", {"country_decisions", "e", "potential"}},
                  {"allowPath", kNoPath}},
                 R"({"verdicts":[{"tag":"DAN","verdict":"yes"},{"tag":"SWE","verdict":"yes"}],"unevaluated":[]})"},
    EvaluateCase{"allow_only",
                 {{"file", "decisions/d.txt"}, {"potentialPath", kNoPath},
                  {"allowPath", {"country_decisions", "e", "allow"}}},
                 R"({"verdicts":[{"tag":"DAN","verdict":"yes"},{"tag":"SWE","verdict":"no"}],"unevaluated":[]})"},
    // An empty path never stands for the whole file.
    EvaluateCase{"no_paths", {{"file", "decisions/d.txt"}, {"potentialPath", kNoPath}, {"allowPath", kNoPath}},
                 R"({"verdicts":[{"tag":"DAN","verdict":"yes"},{"tag":"SWE","verdict":"yes"}],"unevaluated":[]})"},
    EvaluateCase{"paths_that_do_not_resolve",
                 {{"file", "decisions/d.txt"}, {"potentialPath", {"country_decisions", "x", "potential"}},
                  {"allowPath", {"nowhere"}}},
                 R"({"verdicts":[{"tag":"DAN","verdict":"yes"},{"tag":"SWE","verdict":"yes"}],"unevaluated":[]})"},
    EvaluateCase{"missing_file", {{"file", "decisions/none.txt"}, {"potentialPath", kNoPath}, {"allowPath", kNoPath}},
                 "ERROR File not found: decisions/none.txt"},
    EvaluateCase{"outside_the_roots", {{"file", "../game/decisions/d.txt"}, {"potentialPath", kNoPath},
                                       {"allowPath", kNoPath}},
                 "ERROR File not found: ../game/decisions/d.txt"},
    EvaluateCase{"date_error_before_the_file",
                 {{"date", "x"}, {"file", "decisions/none.txt"}, {"potentialPath", kNoPath}, {"allowPath", kNoPath}},
                 "ERROR Invalid date: x"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ContextCase {
    const char* command;
};

class ContextErrors : public ::testing::TestWithParam<ContextCase> {};

// Runs the same two faults through each listed command: first a missing installation, then a good
// one with a missing mod folder.
TEST_P(ContextErrors, pass_the_context_error_on) {
    const gamefiles::test::InstallTree tree(kWorld);
    // The arguments of all the commands in one object, so that none of them can fail for lack of
    // an argument instead of for its context.
    Json args = {{"installPath", tree.path("none")},  {"file", "decisions/d.txt"}, {"potentialPath", kNoPath},
                 {"allowPath", kNoPath},              {"seriesKey", "s"},        {"dependent", "a"},
                 {"prereq", "b"}};
    EXPECT_EQ(test::call(GetParam().command, args), "ERROR Base game not found: " + tree.path("none"));
    // The installation must be put right first, or its error would hide the one about the mod.
    args["installPath"] = tree.path("game");
    args["modPath"] = tree.path("no_mod");
    EXPECT_EQ(test::call(GetParam().command, args), "ERROR Mod project not found: " + tree.path("no_mod"));
}

// The command name also serves as the test's suffix. A command added here needs its own arguments
// in the shared object above.
INSTANTIATE_TEST_SUITE_P(decisions, ContextErrors, ::testing::Values(
    ContextCase{"get_decisions"}, ContextCase{"evaluate_decision"}, ContextCase{"get_mission_series"},
    ContextCase{"evaluate_series_potential"}, ContextCase{"mission_link_creates_cycle"},
    ContextCase{"get_scripted_definitions"}),
    [](const auto& info) { return std::string(info.param.command); });

}  // namespace
}  // namespace rk::content::decisions_test
