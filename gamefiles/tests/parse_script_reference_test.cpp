// The script parser against the plain reference parser: over random byte
// soups, random script-shaped texts, the testdata scripts and their damaged
// copies, both must build the same tree and the same tokens.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "gamefiles/src/northgate.hpp"
#include "reference_script_parser.hpp"
#include "temp_tree.hpp"

namespace rk::gamefiles {
namespace {

bool same_tokens(const std::vector<ScriptToken>& a, const std::vector<ScriptToken>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || a[i].offset != b[i].offset || a[i].length != b[i].length) return false;
    }
    return true;
}

// The input as C escapes, so a failing case can be pasted into a test.
std::string escaped(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (char ch : text.substr(0, 2000)) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
            out.push_back(ch);
        } else {
            out += "\\x";
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
    return out;
}

void expect_same_as_reference(const std::string& text) {
    const ScriptEntries expected = reference::parse(text);
    ASSERT_TRUE(parse_script(text) == expected) << '"' << escaped(text) << '"';
    const std::vector<ScriptToken> tokens = tokenize_script(text);
    ASSERT_TRUE(same_tokens(tokens, reference::tokenize(text))) << '"' << escaped(text) << '"';
    ASSERT_TRUE(build_script_entries(text, tokens) == expected) << '"' << escaped(text) << '"';
}

// Pieces a script is made of, damaged ones among them: quotes with
// backslashes and no end, comments, CRLF, Windows-1252 and UTF-8 bytes,
// NULs, stray braces and equals signs.
const std::vector<std::string>& pieces() {
    static const std::vector<std::string> kPieces = {
        "a", "key", "owner", "1444.11.11", "-0.5", "yes", "SWE", "province_id_with_a_long_name_123",
        "\xE9t\xE9", "Malm\xF6", "\x80\x9F\xFF", "gr\xC3\xB6\xC3\x9F" "e", "\xE2\x82\xAC", "\xEF\xBB\xBF",
        "\xC3", "=", "=", "=", ">=", "<", "!=", "{", "{", "}", "}", "\"", "\"quoted words\"",
        "\"esc \\\" still\"", "\"\\\\\"", "\"\"", "\"a\nb\"", "\"#{}=\"", "# comment\n", "#\r\n", "#",
        " ", " ", " ", "\t", "\n", "\r\n", "\r", "\f", "\v", std::string(1, '\0'), "a\0b",
        "color = { 12 34 56 }", "add_core = SWE\r\n", "1500.1.1 = { owner = DAN }", "\xA0",
    };
    return kPieces;
}

std::string random_soup(std::mt19937& rng) {
    std::string text;
    const std::size_t count = rng() % 120;
    for (std::size_t i = 0; i < count; ++i) {
        switch (rng() % 16) {
        case 0:
            // A run of raw bytes, any value.
            for (std::size_t k = rng() % 24; k > 0; --k) text.push_back(static_cast<char>(rng() % 256));
            break;
        case 1:
            // A long bare word, so scans cross many 16-byte windows.
            text.append(rng() % 70, static_cast<char>('a' + rng() % 26));
            break;
        case 2:
            // Deep nesting, closed or not.
            text.append(rng() % 300, '{');
            if (rng() % 2) text.append(rng() % 300, '}');
            break;
        default: text += pieces()[rng() % pieces().size()];
        }
        if (rng() % 3 == 0) text.push_back(' ');
    }
    return text;
}

// A file shaped like the game's: nested keyed blocks of dated history,
// colours, lists and quoted names.
std::string random_script(std::mt19937& rng) {
    std::string text;
    int depth = 0;
    const std::size_t lines = rng() % 200;
    for (std::size_t i = 0; i < lines; ++i) {
        text.append(static_cast<std::size_t>(depth), '\t');
        switch (rng() % 9) {
        case 0:
            text += std::to_string(1400 + rng() % 400) + "." + std::to_string(1 + rng() % 12) + ".1 = {";
            ++depth;
            break;
        case 1:
            if (depth > 0) {
                text += "}";
                --depth;
            }
            break;
        case 2: text += "color = { " + std::to_string(rng() % 256) + " 0.5 " + std::to_string(rng() % 256) + " }"; break;
        case 3: text += "name = \"Nom de l'\xE9t\xE9 " + std::to_string(rng() % 100) + "\""; break;
        case 4: text += "# a comment { with } \"braces\""; break;
        case 5: text += "trigger = { num_of_cities >= " + std::to_string(rng() % 10) + " }"; break;
        default: text += "key_" + std::to_string(rng() % 50) + " = value_" + std::to_string(rng() % 50); break;
        }
        text += rng() % 4 == 0 ? "\r\n" : "\n";
    }
    return text;
}

// The text with a few bytes removed, replaced or inserted, or cut short.
std::string damaged(std::string text, std::mt19937& rng) {
    static const char kHarm[] = "{}=\"#\n\r \0\x80\xC3";
    for (std::size_t edits = 1 + rng() % 4; edits > 0 && !text.empty(); --edits) {
        const std::size_t at = rng() % text.size();
        switch (rng() % 4) {
        case 0: text.erase(at, 1 + rng() % 8); break;
        case 1: text[at] = kHarm[rng() % (sizeof kHarm - 1)]; break;
        case 2: text.insert(at, 1, kHarm[rng() % (sizeof kHarm - 1)]); break;
        default: text.resize(at); break;
        }
    }
    return text;
}

TEST(parse_script_reference, random_byte_soups_build_the_reference_tree) {
    std::mt19937 rng(7001);
    for (int round = 0; round < 4000; ++round) expect_same_as_reference(random_soup(rng));
}

TEST(parse_script_reference, random_script_files_build_the_reference_tree) {
    std::mt19937 rng(7002);
    for (int round = 0; round < 500; ++round) {
        std::string text = random_script(rng);
        expect_same_as_reference(text);
        expect_same_as_reference(damaged(text, rng));
    }
}

TEST(parse_script_reference, every_length_of_a_word_at_the_end_of_the_text) {
    // The scan reads the text in windows: a word or a run of spaces may end
    // anywhere in the last one, or exactly at its end.
    for (std::size_t prefix = 0; prefix < 40; ++prefix) {
        for (std::size_t word = 0; word < 40; ++word) {
            const std::string head(prefix, ' ');
            expect_same_as_reference(head + std::string(word, 'w'));
            expect_same_as_reference(head + "k=" + std::string(word, 'w') + "}");
            expect_same_as_reference(std::string(word, 'w') + head);
            expect_same_as_reference(std::string(word, 'w') + "=\"" + head);
        }
    }
}

TEST(parse_script_reference, tokens_across_the_edges_of_the_scanned_blocks) {
    // The text is classified 64 bytes at a time and indexed 1,024 bytes at a
    // time: a word, a quote or a comment may begin just before such an edge
    // and end after it, or end exactly on it.
    const std::vector<std::string> pieces = {
        "word", "\"quoted words\"", "\"\"", "\"a#b{}=\"", "# comment \" { x\n", "#\n", "\"unterminated",
        "# unterminated", "k=v", "{}", "\"a\"\"b\"", "w\"q\"w", "\"line\nbreak\"",
    };
    const std::vector<std::size_t> edges = {64, 128, 1024, 2048};
    for (const std::string& piece : pieces) {
        for (std::size_t edge : edges) {
            for (std::size_t before = 0; before <= piece.size() + 1; ++before) {
                const std::size_t at = edge - before;
                for (char filler : {' ', 'f', '"', '#'}) {
                    std::string text(at, filler);
                    if (filler == '"' || filler == '#') text[at - 1] = '\n';
                    text += piece;
                    expect_same_as_reference(text);
                    expect_same_as_reference(text + " tail = { x }");
                    expect_same_as_reference(text + std::string(edge, 'g'));
                }
            }
        }
    }
}

TEST(parse_script_reference, testdata_scripts_and_damaged_copies_build_the_reference_tree) {
    std::mt19937 rng(7003);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(test::testdata_root())) {
        if (!entry.is_regular_file() || entry.path().extension() != ".txt") continue;
        const std::string text = test::read_text(entry.path());
        expect_same_as_reference(text);
        for (int copy = 0; copy < 20; ++copy) expect_same_as_reference(damaged(text, rng));
    }
}

}  // namespace
}  // namespace rk::gamefiles
