// Tests of cutting text into lines under each last-line rule.
#include "gamefiles/src/text_lines.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace rk::gamefiles {
namespace {

// offset, bytes, ending
using Line = std::tuple<std::size_t, std::string, std::string>;

// Copies each line into owned strings in the order of the callbacks, so that a whole cut can be
// compared with one expected list.
std::vector<Line> lines_of(std::string_view text, LastLine last) {
    std::vector<Line> out;
    for_each_line(
        text, [&](const TextLine& line) { out.emplace_back(line.offset, line.bytes, line.ending); }, last);
    return out;
}

TEST(TextLines, edge_cases_under_each_last_line_rule) {
    struct Case {
        std::string text;
        // A lone carriage return at the very end counts as an ending here: "a\r" gives the line
        // "a" with the ending "\r".
        std::vector<Line> trimmed;
        // The same "a\r" gives the line "a\r" with no ending; elsewhere the two rules agree in
        // this table.
        std::vector<Line> keeps_cr;
        // Also keeps the empty line after a final line feed, so "a\n" gives a second line at
        // offset 2, and even empty text gives one line.
        std::vector<Line> kept;
    };
    // A carriage return alone never splits a line: "a\rb\n" is one line. In "a\r\r\n" only the
    // second one belongs to the ending, and the first stays in the line.
    const std::vector<Case> cases = {
        {"", {}, {}, {{0, "", ""}}},
        {"a", {{0, "a", ""}}, {{0, "a", ""}}, {{0, "a", ""}}},
        {"a\nb", {{0, "a", "\n"}, {2, "b", ""}}, {{0, "a", "\n"}, {2, "b", ""}}, {{0, "a", "\n"}, {2, "b", ""}}},
        {"a\n", {{0, "a", "\n"}}, {{0, "a", "\n"}}, {{0, "a", "\n"}, {2, "", ""}}},
        {"a\r\n", {{0, "a", "\r\n"}}, {{0, "a", "\r\n"}}, {{0, "a", "\r\n"}, {3, "", ""}}},
        {"a\r", {{0, "a", "\r"}}, {{0, "a\r", ""}}, {{0, "a\r", ""}}},
        {"\r", {{0, "", "\r"}}, {{0, "\r", ""}}, {{0, "\r", ""}}},
        {"a\rb\n", {{0, "a\rb", "\n"}}, {{0, "a\rb", "\n"}}, {{0, "a\rb", "\n"}, {4, "", ""}}},
        {"a\r\r\n", {{0, "a\r", "\r\n"}}, {{0, "a\r", "\r\n"}}, {{0, "a\r", "\r\n"}, {4, "", ""}}},
        {"a\n\n", {{0, "a", "\n"}, {2, "", "\n"}}, {{0, "a", "\n"}, {2, "", "\n"}},
         {{0, "a", "\n"}, {2, "", "\n"}, {3, "", ""}}},
        {"\n\r\n", {{0, "", "\n"}, {1, "", "\r\n"}}, {{0, "", "\n"}, {1, "", "\r\n"}},
         {{0, "", "\n"}, {1, "", "\r\n"}, {3, "", ""}}},
        {"a\n \n", {{0, "a", "\n"}, {2, " ", "\n"}}, {{0, "a", "\n"}, {2, " ", "\n"}},
         {{0, "a", "\n"}, {2, " ", "\n"}, {4, "", ""}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lines_of(c.text, LastLine::Trimmed), c.trimmed) << testing::PrintToString(c.text);
        EXPECT_EQ(lines_of(c.text, LastLine::KeepsCarriageReturn), c.keeps_cr) << testing::PrintToString(c.text);
        EXPECT_EQ(lines_of(c.text, LastLine::KeptAsIs), c.kept) << testing::PrintToString(c.text);
    }
}

// Bytes and endings put back together give the text again, whatever the rule.
TEST(TextLines, lines_and_endings_cover_the_text) {
    for (std::string_view text : {"", "a", "a\r", "x\r\ny\n\r", "\n\n", "a\r\r\nb\rc"}) {
        for (LastLine last : {LastLine::Trimmed, LastLine::KeepsCarriageReturn, LastLine::KeptAsIs}) {
            std::string joined;
            for_each_line(
                text,
                [&](const TextLine& line) {
                    // The offset must equal the length joined so far, which rules out gaps and
                    // overlaps. For "x\r\ny\n\r" under Trimmed the lines start at 0, 3 and 5.
                    EXPECT_EQ(line.offset, joined.size());
                    joined.append(line.bytes).append(line.ending);
                },
                last);
            // Catches text dropped after the last line, which the offset check inside the callback
            // cannot see.
            EXPECT_EQ(joined, text) << testing::PrintToString(std::string(text));
        }
    }
}

}  // namespace
}  // namespace rk::gamefiles
