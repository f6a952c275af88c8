// The scripted-definition listing and scaffold: the parameter scan, line
// counts, which blocks are definitions, the folders' files and layers, and
// the scaffold's texts and errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/src/scripted_definitions.hpp"
#include "edits/src/span_parser.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::content::scripted_definitions_test {
namespace {

// The name field becomes part of the test's name, so it must be unique within its table and hold
// nothing but letters, digits and underscores. The other case structs with a name follow the same
// rule.
struct ParamsCase {
    const char* name;
    const char* body;
    std::vector<std::string> params;
};

class ScriptedParams : public ::testing::TestWithParam<ParamsCase> {};

TEST_P(ScriptedParams, scans_dollar_names) { EXPECT_EQ(scripted_params(GetParam().body), GetParam().params); }

// In "{ $A$B$ }" the second dollar closes A and is used up, so B has no opener and A alone is
// listed; in "$$B$" the first dollar meets an empty run, and the second can still open B. A space,
// a non-ASCII byte or the end of the text breaks a run off without a name. Comments are scanned
// too, and case is kept, so a_1 and A_1 are two names.
INSTANTIATE_TEST_SUITE_P(scripted_definitions, ScriptedParams, ::testing::Values(
    ParamsCase{"repeated_names_once_in_first_use_order", "{ tag = $TAG$ add = $amount$ owner = $TAG$ }",
               {"TAG", "amount"}},
    ParamsCase{"empty_name", "{ a = $$ }", {}},
    ParamsCase{"lone_dollar", "{ a = $ }", {}},
    ParamsCase{"space_before_the_next_dollar", "{ a = $x y$ }", {}},
    ParamsCase{"runs_to_the_end", "{ a = $name", {}},
    ParamsCase{"second_dollar_closes_the_first", "{ $A$B$ }", {"A"}},
    ParamsCase{"double_dollar_then_name", "$$B$", {"B"}},
    ParamsCase{"inside_a_comment", "{\n # uses $hidden$\n}", {"hidden"}},
    ParamsCase{"digits_and_underscore", "$a_1$ $A_1$", {"a_1", "A_1"}},
    ParamsCase{"non_ascii_ends_a_run", "$\xC3\xA9t\xC3\xA9$ $ok$", {"ok"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct LinesCase {
    const char* name;
    const char* body;
    std::uint64_t lines;
};

class ScriptedLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(ScriptedLines, counts_body_lines) { EXPECT_EQ(body_line_count(GetParam().body), GetParam().lines); }

// The count is the line feeds plus one, less one if the text ends in a line feed: "{\n}\n" has two
// and gives 2, "\n" gives 1, and an empty text still gives 1. Carriage returns add nothing.
INSTANTIATE_TEST_SUITE_P(scripted_definitions, ScriptedLines, ::testing::Values(
    LinesCase{"three_lines", "{\n\talways = yes\n}", 3}, LinesCase{"one_line", "{ always = yes }", 1},
    LinesCase{"empty", "", 1}, LinesCase{"ends_with_line_feed", "{\n}\n", 2}, LinesCase{"only_line_feed", "\n", 1},
    LinesCase{"crlf", "{\r\n a = b\r\n}", 3}),
    [](const auto& info) { return std::string(info.param.name); });

const ScriptFolderFile kFile{"common/scripted_triggers/t.txt", gamefiles::FileOrigin::Base, {}};

// A definition is a keyed entry with a block as its value, so the scalar and the block without a
// key drop out. Repeats are found without regard to case: twin is dropped after Twin, and the
// listed name keeps the spelling of the first one.
TEST(scripted_definitions, lists_the_first_block_of_each_key) {
    const std::string text =
        "first = {\n\ttag = $TAG$\n}\nscalar = yes\n{ keyless = yes }\nfirst = { again = $x$ }\n"
        "Twin = { a = 1 }\ntwin = { b = 2 }\nlast = { }";
    const auto all = read_scripted_file(kFile, text, "trigger");
    std::string out;
    for (const ScriptedDefinition& d : all) {
        out += d.name + ":" + std::to_string(d.line_count) + ":";
        for (const std::string& p : d.params) out += p + ",";
        out += " ";
        // The listed path reaches the listed block.
        EXPECT_TRUE(edits::locate_block(text, d.path)) << d.name;
    }
    EXPECT_EQ(out, "first:3:TAG, Twin:1: last:1: ");
}

TEST(scripted_definitions, json_keys_in_record_order) {
    const auto all = read_scripted_file(kFile, "rk_t = { x = $a$ }", "trigger");
    // Must stop the test here, since all[0] below would read past the end of an empty list.
    ASSERT_EQ(all.size(), 1u);
    // Dumped text is compared so that key order and spelling count: line_count comes out as
    // lineCount, and the origin as lower-case text.
    EXPECT_EQ(Json(all[0]).dump(),
              R"({"name":"rk_t","kind":"trigger","file":"common/scripted_triggers/t.txt","origin":"base",)"
              R"("path":["rk_t"],"params":["a"],"lineCount":1})");
}

TEST(scripted_definitions, triggers_then_effects_base_and_mod) {
    gamefiles::test::GameTree tree;
    tree.write("game/common/scripted_effects/a.txt", "base_effect = { }");
    // The extension matches in either case, so b.TXT is read, while note.md is not.
    tree.write("game/common/scripted_triggers/b.TXT", "base_trigger = { }");
    // Defined again in the mod's d.txt. Both are listed, because repeats are dropped within one
    // file and not across files.
    tree.write("game/common/scripted_triggers/c.txt", "same = { }");
    tree.write("game/common/scripted_triggers/note.md", "md = { }");
    tree.write("mod/common/scripted_triggers/d.txt", "same = { }");
    // Shares its path with a base file and takes that file's place, so base_effect is missing from
    // the expected text.
    tree.write("mod/common/scripted_effects/a.txt", "mod_effect = { }");
    tree.unreadable("game/common/scripted_triggers/e.txt");
    std::string out;
    for (const ScriptedDefinition& d : read_scripted_definitions(tree.open(true))) {
        out += d.kind + ":" + d.name + ":" + d.file + ":" + std::string(gamefiles::origin_text(d.origin)) + " ";
    }
    EXPECT_EQ(out,
              "trigger:base_trigger:common/scripted_triggers/b.TXT:base "
              "trigger:same:common/scripted_triggers/c.txt:base "
              "trigger:same:common/scripted_triggers/d.txt:mod effect:mod_effect:common/scripted_effects/a.txt:mod ");
}

struct ScaffoldCase {
    const char* name;
    const char* kind;
    const char* given;
    const char* answer;  // file, a bar, the statement; or the error
};

class ScaffoldScripted : public ::testing::TestWithParam<ScaffoldCase> {};

TEST_P(ScaffoldScripted, answers_the_statement_or_the_error) {
    const Result<StatementScaffold> answer = scaffold_scripted(GetParam().kind, GetParam().given);
    EXPECT_EQ(answer ? answer->file + "|" + answer->statement : answer.error(), GetParam().answer);
}

// The name is checked before the kind, so "a b" under "Trigger" answers the name error. Trimming
// covers Unicode spaces as well as tabs, but touches the name alone: a kind with a leading space
// is unknown. What is left must be ASCII letters, digits and underscores, so blanks, braces and
// accented letters are refused alike.
INSTANTIATE_TEST_SUITE_P(scripted_definitions, ScaffoldScripted, ::testing::Values(
    ScaffoldCase{"trigger_trimmed", "trigger", "  rk_new \t",
                 "common/scripted_triggers/zz_rktoolkit_scripted_triggers.txt|rk_new = {\n\talways = yes\n}"},
    ScaffoldCase{"effect", "effect", "Give_2",
                 "common/scripted_effects/zz_rktoolkit_scripted_effects.txt|Give_2 = {\n\tadd_prestige = 0\n}"},
    ScaffoldCase{"unicode_space_trimmed", "effect", "\xE2\x80\x83x\xC2\xA0",
                 "common/scripted_effects/zz_rktoolkit_scripted_effects.txt|x = {\n\tadd_prestige = 0\n}"},
    ScaffoldCase{"kind_in_other_case", "Trigger", "ok", "Unknown scripted kind: Trigger"},
    ScaffoldCase{"kind_not_trimmed", " trigger", "ok", "Unknown scripted kind:  trigger"},
    ScaffoldCase{"bad_name_before_bad_kind", "Trigger", "a b",
                 "Name must be a bare identifier (letters, digits, underscore)."},
    ScaffoldCase{"empty_name", "trigger", "   ", "Name must be a bare identifier (letters, digits, underscore)."},
    ScaffoldCase{"braces_in_name", "trigger", "x = { }",
                 "Name must be a bare identifier (letters, digits, underscore)."},
    ScaffoldCase{"non_ascii_letter", "trigger", "\xC3\xA9t\xC3\xA9",
                 "Name must be a bare identifier (letters, digits, underscore)."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScaffoldScripted, a_name_too_long_for_a_word_is_refused) {
    // The limit counts bytes and is inclusive: 255 pass and 256 fail, with letters that would
    // otherwise make a good name.
    EXPECT_TRUE(scaffold_scripted("trigger", std::string(255, 's')).ok());
    const Result<StatementScaffold> refused = scaffold_scripted("trigger", std::string(256, 's'));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), "Invalid name \"" + std::string(60, 's') +
                                   "...\": a word written into a script cannot be longer than 255 bytes");
}

}  // namespace
}  // namespace rk::content::scripted_definitions_test
