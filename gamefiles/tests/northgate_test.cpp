// Tests of the game-script parser: tokenizer byte rules, the builder's
// recovery rules, the one-level queries, colours, the JSON form, and the
// parser's robustness on random and very deeply nested input.
#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/script_json.hpp"
#include "gamefiles/src/script_queries.hpp"

#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace rk::gamefiles {
namespace {

// A compact rendering of a tree for the tables: `k=v` a keyed scalar, `v` a
// bare scalar, `k={...}` a keyed block, `{...}` a bare block, entries
// separated by one space. The cases below hold no spaces inside words.
std::string render(const ScriptEntries& entries) {
    // The separator goes in only once out holds text, so the first entry gets no leading space.
    std::string out;
    for (const ScriptEntry& e : entries) {
        if (!out.empty()) out += ' ';
        // The equals sign belongs to the key, so a quoted scalar holding `a=1` would render the
        // same as the pair a = 1.
        if (e.key) out += *e.key + "=";
        // This recurses once per nested block, which suits the shallow table cases; the deep tests
        // measure trees with depth_of, which loops instead.
        if (e.value.is_block) out += "{" + render(e.value.block) + "}";
        else out += e.value.scalar;
    }
    return out;
}

std::string json_text(const ScriptEntries& entries) {
    std::string out;
    write_script_entries_json(entries, out);
    return out;
}

// The name becomes the generated test's suffix, so it must be unique in the table and hold only
// letters, digits and underscores. The text and tree are std::string rather than char pointers so
// that a case can carry a NUL byte.
struct ParseCase {
    const char* name;
    std::string text;
    std::string tree;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name in place
// of the struct's raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseScriptTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseScriptTable, builds_the_expected_tree) {
    EXPECT_EQ(render(parse_script(GetParam().text)), GetParam().tree) << GetParam().name;
}

// Each row pins one recovery rule. In `a = 1 = 2` the pair takes three tokens, the second equals
// sign is skipped and 2 stays as a bare scalar. In `num >= 5` the `>` is an ordinary word byte, so
// it becomes the key of 5. Literals are split after some hex escapes, as in "\xA0" "b", because
// the escape would otherwise swallow a following hex digit. Strings holding a NUL need the
// explicit length, or construction would stop at that byte.
INSTANTIATE_TEST_SUITE_P(
    parse_script, ParseScriptTable,
    ::testing::Values(
        ParseCase{"empty", "", ""},
        ParseCase{"comments_and_space_only", "# one\n  \t\r\n\f# two", ""},
        ParseCase{"mixed_levels", "a = 1 b = { c = 2 d } 5", "a=1 b={c=2 d} 5"},
        ParseCase{"unmatched_close_ends_file", "a = 1 } b = 2", "a=1"},
        ParseCase{"unmatched_close_first", "} a = 1", ""},
        ParseCase{"unclosed_block_takes_rest", "a = { b = 1", "a={b=1}"},
        ParseCase{"unclosed_nested_blocks", "a = { b = { c = 1 } d = 2", "a={b={c=1} d=2}"},
        ParseCase{"unclosed_bare_blocks", "{{{", "{{{}}}"},
        ParseCase{"chained_equals", "a = b = c", "a=b c"},
        ParseCase{"leading_equals", "= x", "x"},
        ParseCase{"only_equals", "= = =", ""},
        ParseCase{"key_equals_at_end", "x a =", "x"},
        ParseCase{"key_equals_close_at_top", "a = } b", ""},
        ParseCase{"key_equals_close_in_block", "x = { a = } y", "x={} y"},
        ParseCase{"double_equals", "a = = b", "b"},
        ParseCase{"equals_after_pair", "a = 1 = 2", "a=1 2"},
        ParseCase{"equals_in_empty_block", "key = { = }", "key={}"},
        ParseCase{"greater_equal_operator", "num >= 5", "num >=5"},
        ParseCase{"spaced_operator", "num > 5", "num > 5"},
        ParseCase{"operator_inside_word", "num<5 a>5 x!=y", "num<5 a>5 x!=y"},
        ParseCase{"compact_block", "key={a b}", "key={a b}"},
        ParseCase{"spaced_block", "key = { a b }", "key={a b}"},
        ParseCase{"bare_blocks", "{ a } { } a={}", "{a} {} a={}"},
        ParseCase{"comment_inside_word", "a#b\nc", "a c"},
        ParseCase{"comment_to_end", "a = 1 # b = 2", "a=1"},
        ParseCase{"crlf_lines", "a = 1\r\nb = 2\r\n", "a=1 b=2"},
        ParseCase{"all_five_spaces", "a\tb\nc\fd\re f", "a b c d e f"},
        ParseCase{"vertical_tab_joins", "a\vb", "a\vb"},
        ParseCase{"no_break_space_joins", "a\xC2\xA0" "b", "a\xC2\xA0" "b"},
        ParseCase{"bom_is_part_of_first_key", "\xEF\xBB\xBFname = x", "\xEF\xBB\xBFname=x"},
        ParseCase{"multibyte_word", "gr\xC3\xB6\xC3\x9F" "e=1", "gr\xC3\xB6\xC3\x9F" "e=1"},
        ParseCase{"punctuation_is_word", "a:b;c,[d].%?", "a:b;c,[d].%?"},
        ParseCase{"quote_ends_bare_word", "a=\"x\"b", "a=x b"},
        ParseCase{"unterminated_quote", "a = \"abc", "a=abc"},
        ParseCase{"empty_quote", "a = \"\" b", "a= b"},
        ParseCase{"quoted_braces_and_equals", "a = \"{=}\"", "a={=}"},
        ParseCase{"backslash_is_ordinary", "a = \"q\\\" b", "a=q\\ b"},
        ParseCase{"quoted_key", "\"k\" = { \"1\" }", "k={1}"},
        ParseCase{"control_byte_in_word", std::string("a\x01" "b c", 5), std::string("a\x01" "b c", 5)},
        ParseCase{"nul_byte_in_word", std::string("a\0b", 3), std::string("a\0b", 3)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(parse_script, quoted_value_keeps_hash_and_line_breaks) {
    ScriptEntries entries = parse_script("name = \"A # not a comment\n second line\" # comment\nnext = 1");
    // An ASSERT, because the lines below index both entries and must not run on a shorter tree.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(*entries[0].key, "name");
    EXPECT_EQ(entries[0].value.scalar, "A # not a comment\n second line");
    EXPECT_EQ(*entries[1].key, "next");
}

// Equality sees no trace of quoting in the tree: quotes only let a word hold bytes that would
// otherwise end it, such as the space in `"a b"`.
TEST(parse_script, quoted_and_bare_words_are_the_same) {
    EXPECT_EQ(parse_script("\"a\" = \"b\""), parse_script("a = b"));
    EXPECT_EQ(parse_script("\"a b\"")[0].value.scalar, "a b");
}

TEST(tokenize_script, word_spans_name_the_text_without_quotes) {
    // The opening quote is byte 4, so the quoted word has offset 5 and length 3. Offsets point
    // into this string, which therefore has to outlive the tokens' use.
    std::string text = "k = \"v w\" {x}";
    std::vector<ScriptToken> tokens = tokenize_script(text);
    ASSERT_EQ(tokens.size(), 6u);
    EXPECT_EQ(tokens[0].kind, ScriptTokenKind::Word);
    EXPECT_EQ(text.substr(tokens[0].offset, tokens[0].length), "k");
    EXPECT_EQ(tokens[1].kind, ScriptTokenKind::Equals);
    EXPECT_EQ(text.substr(tokens[2].offset, tokens[2].length), "v w");
    EXPECT_EQ(tokens[3].kind, ScriptTokenKind::OpenBrace);
    EXPECT_EQ(text.substr(tokens[4].offset, tokens[4].length), "x");
    EXPECT_EQ(tokens[5].kind, ScriptTokenKind::CloseBrace);
}

// ---- Queries ------------------------------------------------------------------

TEST(find_scalar, first_entry_with_the_key_decides) {
    struct Case {
        const char* text;
        const char* key;
        std::optional<std::string> expected;
    };
    // The first keyed match settles the answer even when it is a block: `a = { x } a = 2` gives
    // nothing rather than 2. Keys match byte for byte, so neither case nor a leading space inside
    // quotes is ignored, and a bare word `a` is not a key. Nested entries are not searched.
    const Case cases[] = {
        {"a = 1 a = 2", "a", "1"},
        {"a = { x } a = 2", "a", std::nullopt},
        {"b = 1", "a", std::nullopt},
        {"A = 1", "a", std::nullopt},
        {"a = { b = 1 }", "b", std::nullopt},
        {"a b = 2", "a", std::nullopt},
        {"\" a\" = 1 a = 2", "a", "2"},
    };
    for (const Case& c : cases) EXPECT_EQ(find_scalar(parse_script(c.text), c.key), c.expected) << c.text;
}

TEST(tree_queries, select_one_level_in_order) {
    // The bare block { 4 } appears in none of the results, being neither a scalar nor keyed. The
    // empty block c still counts as a keyed block, and both k pairs are kept in source order.
    ScriptEntries entries = parse_script("1 k = v 2 b = { 3 } { 4 } c = { } 5 k = w 6");
    EXPECT_EQ(keyless_values(entries), (std::vector<std::string>{"1", "2", "5", "6"}));
    EXPECT_EQ(first_keyless_values(entries, 3), (std::vector<std::string>{"1", "2", "5"}));
    EXPECT_EQ(first_keyless_values(entries, 0), std::vector<std::string>{});
    // Asking for more values than exist returns the four there are, without padding or failure.
    EXPECT_EQ(first_keyless_values(entries, 10).size(), 4u);
    EXPECT_EQ(keyed_block_keys(entries), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(keyed_scalar_pairs(entries),
              (std::vector<std::pair<std::string, std::string>>{{"k", "v"}, {"k", "w"}}));
}

TEST(parse_color_triple, reads_three_numbers) {
    struct Case {
        const char* text;
        std::optional<Rgb> expected;
    };
    // A "." in a number makes all three count as fractions of 255: `0.5 1 0` gives 127.5, 255 and
    // 0, hence 128, 255, 0. Without one, values stand as written, so 1e2 is 100. Results are
    // clamped to 0..255 after scaling, which is why `5.` ends at 255, and nan becomes 0. Keyed
    // entries and bare blocks are passed over, and values after the third are ignored. A number
    // must fill its whole word, so a trailing comma part, an inner space or an unfinished exponent
    // rejects the triple.
    const Case cases[] = {
        {"128 0 255", Rgb{128, 0, 255}},
        {"0.5 1 0", Rgb{128, 255, 0}},
        {"1.0 1.0 1.0", Rgb{255, 255, 255}},
        {"300 -4 12", Rgb{255, 0, 12}},
        {"1 2", std::nullopt},
        {"1 2 x", std::nullopt},
        {"r = 1 10 g = 2 20 30", Rgb{10, 20, 30}},
        {"0.2 0.4 0.6", Rgb{51, 102, 153}},
        {"nan 1 2", Rgb{0, 1, 2}},
        {"-NaN 1 2", Rgb{0, 1, 2}},
        {"INF -infinity Infinity", Rgb{255, 0, 255}},
        {"5. .5 0", Rgb{255, 128, 0}},
        {". 1 2", std::nullopt},
        {"+1 2 3e1", Rgb{1, 2, 30}},
        {"1e2 1E-1 0", Rgb{100, 0, 0}},
        {"1e 1 2", std::nullopt},
        {"1e+ 1 2", std::nullopt},
        {"0x10 1 2", std::nullopt},
        {"1,5 1 2", std::nullopt},
        {"\" 1\" 2 3", std::nullopt},
        {"\"1 \" 2 3", std::nullopt},
        {"nan(1) 2 3", std::nullopt},
        {"++1 2 3", std::nullopt},
        {"1e400 1e-400 -1e400", Rgb{255, 0, 0}},
        {"1000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000 0 0",
         Rgb{255, 0, 0}},
        {"-0.001 254.4 0", Rgb{0, 255, 0}},
        {"127 128 -0", Rgb{127, 128, 0}},
        {"{ 9 9 9 } 1 2 3 4", Rgb{1, 2, 3}},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_color_triple(parse_script(c.text)), c.expected) << c.text;
}

// The 126.5 is the telling value: rounding halves to even would give 126, while 127.5 comes out as
// 128 under either rule. In the scaled row, 0.01 becomes 2.55 and rounds to 3, and 0.002 becomes
// 0.51 and rounds to 1.
TEST(parse_color_triple, halves_round_away_from_zero) {
    // No "." anywhere, so nothing is scaled: 127.5, 126.5 and -127.5 as written.
    EXPECT_EQ(parse_color_triple(parse_script("1275e-1 1265e-1 -1275e-1")), (Rgb{128, 127, 0}));
    // Scaled: 0.5 * 255 = 127.5.
    EXPECT_EQ(parse_color_triple(parse_script("0.5 0.01 0.002")), (Rgb{128, 3, 1}));
}

// ---- JSON -----------------------------------------------------------------------

TEST(script_json, entries_are_key_then_value) {
    ScriptEntries entries = parse_script("a = 1 { b }");
    // Both routes to JSON, the direct writer and the conversion to Json, must give these exact
    // bytes, including a null key for a keyless entry and an array for a block.
    const std::string expected =
        R"([{"key":"a","value":"1"},{"key":null,"value":[{"key":null,"value":"b"}]}])";
    EXPECT_EQ(json_text(entries), expected);
    EXPECT_EQ(Json(entries).dump(), expected);
}

TEST(script_json, writer_matches_the_json_library) {
    // The third text gathers what escaping has to handle: a backslash in a key, a tab, line
    // breaks, control bytes, 0x7F, and two- and three-byte UTF-8 characters. The others cover
    // empty trees and blocks and nesting.
    const std::string texts[] = {
        "",
        "a = { } b = { { } }",
        "k\\x = \"tab\there\" ctl = \x01\x1F\x7F u = \"\xC3\xA9\xE2\x82\xAC\" q = \"a\nb\r\"",
        "deep = { a = { b = { c = { d = 1 } } } } tail",
    };
    for (const std::string& text : texts) {
        ScriptEntries entries = parse_script(text);
        EXPECT_EQ(json_text(entries), Json(entries).dump()) << text;
        // The line above compares bytes; this one reads the text back, so the written form must
        // also carry the same values.
        EXPECT_EQ(Json::parse(json_text(entries)), Json(entries)) << text;
    }
}

TEST(script_json, value_forms) {
    std::string out;
    write_script_value_json(script_scalar("x"), out);
    EXPECT_EQ(out, "\"x\"");
    // The same string is reused as the output, so it is emptied to keep the previous value out of
    // the next comparison.
    out.clear();
    write_script_value_json(script_block({}), out);
    EXPECT_EQ(out, "[]");
    EXPECT_EQ(Json(script_block({})).dump(), "[]");
    EXPECT_EQ(Json(Rgb{1, 2, 3}).dump(), "[1,2,3]");
}

// ---- Robustness -------------------------------------------------------------------

// Runs f on a thread with a small stack, so that any recursion that grows
// with the input's depth fails here rather than in a command.
void run_on_small_stack(std::function<void()> f) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 512 * 1024);
    pthread_t thread;
    // pthread_create takes a plain function pointer, which only a lambda without captures converts
    // to, so f travels through the void pointer argument.
    auto body = [](void* arg) -> void* {
        (*static_cast<std::function<void()>*>(arg))();
        return nullptr;
    };
    // ASSERT_EQ returns from the function on failure, which requires a void return type and also
    // keeps the join from using a thread that was not created.
    ASSERT_EQ(pthread_create(&thread, &attr, body, &f), 0);
    // The thread works through a pointer to the parameter f, so this function must not return
    // before the thread has finished.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

// Follows the last entry of each level and counts blocks until it meets a scalar or an empty
// level, so `{{{` gives 3 and `{ a } b` gives 0. It loops so that measuring a tree uses no stack
// per level.
std::size_t depth_of(const ScriptEntries& entries) {
    std::size_t depth = 0;
    const ScriptEntries* level = &entries;
    while (!level->empty() && level->back().value.is_block) {
        ++depth;
        level = &level->back().value.block;
    }
    return depth;
}

// With a 512 KiB stack this leaves under 3 bytes per level, far less than any call frame, so one
// call per level cannot fit.
constexpr std::size_t kDepth = 200000;

TEST(parse_script, deep_nesting_parses_writes_copies_and_frees) {
    run_on_small_stack([] {
        std::string text;
        for (std::size_t i = 0; i < kDepth; ++i) text += "a = { ";
        text += "x";
        {
            // Here the end of the text closes every block. The inner scope destroys this tree
            // while still on the small stack, so freeing is tested as well as parsing.
            ScriptEntries unclosed = parse_script(text);
            EXPECT_EQ(depth_of(unclosed), kDepth);
        }
        text += std::string(kDepth, '}');
        ScriptEntries entries = parse_script(text);
        EXPECT_EQ(depth_of(entries), kDepth);

        std::string json = json_text(entries);
        // Each level adds 22 bytes, the outermost brackets 2 and the innermost entry 24, so the
        // total is 200000 * 22 + 26 = 4400026.
        EXPECT_EQ(json.size(), kDepth * std::string(R"({"key":"a","value":[]})").size() + 2 +
                                   std::string(R"({"key":null,"value":"x"})").size());
        EXPECT_EQ(json.substr(0, 24), R"([{"key":"a","value":[{"k)");

        ScriptEntries copy = entries;
        EXPECT_TRUE(copy == entries);

        // Assignment to an existing value is a separate operation from the copy construction
        // above, so it gets its own check at full depth.
        ScriptValue assigned;
        assigned = entries.front().value;
        EXPECT_TRUE(assigned == entries.front().value);

        // Conversion to Json, and the destruction of that tree when the lambda ends, must also
        // manage within the small stack.
        Json tree(entries);
        EXPECT_TRUE(tree.is_array());
    });
}

TEST(parse_script, deep_bare_braces_parse_and_free) {
    run_on_small_stack([] {
        // Without keys or closing braces, each block holds just the next one and the innermost is
        // empty, where depth_of stops.
        std::string text(kDepth, '{');
        ScriptEntries entries = parse_script(text);
        EXPECT_EQ(depth_of(entries), kDepth);
        std::string json = json_text(entries);
        EXPECT_EQ(json.front(), '[');
        EXPECT_EQ(json.back(), ']');
    });
}

bool is_delimiter(unsigned char c) {
    // The vertical tab is absent on purpose of the word rule: `a\vb` is one word. The set must
    // match the bytes at which the tokenizer ends a bare word.
    return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ' || c == '"' || c == '#' || c == '=' ||
           c == '{' || c == '}';
}

TEST(parse_script, random_bytes_never_break_it) {
    // A fixed seed makes every run draw the same inputs, so a failure can be repeated.
    std::mt19937 rng(20240611);
    const std::string alphabet = "{}={}\"#\n \t\rab1.<>\\\v";
    for (int round = 0; round < 3000; ++round) {
        std::size_t length = rng() % 400;
        std::string text(length, '\0');
        for (char& c : text) {
            // About a quarter of the bytes take any value, NUL and invalid UTF-8 included; the
            // rest come from the alphabet, where braces appear twice and so are drawn more often.
            c = (rng() % 4 == 0) ? static_cast<char>(rng() % 256) : alphabet[rng() % alphabet.size()];
        }
        std::vector<ScriptToken> tokens = tokenize_script(text);
        std::size_t previous_end = 0;
        for (const ScriptToken& t : tokens) {
            ASSERT_LE(t.offset, text.size());
            // The offset check above has to come first: it keeps this unsigned subtraction from
            // wrapping round.
            ASSERT_LE(t.length, text.size() - t.offset);
            // Gaps between tokens are allowed, since spaces, comments and quotes belong to no
            // token; only order and overlap are checked.
            ASSERT_GE(t.offset, previous_end) << "tokens overlap";
            previous_end = t.offset + t.length;
            if (t.kind != ScriptTokenKind::Word) {
                ASSERT_EQ(t.length, 1u);
                // The kind's numeric value indexes the string, so this relies on OpenBrace,
                // CloseBrace and Equals being 0, 1 and 2.
                ASSERT_EQ(text[t.offset], "{}="[static_cast<int>(t.kind)]);
            } else if (t.offset == 0 || text[t.offset - 1] != '"') {
                // A word right after a quote byte may be a quoted one, which can be empty or hold
                // delimiters, so only other words are held to the bare-word rules.
                ASSERT_GT(t.length, 0u);
                for (std::size_t k = t.offset; k < t.offset + t.length; ++k)
                    ASSERT_FALSE(is_delimiter(static_cast<unsigned char>(text[k])));
            }
        }
        ScriptEntries entries = build_script_entries(text, tokens);
        // The one-pass parse reads tokens as it goes: it must build the same tree.
        ASSERT_TRUE(parse_script(text) == entries);
        std::string json = json_text(entries);
        // The input may hold bytes that are not valid UTF-8, yet the written text must still be
        // acceptable JSON.
        ASSERT_TRUE(Json::accept(json)) << json;
        ScriptEntries copy = entries;
        ASSERT_TRUE(copy == entries);
    }
}

}  // namespace
}  // namespace rk::gamefiles
