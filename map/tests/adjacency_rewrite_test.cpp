// Tests of the adjacency rewrite: unchanged rows kept byte for byte, changed
// and new rows formatted, comment lines kept beside their rows, the line
// ending and the tail left as they were.
#include "map/src/adjacency_rewrite.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "map/src/adjacency_table.hpp"

namespace rk::map {
namespace {

using edits::RowInput;

// The rows as get_adjacencies gives them, each with its origin.
std::vector<RowInput> rows_as_read(std::string_view text) {
    std::vector<RowInput> rows;
    // rows.size() is read before push_back adds the row, so the origins run 0, 1, 2 and so on.
    // They count rows, not file lines: header, blank and comment lines take no number.
    for (const AdjRow& r : load_adjacencies(text)) rows.push_back(RowInput{r, rows.size()});
    return rows;
}

// Having no origin marks the row as new, so it is written from its values: new_row(9, 10, "n")
// becomes 9;10;sea;3;-1;-1;-1;-1;n.
RowInput new_row(std::int64_t from, std::int64_t to, std::string comment) {
    return RowInput{AdjRow{from, to, "sea", 3, -1, -1, -1, -1, std::move(comment)}, std::nullopt};
}

// Rows given by their origins in the rows as read, edited by `change`.
template <class Change>
std::vector<RowInput> picked(std::string_view text, const std::vector<std::size_t>& origins, Change change) {
    const std::vector<RowInput> read = rows_as_read(text);
    std::vector<RowInput> rows;
    for (std::size_t origin : origins) rows.push_back(read.at(origin));
    // The change sees the list after picking, so its indexes are positions there and not origins:
    // with origins {1}, rows[0] is the second row of the file.
    change(rows);
    return rows;
}

std::vector<RowInput> picked(std::string_view text, const std::vector<std::size_t>& origins) {
    return picked(text, origins, [](std::vector<RowInput>&) {});
}

// Row 1 has spaces around a number and empty coordinates, so its own bytes differ from its
// formatted form 4;5;sea;6;-1;-1;-1;-1;spaced. Rows 0 and 2 look the same either way and cannot
// show whether a line was copied or formatted.
constexpr std::string_view kTable =
    "From;To;Type;Through;start_x;start_y;stop_x;stop_y;Comment\n"
    "1;2;sea;3;-1;-1;-1;-1;first\n"
    "4; 5 ;sea;6;;;;;spaced\n"
    "7;8;canal;-1;-1;-1;-1;-1;third\n"
    "\n"
    "-1;-1;-1;-1;-1;-1;-1;-1;-1\n"
    "after;the;end\n";

TEST(AdjacencyRewrite, identity_gives_the_input_back) {
    // Rows with unchanged values take their old line, so short rows, Latin-1 bytes and mixed line
    // endings must survive. In the last text the marker follows the header, so there are no rows
    // and 1;2;sea;3 is part of the tail.
    const std::vector<std::string> texts = {
        std::string(kTable),
        "h\r\n1;2;sea;3;-1;-1;-1;-1;a\r\n4;5;land;-1\r\n\r\n-1;x\r\ntail\n",
        "h\n1;2;sea;3;-1;-1;-1;-1;G\xE9vle \xA0;\n",
        "h\n1;2;sea;3;-1;-1;-1;-1;a\n",
        "h\n",
        "h\n# notes first\n1;2;sea;3;-1;-1;-1;-1;a\n# between\n## two lines\n4;5;land;-1\n# after the last row\n\n-1\n",
        "h\n-1;-1\n1;2;sea;3\n",
    };
    for (const std::string& text : texts)
        EXPECT_EQ(apply_csv_rewrite(text, rows_as_read(text)), text) << testing::PrintToString(text);
}

TEST(AdjacencyRewrite, rows_follow_the_list) {
    struct Case {
        std::string name;
        std::string text;
        std::vector<RowInput> rows;
        std::string expected;
    };
    const std::string t(kTable);
    const std::string head = "From;To;Type;Through;start_x;start_y;stop_x;stop_y;Comment\n";
    const std::string tail = "\n-1;-1;-1;-1;-1;-1;-1;-1;-1\nafter;the;end\n";
    const std::string row0 = "1;2;sea;3;-1;-1;-1;-1;first\n";
    const std::string row1 = "4; 5 ;sea;6;;;;;spaced\n";
    const std::string row2 = "7;8;canal;-1;-1;-1;-1;-1;third\n";
    auto comment = [](std::size_t i, std::string text) {
        // The captures are by value because the returned lambda runs after this call has ended and
        // its parameters are gone.
        return [i, text](std::vector<RowInput>& rows) { rows.at(i).comment = text; };
    };
    // A row's old line is reused when its origin exists in the text and the values there equal the
    // row's; otherwise the row is formatted. The table has origins 0 to 2, so origin 3 is one past
    // the end. In the Latin-1 case the two bytes of é become the single byte E9, while the
    // three-byte and the four-byte character each become one question mark.
    const std::vector<Case> cases = {
        {"a row left out loses its line", t, picked(t, {0, 2}), head + row0 + row2 + tail},
        {"a new row goes after the last row, before the blank lines of the tail", t,
         [&] {
             std::vector<RowInput> rows = picked(t, {0, 1, 2});
             rows.push_back(new_row(9, 10, "new"));
             return rows;
         }(),
         head + row0 + row1 + row2 + "9;10;sea;3;-1;-1;-1;-1;new\n" + tail},
        {"a changed row is formatted, its empty fields as -1", t, picked(t, {0, 1, 2}, comment(1, "New")),
         head + row0 + "4;5;sea;6;-1;-1;-1;-1;New\n" + row2 + tail},
        {"a kind changed in case is a change", t,
         picked(t, {0}, [](std::vector<RowInput>& rows) { rows[0].kind = "Sea"; }),
         head + "1;2;Sea;3;-1;-1;-1;-1;first\n" + tail},
        {"Latin-1 as single bytes, anything above U+00FF as ?", t,
         picked(t, {1}, comment(0, "G\xC3\xA9vle \xE4\xB8\xAD \xF0\x9F\x98\x80")),
         head + "4;5;sea;6;-1;-1;-1;-1;G\xE9vle ? ?\n" + tail},
        {"texts are written as they are", t,
         picked(t, {1},
                [](std::vector<RowInput>& rows) {
                    // Neither text is trimmed or escaped on writing. The semicolon in the comment
                    // can be read back, since reading takes everything after the eighth semicolon
                    // as the comment, but the blanks around the kind are trimmed on reading.
                    rows[0].kind = " lake ";
                    rows[0].comment = " a;b ";
                }),
         head + "4;5; lake ;6;-1;-1;-1;-1; a;b \n" + tail},
        {"an origin beyond the rows is written from its values", t,
         picked(t, {0}, [](std::vector<RowInput>& rows) { rows[0].origin = 3; }), head + row0 + tail},
        {"an origin whose row has other values is written from its values", t,
         picked(t, {1}, [](std::vector<RowInput>& rows) { rows[0].origin = 0; }),
         head + "4;5;sea;6;-1;-1;-1;-1;spaced\n" + tail},
        {"the same origin twice gives its line twice", t, picked(t, {1, 1}), head + row1 + row1 + tail},
        {"reordering reorders the lines", t, picked(t, {2, 0, 1}), head + row2 + row0 + row1 + tail},
        {"blank lines among rows go, blank lines before the marker stay", "h\n1;2;sea;3\n\n  \n4;5;land;-1\n\n\n-1\n",
         picked("h\n1;2;sea;3\n\n  \n4;5;land;-1\n\n\n-1\n", {0, 1}), "h\n1;2;sea;3\n4;5;land;-1\n\n\n-1\n"},
        {"one CRLF makes every written line CRLF; the tail keeps its own", "h\n1;2;sea;3\n-1\r\nx\n",
         [] {
             // The one CRLF in this text is on the marker line, yet it decides the ending of the
             // header and both rows; x in the tail keeps its plain LF.
             std::vector<RowInput> rows = picked("h\n1;2;sea;3\n-1\r\nx\n", {0});
             rows.push_back(new_row(9, 10, "n"));
             return rows;
         }(),
         "h\r\n1;2;sea;3\r\n9;10;sea;3;-1;-1;-1;-1;n\r\n-1\r\nx\n"},
        {"without an end marker the last row gets a line ending", "h\n1;2;sea;3", picked("h\n1;2;sea;3", {0}),
         "h\n1;2;sea;3\n"},
        {"the empty text has an empty header", "", {new_row(1, 2, "a")}, "\n1;2;sea;3;-1;-1;-1;-1;a\n"},
        {"a header alone", "h", {new_row(1, 2, "a")}, "h\n1;2;sea;3;-1;-1;-1;-1;a\n"},
        {"an end marker right after the header",
         "h\r\n-1;-1\r\n",
         {new_row(1, 2, "a")},
         "h\r\n1;2;sea;3;-1;-1;-1;-1;a\r\n-1;-1\r\n"},
        {"no rows at all", t, {}, head + tail},
    };
    for (const Case& c : cases) EXPECT_EQ(apply_csv_rewrite(c.text, c.rows), c.expected) << c.name;
}

// A body line with text but no row stays just above the row that followed
// it in the file, wherever that row goes; when the row is gone, it goes
// after the last row.
TEST(AdjacencyRewrite, comment_lines_stay_above_their_rows) {
    // The text has three rows: 5;6;canal is one field short of a row, so it counts as text and
    // moves with # b1 above row 4;5, while the blank line between them is dropped.
    const std::string text =
        "h\r\n# a\r\n1;2;sea;3\r\n# b1\r\n5;6;canal\r\n\r\n4;5;land;-1\r\n7;8;lake;9\r\n# end\r\n\r\n-1\r\n";
    struct Case {
        std::string name;
        std::vector<RowInput> rows;
        std::string expected;
    };
    // With origins {1, 1} the two text lines of row 1 are written above its first copy. # a
    // belonged to row 0, which is gone, so it follows the last row, ahead of # end, which had no
    // row after it.
    const std::vector<Case> cases = {
        {"reordered", picked(text, {2, 1, 0}),
         "h\r\n7;8;lake;9\r\n# b1\r\n5;6;canal\r\n4;5;land;-1\r\n# a\r\n1;2;sea;3\r\n# end\r\n\r\n-1\r\n"},
        {"above a changed row", picked(text, {0, 1, 2}, [](std::vector<RowInput>& rows) { rows[1].comment = "c"; }),
         "h\r\n# a\r\n1;2;sea;3\r\n# b1\r\n5;6;canal\r\n4;5;land;-1;-1;-1;-1;-1;c\r\n7;8;lake;9\r\n# "
         "end\r\n\r\n-1\r\n"},
        {"once for a row given twice", picked(text, {1, 1}),
         "h\r\n# b1\r\n5;6;canal\r\n4;5;land;-1\r\n4;5;land;-1\r\n# a\r\n# end\r\n\r\n-1\r\n"},
        {"row gone: after the last row, in file order", picked(text, {2}),
         "h\r\n7;8;lake;9\r\n# a\r\n# b1\r\n5;6;canal\r\n# end\r\n\r\n-1\r\n"},
        {"not above a new row",
         {new_row(1, 2, "n")},
         "h\r\n1;2;sea;3;-1;-1;-1;-1;n\r\n# a\r\n# b1\r\n5;6;canal\r\n# end\r\n\r\n-1\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(apply_csv_rewrite(text, c.rows), c.expected) << c.name;
}

// Two rewrites in one save: the second one's origins name the rows of what
// the first one wrote.
TEST(AdjacencyRewrite, a_second_rewrite_reads_the_first_ones_output) {
    const std::string text(kTable);
    const std::string once = apply_csv_rewrite(text, picked(text, {2, 0}));
    // In the output of the first rewrite row 0 is 7;8 and row 1 is 1;2, so neither origin matches
    // the values here and both rows are formatted. That is why 4;5 loses its spaces and empty
    // fields; 1;2 looks the same either way.
    std::vector<RowInput> second = picked(text, {0, 1});
    EXPECT_EQ(apply_csv_rewrite(once, second),
              "From;To;Type;Through;start_x;start_y;stop_x;stop_y;Comment\n"
              "1;2;sea;3;-1;-1;-1;-1;first\n"
              "4;5;sea;6;-1;-1;-1;-1;spaced\n"
              "\n-1;-1;-1;-1;-1;-1;-1;-1;-1\nafter;the;end\n");
}

}  // namespace
}  // namespace rk::map
