// Tests of the shared loaders (layering, absent files, folder order and
// extension rules) and of the two raw-text scanners.
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/shared_loaders.hpp"
#include "temp_tree.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace rk::gamefiles {
namespace {

namespace fs = std::filesystem;

using TempTree = test::GameTree;

// Reduces entries to their keys in order, so that a test can compare the loading order in one
// line. An entry without a key shows as "-" and keeps its place.
std::vector<std::string> keys(const ScriptEntries& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.key.value_or("-"));
    return out;
}

TEST(load_layered_script, mod_over_base_and_absent_when_hidden_or_missing) {
    TempTree t;
    t.write("game/common/a.txt", "from = base\n");
    t.write("game/history/wars/w.txt", "name = war\n");
    t.write("mod/common/a.txt", "from = mod\n");
    t.write("mod/descriptor.mod", "replace_path = \"history/wars\"\n");

    auto shadowed = load_layered_script(t.open(true), "common/a.txt");
    ASSERT_TRUE(shadowed);
    EXPECT_EQ(find_scalar(*shadowed, "from"), "mod");
    // The mod's replace_path hides the installation's folder and the mod has no w.txt of its own,
    // so nothing is found. The next line opens the same tree without the mod and finds the file,
    // which proves that the descriptor hides it.
    EXPECT_EQ(load_layered_script(t.open(true), "history/wars/w.txt"), std::nullopt);
    EXPECT_TRUE(load_layered_script(t.open(false), "history/wars/w.txt"));
    EXPECT_EQ(load_layered_script(t.open(true), "common/missing.txt"), std::nullopt);
}

TEST(read_and_parse_file, absent_when_unreadable_and_lossy_utf8_otherwise) {
    TempTree t;
    t.unreadable("game/locked.txt");
    t.write("game/cp1252.txt", "\xEF\xBB\xBFname = Br\xE4me\n");
    // A file that exists but cannot be read gives the same answer as a missing one, so callers
    // cannot tell the two apart.
    EXPECT_EQ(read_and_parse_file(t.root / "game/locked.txt"), std::nullopt);
    EXPECT_EQ(read_and_parse_file(t.root / "game/missing.txt"), std::nullopt);
    auto entries = read_and_parse_file(t.root / "game/cp1252.txt");
    ASSERT_TRUE(entries);
    // ASSERT rather than EXPECT, because the lines below index the first entry.
    ASSERT_EQ(entries->size(), 1u);
    // The byte-order mark is kept and becomes part of the first key.
    EXPECT_EQ((*entries)[0].key, "\xEF\xBB\xBFname");
    // The byte E4 followed by "m" is not valid UTF-8, so it becomes the replacement character
    // U+FFFD, three bytes long, and the rest of the word survives.
    EXPECT_EQ((*entries)[0].value.scalar, "Br\xEF\xBF\xBDme");
}

// Names sort by byte value: "." (0x2E), "B" (0x42), "a" (0x61), "c" (0x63). The extension is
// matched in any letter case, and a file named just ".txt" counts, although std::filesystem sees
// no extension in such a name.
TEST(load_layered_folder_scripts, txt_files_in_name_byte_order) {
    TempTree t;
    t.write("game/common/things/a.txt", "a1 = 1 a2 = 2\n");
    t.write("game/common/things/B.TXT", "b1 = 1\n");
    t.write("game/common/things/notes.md", "md = 1\n");
    t.write("game/common/things/readme", "readme = 1\n");
    t.write("game/common/things/.txt", "dot = 1\n");
    t.write("mod/common/things/c.Txt", "c1 = 1\n");
    // Without a replace_path the mod's files join those of the installation in one order, and the
    // keys of one file stay in file order (a1 before a2).
    EXPECT_EQ(keys(load_layered_folder_scripts(t.open(true), "common/things")),
              (std::vector<std::string>{"dot", "b1", "a1", "a2", "c1"}));
}

// Replacement is by whole file: the key "base" is gone rather than merged with the mod's entries.
TEST(load_layered_folder_scripts, mod_file_replaces_the_base_file_of_its_name) {
    TempTree t;
    t.write("game/common/things/a.txt", "base = 1\n");
    t.write("mod/common/things/a.txt", "mod = 1\n");
    EXPECT_EQ(keys(load_layered_folder_scripts(t.open(true), "common/things")), (std::vector<std::string>{"mod"}));
}

// This loader has no way to report a failure: an unreadable file adds nothing, and a missing
// folder gives an empty list.
TEST(load_layered_folder_scripts, unreadable_or_missing_gives_an_empty_list) {
    TempTree t;
    t.unreadable("game/common/locked/a.txt");
    EXPECT_TRUE(load_layered_folder_scripts(t.open(false), "common/locked").empty());
    EXPECT_TRUE(load_layered_folder_scripts(t.open(false), "common/nowhere").empty());
}

struct TokenCase {
    const char* name;
    std::string text;
    // Offset of the first byte of the body, just after the opening brace. In the first case
    // "monarch_names = {" is 17 bytes long, hence 17.
    std::size_t start;
    // Quoted tokens keep their quotes, so a name can be told from a bare word.
    std::vector<std::string> tokens;
};

class TokenizeBodyTable : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TokenizeBodyTable, tokens_up_to_the_first_closing_brace) {
    EXPECT_EQ(tokenize_block_body(GetParam().text, GetParam().start), GetParam().tokens) << GetParam().name;
}

// Braces are not counted: in "a = { b } c }" the inner "{" is a token, the first "}" ends the list
// and "c" is never reached. A "#" inside quotes belongs to the name, and a quote left open takes
// the rest of the text, braces included.
INSTANTIATE_TEST_SUITE_P(
    tokenize_block_body, TokenizeBodyTable,
    ::testing::Values(
        TokenCase{"weighted_quoted_names",
                  "monarch_names = {\n\t\"Karl #1\" = 10\n\t\"Jo #0\" = -5\n} leader_names = { x }",
                  17,
                  {"\"Karl #1\"", "=", "10", "\"Jo #0\"", "=", "-5"}},
        TokenCase{"no_nesting", "a = { b } c }", 0, {"a", "=", "{", "b"}},
        TokenCase{"comment_skipped", "a # b c\n d } e", 0, {"a", "d"}},
        TokenCase{"comment_to_end", "a # b }", 0, {"a"}},
        TokenCase{"unterminated_quote", "a \"b } c", 0, {"a", "\"b } c"}},
        TokenCase{"words_end_at_quotes_and_equals", "ab\"cd\"ef=g{h}", 0, {"ab", "\"cd\"", "ef", "=", "g", "{", "h"}},
        TokenCase{"empty_body", "}", 0, {}},
        TokenCase{"end_of_text_without_brace", " x y", 0, {"x", "y"}},
        TokenCase{"start_at_end", "abc", 3, {}},
        TokenCase{"start_past_end", "abc", 10, {}},
        TokenCase{"form_feed_and_crlf", "a\fb\r\nc}", 0, {"a", "b", "c"}}));

struct SkipCase {
    const char* name;
    std::string text;
    // The scan begins inside a block, so one brace already counts as open.
    std::size_t start;
    // Scanning stops here or at the end of the text, whichever comes first; this is also the
    // result when no matching brace is found. A start already past the limit is returned
    // unchanged.
    std::size_t limit;
    std::size_t result;
};

class SkipBlockTable : public ::testing::TestWithParam<SkipCase> {};

TEST_P(SkipBlockTable, offset_after_the_matching_brace) {
    const SkipCase& c = GetParam();
    EXPECT_EQ(skip_balanced_block(c.text, c.start, c.limit), c.result) << c.name;
}

// In "nested" the depth starts at 1, rises to 3 at the braces at 4 and 10, and falls to 0 at the
// third closing brace, at 18, so the result is 19. Braces in quotes or comments do not count,
// which is why the second case passes those at 5 and 10 and ends after the one at 13.
INSTANTIATE_TEST_SUITE_P(
    skip_balanced_block, SkipBlockTable,
    ::testing::Values(
        SkipCase{"nested", "a = { b = { c } } } rest", 0, 24, 19},
        SkipCase{"quoted_and_commented_braces", "x = \"}\" # }\n } tail", 0, 19, 14},
        SkipCase{"unterminated_block", "a = { b }", 0, 9, 9},
        SkipCase{"unterminated_quote", "a \"b } c", 0, 8, 8},
        SkipCase{"quote_closing_after_limit", "a \"b } c\" }", 0, 6, 6},
        SkipCase{"comment_without_line_feed", "a # }", 0, 5, 5},
        SkipCase{"brace_beyond_limit", "a b c }", 0, 3, 3},
        SkipCase{"start_at_limit", "}}}", 2, 2, 2},
        SkipCase{"start_beyond_limit", "}}}", 3, 1, 3},
        SkipCase{"limit_beyond_text", "a b", 0, 100, 3},
        SkipCase{"from_inside", "outer = { inner = { x } y } z", 19, 29, 23}));

}  // namespace
}  // namespace rk::gamefiles
