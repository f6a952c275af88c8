// Tests of the raw block readers: which "key = {" statement a path finds,
// where its span ends, and the words a name list gives in the file's encoding.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gamedata/src/raw_blocks.hpp"

namespace rk::gamedata {
namespace {

using gamefiles::TextEncoding;
using Path = std::vector<std::string>;

// The path lists nested block keys from the outside in, so {"g", "x"} asks for the x block inside
// the g block, not for an x elsewhere in the text.
struct SpanCase {
    const char* behaviour;
    const char* text;
    Path path;
    // The span's text; null for none.
    const char* found;
};

TEST(find_block_span, finds_the_first_block_of_each_key_outside_strings_comments_and_other_blocks) {
    // A span starts at the key and ends just past the closing brace, so comments between key and
    // brace belong to it. In the unclosed row the open quote swallows the last brace, which leaves
    // both blocks open and takes the span of x to the end of the text.
    const SpanCase cases[] = {
        {"one level", "a = 1\ng = { x = { 1 } }\n", {"g"}, "g = { x = { 1 } }"},
        {"two levels", "g = { y = 2 x = { 1 2 } }", {"g", "x"}, "x = { 1 2 }"},
        {"the first of two blocks", "g = { a } g = { b }", {"g"}, "g = { a }"},
        {"a scalar of the key is passed", "g = 1 g = { b }", {"g"}, "g = { b }"},
        {"a key in a comment", "# g = { no }\ng = { yes }", {"g"}, "g = { yes }"},
        {"a key in a string", "n = \"g = { no }\" g = { yes }", {"g"}, "g = { yes }"},
        {"a key inside another block", "o = { g = { no } } g = { yes }", {"g"}, "g = { yes }"},
        {"a comment between key and brace", "g # note\n = # more\n { 1 }", {"g"}, "g # note\n = # more\n { 1 }"},
        {"the inner key only inside the outer block", "x = { 0 } g = { a = 1 }", {"g", "x"}, nullptr},
        {"a quoted key never matches", "\"g\" = { 1 }", {"g"}, nullptr},
        {"an unclosed block runs to the end", "g = { x = { 1 \"open }", {"g", "x"}, "x = { 1 \"open }"},
        {"no such key", "a = { 1 }", {"g"}, nullptr},
    };
    for (const SpanCase& c : cases) {
        // The span holds byte offsets into the searched string, so the result has to be cut from
        // this same string.
        const std::string text = c.text;
        const std::optional<ByteSpan> span = find_block_span(text, c.path);
        // The end offset is exclusive, so end - start is the length: "g = { a }" at the front of
        // its text is start 0 and end 9.
        const std::optional<std::string> found =
            span ? std::optional(text.substr(span->start, span->end - span->start)) : std::nullopt;
        // A null expectation has to become nullopt before a string is built, because std::string
        // cannot be constructed from a null pointer.
        EXPECT_EQ(found, c.found ? std::optional<std::string>(c.found) : std::nullopt) << c.behaviour;
    }
}

struct NamesCase {
    const char* behaviour;
    std::string text;
    TextEncoding encoding;
    // Expected words are UTF-8 whatever the input encoding is: the single byte E9 read as
    // Windows-1252 comes out as the two bytes C3 A9.
    std::vector<std::string> names;
};

TEST(read_raw_name_list, cuts_the_body_into_words_in_the_files_encoding) {
    // Braces and equals signs separate words without being words, so "Olof = Karl" gives two names
    // and "a { b }" gives a and b. A scalar and an empty block both give an empty list, so the
    // result does not tell them apart.
    const NamesCase cases[] = {
        {"quotes, comments and equals signs",
         "c = { male_names = { \"Jean Paul\" Erik # Sven\n Olof = Karl } }", TextEncoding::Utf8,
         {"Jean Paul", "Erik", "Olof", "Karl"}},
        {"an empty block", "c = { male_names = { } }", TextEncoding::Utf8, {}},
        {"a scalar gives none", "c = { male_names = x }", TextEncoding::Utf8, {}},
        {"nested words join, an empty pair is a word", "c = { male_names = { a { b } \"\" } }", TextEncoding::Utf8,
         {"a", "b", ""}},
        {"an unterminated quote runs to the end", "c = { male_names = { a \"b c", TextEncoding::Utf8, {"a", "b c"}},
        {"UTF-8 stays UTF-8", "c = { male_names = { Chryin\xC3\xADus } }", TextEncoding::Utf8, {"Chryin\xC3\xADus"}},
        {"a Windows-1252 byte", "c = { male_names = { Andr\xE9 } }", TextEncoding::Windows1252, {"Andr\xC3\xA9"}},
    };
    for (const NamesCase& c : cases)
        EXPECT_EQ(read_raw_name_list(c.text, {"c", "male_names"}, c.encoding), c.names) << c.behaviour;
}

}  // namespace
}  // namespace rk::gamedata
