// The byte-span tokenizer, the level scan, block paths and the queries on
// them; plus a check of the lazy scan against a plain whole-token-list
// reading of the same rules on many generated texts, and a path 100,000
// blocks deep.
#include <gtest/gtest.h>

#include <random>

#include "edits/src/span_parser.hpp"

namespace rk::edits {
namespace {

// Words are set in angle brackets so that neighbours stay apart when the tokens are joined: the
// word > between two others prints as <>>.
std::string describe(std::string_view text, const SpanToken& t) {
    switch (t.kind) {
        case SpanTokenKind::OpenBrace: return "{";
        case SpanTokenKind::CloseBrace: return "}";
        case SpanTokenKind::Equals: return "=";
        case SpanTokenKind::Word: return "<" + std::string(span_text(text, t.span)) + ">";
    }
    // Reached only for a kind outside the four handled above.
    return "?";
}

std::string tokens_of(std::string_view text) {
    std::string out;
    for (const SpanToken& t : tokenize_with_spans(text)) out += describe(text, t);
    return out;
}

// Each entry as key=value, key={...} or a bare word.
std::string entries_of(std::string_view text, const BlockPath& path = {}) {
    // An empty path gives the whole text as the body, so the same helper serves the top level and
    // any block.
    auto location = find_block_by_path(text, path);
    // Kept different from the empty text that a block without entries gives.
    if (!location) return "not found";
    std::string out;
    // The body lies between the braces, so the braces of the block itself are never read as
    // entries. The value of an inner block does include its own braces.
    for (const SpanEntry& e : parse_span_entries(text, location->body.start, location->body.end)) {
        if (!out.empty()) out += " | ";
        if (e.key) out += std::string(span_text(text, *e.key)) + "=";
        out += std::string(span_text(text, e.value));
    }
    return out;
}

// Only "=" and the braces are tokens of their own; ">" is an ordinary word byte, so >= splits into
// the word > and an equals sign. A quoted word keeps its quotes, hides "#" and braces, and runs to
// the end of the text when it is not closed. A form feed separates words but a vertical tab does
// not, and a backslash has no special meaning.
TEST(SpanParser, tokens_keep_their_byte_spans) {
    struct Case {
        const char* text;
        const char* tokens;
    } cases[] = {
        {"", ""},
        {"a = b", "<a>=<b>"},
        {"owner = \"FRA\"", "<owner>=<\"FRA\">"},
        {"num_of_cities > 3", "<num_of_cities><>><3>"},
        {"x >= 3", "<x><>>=<3>"},
        {"name = \"a # = { }\" # c", "<name>=<\"a # = { }\">"},
        {"a = \"open", "<a>=<\"open>"},
        {"a # tail", "<a>"},
        {"a\vb", "<a\vb>"},
        {"a\fb", "<a><b>"},
        {"a\"b\"c", "<a><\"b\"><c>"},
        {"x={y}#z\nw", "<x>={<y>}<w>"},
        {"\xE9t\xE9 = \xC3\xA9", "<\xE9t\xE9>=<\xC3\xA9>"},
        {"a\\b = 1", "<a\\b>=<1>"},
    };
    for (const auto& c : cases) EXPECT_EQ(tokens_of(c.text), c.tokens) << c.text;
    const std::string text = "k = \"v\"";
    auto tokens = tokenize_with_spans(text);
    ASSERT_EQ(tokens.size(), 3u);
    // The span is half open and covers the quotes: k is at 0, the equals sign at 2, and the quoted
    // value takes bytes 4 to 6.
    EXPECT_EQ(tokens[2].span, (Span{4, 7}));
}

// In a = b = c the first three tokens form an entry, the second equals sign is passed over and c
// is a bare word. A key whose equals sign has no value after it is dropped, so a = = b leaves only
// b. An unclosed block is reduced to its opening brace, unless the last token of the text is a
// closing brace, which then ends the block whatever the depth.
TEST(SpanParser, one_level_gives_entries_by_the_scan_rules) {
    struct Case {
        const char* text;
        const char* entries;
    } cases[] = {
        {"", ""},
        {"num_of_cities > 3", "num_of_cities | > | 3"},
        {"x >= 3", "x | >=3"},
        {"a = b = c", "a=b | c"},
        {"a = }", ""},
        {"a = = b", "b"},
        {"a =", ""},
        {"{ a = { } } b = 1", "b=1"},
        {"a = { b = { c = 1 } } d = 2", "a={ b = { c = 1 } } | d=2"},
        {"a = { b", "a={"},
        {"a = { b }", "a={ b }"},
        {"a = { b = { }", "a={ b = { }"},
        {"a = { b = {", "a={"},
        {"name = \"x # = { }\" y", "name=\"x # = { }\" | y"},
        {"a = 1 # c", "a=1"},
        {"} = a", "a"},
    };
    for (const auto& c : cases) EXPECT_EQ(entries_of(c.text), c.entries) << c.text;
}

// The part after the last "#" is a number only if it consists of digits, with an optional plus
// sign, and fits in 64 bits. Otherwise the whole element is the key, as with a#b or a number one
// above the 64-bit maximum. So a key that itself contains "#" can still be addressed.
TEST(SpanParser, occurrence_suffix_is_split_at_the_last_hash) {
    struct Case {
        const char* element;
        const char* key;
        // No value means that the element carries no number, which differs from an explicit #0
        // here although both lead to the first block.
        std::optional<std::uint64_t> n;
    } cases[] = {
        {"key", "key", std::nullopt},
        {"key#0", "key", 0},
        {"key#12", "key", 12},
        {"key#+1", "key", 1},
        {"a#b#2", "a#b", 2},
        {"a#b", "a#b", std::nullopt},
        {"key#", "key#", std::nullopt},
        {"key#-1", "key#-1", std::nullopt},
        {"key#+", "key#+", std::nullopt},
        {"key# 1", "key# 1", std::nullopt},
        {"key#18446744073709551615", "key", 18446744073709551615ull},
        {"key#18446744073709551616", "key#18446744073709551616", std::nullopt},
    };
    for (const auto& c : cases) {
        auto [key, n] = split_occurrence(c.element);
        EXPECT_EQ(key, c.key) << c.element;
        EXPECT_EQ(n, c.n) << c.element;
    }
}

// Just closed blocks with a key can be reached. The scalar modifier = 5 does not use up a number,
// so modifier finds the block after it and modifier#1 finds nothing. Each element is looked up one
// level below the one before it, so deep is not found directly under outer. Quotes belong to the
// key, and a block inside a keyless one is out of reach.
TEST(SpanParser, paths_pick_blocks_by_key_and_occurrence) {
    const std::string text =
        "Foo = { a = 1 }\n"
        "foo = { a = 2 }\n"
        "modifier = 5\n"
        "modifier = { m = 1 }\n"
        "{ hidden = { } }\n"
        "outer = { inner = { deep = { x = 1 } } inner = { y = 2 } }\n"
        "\"quoted\" = { q = 1 }\n"
        "open = { never";
    struct Case {
        BlockPath path;
        const char* entries;
    } cases[] = {
        {{}, nullptr},
        {{"foo"}, "a=1"},
        {{"Foo"}, "a=1"},
        {{"FOO#0"}, "a=1"},
        {{"foo#1"}, "a=2"},
        {{"foo#2"}, "not found"},
        {{"modifier"}, "m=1"},
        {{"modifier#1"}, "not found"},
        {{"hidden"}, "not found"},
        {{"outer", "inner", "deep"}, "x=1"},
        {{"outer", "inner#1"}, "y=2"},
        {{"outer", "deep"}, "not found"},
        {{"quoted"}, "not found"},
        {{"\"quoted\""}, "q=1"},
        {{"open"}, "not found"},
        {{"missing"}, "not found"},
    };
    for (const auto& c : cases) {
        // The empty path has a null expectation that must not be compared as a string. Its span is
        // checked after the loop instead.
        if (!c.entries) continue;
        EXPECT_EQ(entries_of(text, c.path), c.entries) << (c.path.empty() ? "" : c.path.back());
    }
    EXPECT_EQ(locate_block(text, {}), (Span{0, text.size()}));
    auto foo1 = locate_block(text, {"foo#1"});
    ASSERT_TRUE(foo1);
    EXPECT_EQ(span_text(text, *foo1), "{ a = 2 }");
}

TEST(SpanParser, an_empty_text_has_only_the_top_level) {
    EXPECT_EQ(locate_block("", {}), (Span{0, 0}));
    // The result holds an empty list, which is how an empty level differs from a path that is not
    // found.
    auto entries = parse_block_entries("", {});
    ASSERT_TRUE(entries);
    EXPECT_TRUE(entries->empty());
    EXPECT_FALSE(locate_block("", {"a"}));
    EXPECT_FALSE(parse_block_entries("", {"a"}));
}

TEST(SpanParser, block_closing_only_in_a_last_brace_still_resolves) {
    // The depth never returns to 0, but the last token is a "}".
    const std::string text = "a = { b = { c = 1 }";
    auto a = locate_block(text, {"a"});
    ASSERT_TRUE(a);
    // The brace at the very end belongs to the inner block b, yet it closes a as well.
    EXPECT_EQ(*a, (Span{4, text.size()}));
    // The body of a ends before that last brace, but the search for the end of b goes on past the
    // body's end, so b still gets its closing brace.
    EXPECT_EQ(entries_of(text, {"a"}), "b={ c = 1 }");
}

// Keys come out as text, so the byte E9, which is not valid UTF-8 here, becomes U+FFFD. The two
// scalars flag are numbers 0 and 1, while the block FLAG starts at 0 again because blocks are
// counted apart.
TEST(SpanParser, located_entries_count_occurrences_per_kind_with_folded_keys) {
    const std::string text =
        "Foo = { }\nfoo = { }\nflag = a\nflag = b\nFLAG = { }\nbare\n\"q\" = x\n\xE9 = 1\n";
    auto entries = parse_block_entries(text, {});
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 8u);
    struct Expect {
        std::optional<std::string> key;
        std::uint64_t occurrence;
        bool is_block;
    } expected[] = {
        {"Foo", 0, true},  {"foo", 1, true},   {"flag", 0, false},   {"flag", 1, false},
        {"FLAG", 0, true}, {std::nullopt, 0, false}, {"\"q\"", 0, false}, {"\xEF\xBF\xBD", 0, false},
    };
    for (std::size_t i = 0; i < entries->size(); ++i) {
        EXPECT_EQ((*entries)[i].key, expected[i].key) << i;
        EXPECT_EQ((*entries)[i].occurrence, expected[i].occurrence) << i;
        EXPECT_EQ((*entries)[i].is_block, expected[i].is_block) << i;
    }
    // The entry's span covers the key, the equals sign and the value, and the value's span is the
    // last part of it.
    const LocatedEntry& q = (*entries)[6];
    EXPECT_EQ(text.substr(q.value_start, q.value_end - q.value_start), "x");
    EXPECT_EQ(text.substr(q.entry_start, q.entry_end - q.entry_start), "\"q\" = x");
    const LocatedEntry& second = (*entries)[1];
    EXPECT_EQ(text.substr(second.value_start, second.value_end - second.value_start), "{ }");
    // A block's occurrence is the N of the path element that reaches it.
    EXPECT_EQ(locate_block(text, {"foo#1"})->start, second.value_start);
}

// The key is compared without regard to case, the value exactly. Quotes are taken off the value in
// the text but not off the one asked for, so a query for "FRA" with its quotes fails. A lone quote
// is no pair and stays. Without a value any entry with the key matches, a block included, but a
// block matches no value, not even an empty one.
TEST(SpanParser, statements_match_by_key_and_unquoted_value) {
    const std::string text = "owner = \"FRA\" Owner = FRA core = { } x = \"\" y = \"";
    auto entries = parse_span_entries(text, 0, text.size());
    ASSERT_EQ(entries.size(), 5u);
    struct Case {
        std::size_t entry;
        const char* key;
        std::optional<std::string> value;
        bool matches;
    } cases[] = {
        {0, "owner", "FRA", true},     {0, "OWNER", "FRA", true},  {0, "owner", "\"FRA\"", false},
        {0, "owner", "fra", false},    {0, "owner", std::nullopt, true}, {1, "owner", "FRA", true},
        {2, "core", std::nullopt, true}, {2, "core", "", false},   {3, "x", "", true},
        {4, "y", "\"", true},          {0, "own", std::nullopt, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(statement_matches(text, entries[c.entry], c.key, c.value), c.matches) << c.entry << " " << c.key;
}

// A position counts only if it lies in no inner block, quoted word or comment. The closing brace
// of the block itself still counts, so text can be placed right before it.
TEST(SpanParser, body_level_of_a_position) {
    const std::string text = "a = {\n b = { c = 1\n } \"x\ny\"\n}";
    // The first byte after the opening brace, where the body starts.
    const std::size_t body = text.find('{') + 1;
    EXPECT_TRUE(lies_at_body_level(text, body, text.find(" b")));
    EXPECT_FALSE(lies_at_body_level(text, body, text.find(" }")));  // inside b
    EXPECT_FALSE(lies_at_body_level(text, body, text.find("y\"")));  // inside the quoted word
    EXPECT_TRUE(lies_at_body_level(text, body, text.rfind('}')));
    EXPECT_FALSE(lies_at_body_level("# c\nx", 0, 2));
}

// The rules of the level scan read over a whole token list, by token index:
// the lazy byte scan must give exactly these entries.
struct Reference {
    // Only a view: the text must outlive this object, as it does in the loops below.
    std::string_view text;
    std::vector<SpanToken> tokens;

    // The index given must be that of an opening brace, or the first closing brace would take the
    // unsigned depth below zero.
    std::size_t closing(std::size_t open) const {
        std::size_t depth = 0;
        for (std::size_t i = open; i < tokens.size(); ++i) {
            if (tokens[i].kind == SpanTokenKind::OpenBrace) ++depth;
            if (tokens[i].kind == SpanTokenKind::CloseBrace && --depth == 0) return i;
        }
        // The depth never came back to 0, so the last token stands for the end, whatever it is. In
        // a = { b = { } the depth is still 1 at token 6, the last one, and as that is a closing
        // brace the callers treat a as closed.
        return tokens.size() - 1;
    }

    struct Entry {
        std::optional<Span> key;
        bool is_block;
        Span value;
        Span span;
        // Set for blocks alone; a scalar or a bare word leaves them at 0.
        std::size_t open_index = 0, close_index = 0;
    };

    // Reads the tokens from one index up to, but not including, the other. Lookahead stops at the
    // upper index, while the search for a closing brace may pass it.
    std::vector<Entry> entries(std::size_t from, std::size_t to) const {
        std::vector<Entry> out;
        std::size_t i = from;
        auto kind = [&](std::size_t k) { return tokens[k].kind; };
        while (i < to) {
            if (kind(i) == SpanTokenKind::Word && i + 1 < to && kind(i + 1) == SpanTokenKind::Equals) {
                if (i + 2 < to && kind(i + 2) == SpanTokenKind::Word) {
                    out.push_back({tokens[i].span, false, tokens[i + 2].span, {tokens[i].span.start, tokens[i + 2].span.end}});
                    i += 3;
                    continue;
                }
                if (i + 2 < to && kind(i + 2) == SpanTokenKind::OpenBrace) {
                    const std::size_t c = closing(i + 2);
                    const std::size_t open = tokens[i + 2].span.start;
                    // If the last token is no brace, the block is unclosed and its value is the
                    // opening brace alone.
                    const std::size_t end = kind(c) == SpanTokenKind::CloseBrace ? tokens[c].span.start + 1 : open + 1;
                    out.push_back({tokens[i].span, true, {open, end}, {tokens[i].span.start, end}, i + 2, c});
                    // After an unclosed block this is the end of the list, so its content is not
                    // read again as entries of this level.
                    i = c + 1;
                    continue;
                }
                // The key has no usable value. Just the word is skipped here, and its equals sign
                // is passed over in the next round as a stray token.
                i += 1;
                continue;
            }
            if (kind(i) == SpanTokenKind::Word) {
                out.push_back({std::nullopt, false, tokens[i].span, tokens[i].span});
                i += 1;
                continue;
            }
            if (kind(i) == SpanTokenKind::OpenBrace) {
                // A block without a key gives no entry, and neither does anything inside it.
                i = closing(i) + 1;
                continue;
            }
            // A stray equals sign or closing brace is stepped over on its own.
            i += 1;
        }
        return out;
    }

    // Token range of a path's body, or none.
    std::optional<std::pair<std::size_t, std::size_t>> body(const BlockPath& path) const {
        // The empty path keeps the whole token list as its range.
        std::pair<std::size_t, std::size_t> range{0, tokens.size()};
        for (const std::string& element : path) {
            auto [key, n] = split_occurrence(element);
            std::uint64_t skip = n.value_or(0);
            std::optional<Entry> chosen;
            for (const Entry& e : entries(range.first, range.second)) {
                // Scalars and other keys are passed over before the counter is touched, so only
                // blocks of the same key use up numbers.
                if (!e.key || !keys_equal(span_text(text, *e.key), key) || !e.is_block) continue;
                // For a#1 the counter is 1 at the first match and 0 at the second, which is
                // chosen. The loop ends there, so the wrap of the unsigned counter below zero does
                // no harm.
                if (skip-- == 0) {
                    chosen = e;
                    break;
                }
            }
            // The closing index may be that of some other last token, and a path may not lead into
            // a block that never closes.
            if (!chosen || tokens[chosen->close_index].kind != SpanTokenKind::CloseBrace) return std::nullopt;
            range = {chosen->open_index + 1, chosen->close_index};
        }
        return range;
    }
};

// Up to max_length fragments picked at random.
template <std::size_t N>
std::string random_text_of(std::mt19937& random, const char* const (&fragments)[N], std::size_t max_length) {
    // Both bounds are inclusive, so an empty text can occur and the last fragment is at N - 1.
    std::uniform_int_distribution<std::size_t> length(0, max_length);
    std::uniform_int_distribution<std::size_t> pick(0, N - 1);
    std::string text;
    for (std::size_t n = length(random); n > 0; --n) text += fragments[pick(random)];
    return text;
}

std::string random_text(std::mt19937& random) {
    // Fragments listed twice are picked twice as often. Braces also stand inside quotes and
    // comments, and a lone quote or a comment without a line end can swallow whatever comes after
    // it.
    static const char* fragments[] = {"a", "bb", "A", "=", "=", "{", "{", "}", "}", " ", " ", "\n", "\r\n", "\t",
                                   "\"q {\"", "\"", "#c {\n", "# }", "\v", "\f", "\xE9", "1444.1.1", "a#1"};
    return random_text_of(random, fragments, 40);
}

TEST(SpanParser, lazy_scan_agrees_with_the_token_list_rules) {
    // The fixed seed makes a failing text come back on the next run with the same standard
    // library.
    std::mt19937 random(7);
    const BlockPath paths[] = {{}, {"a"}, {"A#1"}, {"bb"}, {"a", "a"}, {"a", "bb#0"}, {"bb", "a#1"}};
    for (int round = 0; round < 4000; ++round) {
        const std::string text = random_text(random);
        Reference ref{text, tokenize_with_spans(text)};
        for (const BlockPath& path : paths) {
            auto range = ref.body(path);
            auto location = find_block_by_path(text, path);
            ASSERT_EQ(range.has_value(), location.has_value()) << text;
            if (!range) continue;
            // The range ends at the index of the closing brace. For the empty path, or where there
            // is no such token, the end of the text takes its place.
            const std::size_t to = range->second < ref.tokens.size() ? ref.tokens[range->second].span.start : text.size();
            // The empty path has no opening brace, and first - 1 would wrap around at index 0.
            if (!path.empty()) {
                EXPECT_EQ(location->open, ref.tokens[range->first - 1].span.start) << text;
                EXPECT_EQ(location->close, to) << text;
            }
            const auto expected = ref.entries(range->first, range->second);
            const auto actual = parse_span_entries(text, location->body.start, location->body.end);
            // The sizes must agree before both lists are read with one index.
            ASSERT_EQ(actual.size(), expected.size()) << text;
            for (std::size_t i = 0; i < actual.size(); ++i) {
                EXPECT_EQ(actual[i].key, expected[i].key) << text;
                EXPECT_EQ(actual[i].is_block, expected[i].is_block) << text;
                EXPECT_EQ(actual[i].value, expected[i].value) << text;
                EXPECT_EQ(actual[i].span, expected[i].span) << text;
            }
        }
    }
}

// Texts whose keyed blocks nest several levels deep.
std::string random_nested_text(std::mt19937& random) {
    // Whole openings such as "a = {" are single fragments, because keys, equals signs and braces
    // picked one by one would seldom build blocks several levels deep.
    static const char* fragments[] = {"a = {", "a = {", "A={", "bb = {", "}", "}", "}", "a = 1", "{", "=", " ", "\n",
                                      "\"q }\"", "\"", "# }\n", "bb"};
    return random_text_of(random, fragments, 60);
}

TEST(SpanParser, deep_paths_agree_with_the_token_list_rules_with_and_without_the_index) {
    std::mt19937 random(11);
    const BlockPath paths[] = {{"a", "a"},           {"a", "a", "a"},      {"a", "bb", "a"},
                               {"A#1", "a", "bb"},   {"a", "a#1", "a"},    {"a", "a", "a", "a", "a"},
                               {"bb", "a", "a", "a"}};
    for (int round = 0; round < 20000; ++round) {
        const std::string text = random_nested_text(random);
        Reference ref{text, tokenize_with_spans(text)};
        const TopLevelIndex index(text);
        for (const BlockPath& path : paths) {
            auto range = ref.body(path);
            // The cast gives both list elements one pointer type, which a bare nullptr would not.
            // The null round searches without the index, and both rounds must give the same
            // location.
            for (const TopLevelIndex* given : {static_cast<const TopLevelIndex*>(nullptr), &index}) {
                auto location = find_block_by_path(text, path, given);
                ASSERT_EQ(range.has_value(), location.has_value()) << text;
                if (!range) continue;
                const std::size_t to =
                    range->second < ref.tokens.size() ? ref.tokens[range->second].span.start : text.size();
                // No path in this test is empty, so there is always an opening brace just before
                // the range.
                EXPECT_EQ(location->open, ref.tokens[range->first - 1].span.start) << text;
                EXPECT_EQ(location->close, to) << text;
                EXPECT_EQ(location->body, (Span{location->open + 1, to})) << text;
            }
        }
    }
}

// Blocks nested 100,000 deep, each level with an earlier block of the same
// key: the path finds the innermost block by the same occurrence and case
// rules as a short one, and fails when the outermost block is never closed.
TEST(SpanParser, a_path_100000_blocks_deep_is_located) {
    constexpr std::size_t depth = 100'000;
    std::string text;
    BlockPath path;
    std::size_t innermost_open = 0;
    for (std::size_t level = 0; level < depth; ++level) {
        // Every level first gets a small closed block and then the one that goes deeper, in
        // another spelling. The deeper one is therefore number 1, and the path elements use a
        // third spelling.
        text += level % 2 ? "Deep = { x = 1 }\nDEEP = " : "deep = { x = 1 }\nDeep = ";
        // Taken before the brace is added, so this is the brace's own position. After the loop it
        // holds that of the innermost block.
        innermost_open = text.size();
        text += "{\n";
        path.push_back(level % 2 ? "dEEp#1" : "deep#1");
    }
    text += "inner = yes\n";
    std::size_t innermost_close = 0;
    for (std::size_t level = 0; level < depth; ++level) {
        // The braces in the quoted word and in the comment must not change the depth.
        text += "after = { \"}\" } # }\n";
        // Blocks are closed from the inside out, so the first round closes the innermost one.
        if (level == 0) innermost_close = text.size();
        text += "}\n";
    }

    // The span of a block includes its closing brace, hence the 1 added. The body checked below
    // does not.
    EXPECT_EQ(locate_block(text, path), (Span{innermost_open, innermost_close + 1}));
    const TopLevelIndex index(text);
    auto indexed = find_block_by_path(text, path, &index);
    ASSERT_TRUE(indexed);
    EXPECT_EQ(indexed->body, (Span{innermost_open + 1, innermost_close}));
    auto entries = parse_block_entries(text, path);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ((*entries)[0].key, "inner");
    EXPECT_EQ((*entries)[1].key, "after");

    BlockPath first_of_each = path;
    // Without a number the last element means the first block of that key, which is the small one
    // before the innermost block.
    first_of_each.back() = "deep";
    auto first = locate_block(text, first_of_each);
    ASSERT_TRUE(first);
    EXPECT_EQ(span_text(text, *first), "{ x = 1 }");

    BlockPath too_deep = path;
    // inner is a scalar in the innermost block, so no block can be found under that name.
    too_deep.push_back("inner");
    EXPECT_FALSE(locate_block(text, too_deep));
    // The last brace and its line end are cut off. The added word matters: without it the last
    // token would be the closing brace of an after block, and that would count as the end of the
    // outermost one.
    const std::string never_closed = text.substr(0, text.size() - 2) + "tail\n";
    EXPECT_FALSE(locate_block(never_closed, path));
}

// Any splice, even one that breaks the structure around it, leaves the kept
// index equal to one built from the new text.
TEST(SpanParser, top_level_index_follows_any_splice) {
    std::mt19937 random(3);
    for (int round = 0; round < 20000; ++round) {
        std::string text = random_text(random);
        TopLevelIndex index(text);
        // The same index is carried through all four splices, so a mistake left by one of them can
        // show up in the next.
        for (int step = 0; step < 4; ++step) {
            std::uniform_int_distribution<std::size_t> at(0, text.size());
            std::size_t start = at(random), end = at(random);
            if (start > end) std::swap(start, end);
            // About half of the splices become pure insertions that remove nothing.
            if (random() % 2) end = start;
            // At most five bytes, cut without regard to fragments, so a splice may bring in half a
            // quoted word or an unclosed comment.
            std::string bytes = random_text(random).substr(0, random() % 6);
            text.replace(start, end - start, bytes);
            // The text is already the new one, while start and end are offsets in the old one.
            // With the new length they tell how far the rest has moved.
            index.spliced(text, start, end, bytes.size());
            const TopLevelIndex fresh(text);
            ASSERT_EQ(index.entries().size(), fresh.entries().size()) << text;
            for (std::size_t i = 0; i < fresh.entries().size(); ++i) {
                const SpanEntry& a = index.entries()[i];
                const SpanEntry& b = fresh.entries()[i];
                // The brace positions and end flags are compared for blocks only.
                ASSERT_TRUE(a.key == b.key && a.is_block == b.is_block && a.value == b.value && a.span == b.span &&
                            (!a.is_block || (a.open == b.open && a.end.close == b.end.close &&
                                             a.end.closed == b.end.closed && a.end.at_text_end == b.end.at_text_end)))
                    << text;
            }
            // Every occurrence of either kind, as a scan from the start finds it.
            for (const char* key : {"a", "A", "bb", "a#1"}) {
                for (std::uint64_t n = 0; n < 3; ++n) {
                    for (bool block : {true, false}) {
                        auto found = index.find_keyed(text, key, n, block);
                        // The number is passed apart from the key here, so a#1 is a key containing
                        // "#" and not the second a.
                        auto scanned = find_keyed_entry(text, Span{0, text.size()}, key, n, block);
                        ASSERT_EQ(found.has_value(), scanned.has_value()) << text << " " << key << "#" << n;
                        if (found) {
                            ASSERT_EQ(found->span, scanned->span) << text;
                        }
                    }
                }
            }
        }
    }
}

// Each child found in one scan of its parent's body is the block its path
// reaches, found from the body's start.
TEST(SpanParser, body_index_agrees_with_the_paths) {
    std::mt19937 random(11);
    for (int round = 0; round < 20000; ++round) {
        const std::string text = random_text(random);
        for (const char* parent : {"a", "bb", "A#1"}) {
            const auto location = find_block_by_path(text, {parent});
            if (!location || location->top_level) continue;
            // The index is given the position of the parent's opening brace and reads that one
            // body.
            const BodyBlockIndex index(text, location->open);
            for (const char* child : {"a", "A", "bb"}) {
                for (std::uint64_t n = 0; n < 3; ++n) {
                    // The number is written even when it is 0, which means the same as leaving it
                    // out.
                    const std::string element = std::string(child) + "#" + std::to_string(n);
                    // Both sides are optional spans, so a child that does not exist has to be
                    // missing from both.
                    ASSERT_EQ(index.find(child, n), locate_block(text, {parent, element})) << text << " " << element;
                }
            }
        }
    }
}

}  // namespace
}  // namespace rk::edits
