// Tests of reading the adjacency table: line splitting, number fields, row
// lines, the end marker, the row JSON and the layered read with the water ids.
#include "map/src/adjacency_table.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/src/arg_decode.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::map {
namespace {

using gamefiles::GameContext;
using gamefiles::test::GameTree;

constexpr std::string_view kHeader = "From;To;Type;Through;start_x;start_y;stop_x;stop_y;Comment\n";

AdjRow sea(std::int64_t from, std::int64_t to, std::int64_t through, std::string comment) {
    return AdjRow{from, to, "sea", through, -1, -1, -1, -1, std::move(comment)};
}

TEST(AdjacencyTable, lines_keep_their_offsets_without_line_endings) {
    struct Case {
        std::string text;
        std::vector<std::pair<std::size_t, std::string>> lines;
    };
    // A line ending closes a line and does not open another, so "a\n" is one line, while the empty
    // text still gives one empty line at 0. Offsets count the ending bytes: in "a\r\nb" the b
    // starts at 3. A carriage return is dropped at the end of a line, even without a line feed,
    // and kept inside one.
    const std::vector<Case> cases = {
        {"", {{0, ""}}},
        {"a", {{0, "a"}}},
        {"a\n", {{0, "a"}}},
        {"a\nb", {{0, "a"}, {2, "b"}}},
        {"a\r\nb\r\n", {{0, "a"}, {3, "b"}}},
        {"a\r", {{0, "a"}}},
        {"a\rb\n", {{0, "a\rb"}}},
        {"\r\n", {{0, ""}}},
        {"a\n\n", {{0, "a"}, {2, ""}}},
        {"\n\r\n", {{0, ""}, {1, ""}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::size_t, std::string>> got;
        for (const TableLine& line : split_lines_with_offsets(c.text)) got.emplace_back(line.offset, line.bytes);
        EXPECT_EQ(got, c.lines) << testing::PrintToString(c.text);
    }
}

TEST(AdjacencyTable, number_fields_read_as_minus_one_unless_whole_integers) {
    struct Case {
        std::string field;
        std::int64_t value;
    };
    // A field that is no whole number gives the same -1 as a written -1, so a caller cannot tell
    // them apart. One sign is allowed, and a value beyond 64 bits gives -1 instead of being
    // clamped. The field with U+00A0 is split into two literals because a hex escape takes in
    // every hex digit after it and would swallow the 3.
    const std::vector<Case> cases = {
        {"5", 5},
        {" +7\t", 7},
        {"-0", 0},
        {"-12", -12},
        {"\xC2\xA0"
         "3\xC2\x85\v",
         3},  // U+00A0, U+0085 and vertical tab are white space
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"99999999999999999999", -1},
        {"5.0", -1},
        {"", -1},
        {"   ", -1},
        {"+", -1},
        {"-", -1},
        {"+-5", -1},
        {"--5", -1},
        {"1 2", -1},
        {"x", -1},
        {"0x10", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_csv_int(c.field), c.value) << testing::PrintToString(c.field);
}

TEST(AdjacencyTable, row_lines_give_nine_members) {
    struct Case {
        std::string line;
        std::optional<AdjRow> row;
    };
    // Four fields make a row; missing coordinates read as -1 and a missing comment as empty. In
    // 5;6; land ;+7;;x;9;10;a;b the empty field and x both give -1, and the comment is what
    // follows the eighth semicolon, a;b. The kind is trimmed, the comment is not. Bytes are taken
    // as Latin-1: E9 comes out as the UTF-8 pair C3 A9, and A0 is white space to trim.
    const std::vector<Case> cases = {
        {"1;2;sea;3;-1;-1;-1;-1;X", sea(1, 2, 3, "X")},
        {"5;6;canal;-1", AdjRow{5, 6, "canal", -1, -1, -1, -1, -1, ""}},
        {"5;6;canal", std::nullopt},
        {"", std::nullopt},
        {" \t\f", std::nullopt},
        {"5;6; land ;+7;;x;9;10;a;b", AdjRow{5, 6, "land", 7, -1, -1, 9, 10, "a;b"}},
        {"1;2;sea;3;4;5;6;7; spaced ", AdjRow{1, 2, "sea", 3, 4, 5, 6, 7, " spaced "}},
        {"1;2;sea;3;4;5;6;7;ends;", AdjRow{1, 2, "sea", 3, 4, 5, 6, 7, "ends;"}},
        {"1;2;sea;3;4;5;6;7;", AdjRow{1, 2, "sea", 3, 4, 5, 6, 7, ""}},
        {"1;2;sea;3;4;5", AdjRow{1, 2, "sea", 3, 4, 5, -1, -1, ""}},
        {"1;2;sea;3;-1;-1;-1;-1;G\xE9vle", sea(1, 2, 3, "G\xC3\xA9vle")},
        {"x;;\xA0sea\xA0;5.0", AdjRow{-1, -1, "sea", -1, -1, -1, -1, -1, ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_adjacency_row(c.line), c.row) << testing::PrintToString(c.line);
}

TEST(AdjacencyTable, rows_stop_at_the_end_marker) {
    struct Case {
        std::string name;
        std::string text;
        std::vector<AdjRow> rows;
    };
    const std::string row1 = "1;2;sea;3;-1;-1;-1;-1;X\n";
    // Placed after the line under test, this row shows by its presence or absence whether reading
    // went on past that line.
    const std::string row7 = "7;8;sea;9;-1;-1;-1;-1;Y\n";
    // The marker is a first field whose trimmed text is exactly -1; the number read from it does
    // not count. "-1x", "- 1" and an empty field also read as -1, yet their lines are rows. A bare
    // -1 ends the table although it has too few fields for a row.
    const std::vector<Case> cases = {
        {"empty file", "", {}},
        {"header only", std::string(kHeader), {}},
        {"marker trimmed", std::string(kHeader) + row1 + " -1 ;x\n" + row7, {sea(1, 2, 3, "X")}},
        {"marker alone", std::string(kHeader) + row1 + "-1\n" + row7, {sea(1, 2, 3, "X")}},
        {"-1 and a letter",
         std::string(kHeader) + row1 + "-1x;2;sea;3\n" + row7,
         {sea(1, 2, 3, "X"), AdjRow{-1, 2, "sea", 3, -1, -1, -1, -1, ""}, sea(7, 8, 9, "Y")}},
        {"minus blank one",
         std::string(kHeader) + "- 1;2;sea;3\n" + row7,
         {AdjRow{-1, 2, "sea", 3, -1, -1, -1, -1, ""}, sea(7, 8, 9, "Y")}},
        {"empty first field",
         std::string(kHeader) + ";-1;sea;3\n" + row7,
         {AdjRow{-1, -1, "sea", 3, -1, -1, -1, -1, ""}, sea(7, 8, 9, "Y")}},
        {"-1 in the second field",
         std::string(kHeader) + "4;-1;sea;3\n" + row7,
         {AdjRow{4, -1, "sea", 3, -1, -1, -1, -1, ""}, sea(7, 8, 9, "Y")}},
        {"the header is never a row", row1 + row7, {sea(7, 8, 9, "Y")}},
        {"blank lines skipped", std::string(kHeader) + row1 + "\n   \n" + row7, {sea(1, 2, 3, "X"), sea(7, 8, 9, "Y")}},
        {"CRLF",
         "h\r\n1;2;sea;3;-1;-1;-1;-1;X\r\n\r\n7;8;sea;9;-1;-1;-1;-1;Y\r\n",
         {sea(1, 2, 3, "X"), sea(7, 8, 9, "Y")}},
    };
    for (const Case& c : cases) EXPECT_EQ(load_adjacencies(c.text), c.rows) << c.name;
}

TEST(AdjacencyTable, row_json_keys_in_order_and_all_required) {
    const Json json = AdjRow{5, 6, "canal", -1, 1, 2, 3, 4, "c"};
    EXPECT_EQ(
        json.dump(),
        R"({"from":5,"to":6,"kind":"canal","through":-1,"startX":1,"startY":2,"stopX":3,"stopY":4,"comment":"c"})");
    Result<AdjRow> back = core::decode_arg<AdjRow>(json);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(*back, (AdjRow{5, 6, "canal", -1, 1, 2, 3, 4, "c"}));

    struct Case {
        std::string json;
        std::string error;
    };
    // Decoding is stricter than reading the file: 5.5 is refused, not turned into -1.
    // 18446744073709551615 is 2^64 - 1, which a plain cast to a signed 64-bit integer would turn
    // into -1, so it has to be refused by range.
    const std::vector<Case> cases = {
        {R"({"from":5,"to":6,"kind":"canal","through":-1,"startX":1,"startY":2,"stopX":3,"stopY":4})",
         "missing field `comment`"},
        {R"({"to":6,"kind":"canal","through":-1,"startX":1,"startY":2,"stopX":3,"stopY":4,"comment":""})",
         "missing field `from`"},
        {R"({"from":5.5,"to":6,"kind":"canal","through":-1,"startX":1,"startY":2,"stopX":3,"stopY":4,"comment":""})",
         "invalid type: floating point `5.5`, expected i64"},
        {R"({"from":18446744073709551615,"to":6,"kind":"c","through":-1,"startX":1,"startY":2,"stopX":3,"stopY":4,"comment":""})",
         "invalid value: integer `18446744073709551615`, expected i64"},
        {R"({"from":5,"to":6,"kind":1,"through":-1,"startX":1,"startY":2,"stopX":3,"stopY":4,"comment":""})",
         "invalid type: integer `1`, expected a string"},
        {"[]", "invalid type: sequence, expected struct AdjRow"},
    };
    for (const Case& c : cases) {
        Result<AdjRow> row = core::decode_arg<AdjRow>(Json::parse(c.json));
        EXPECT_EQ(row.ok() ? std::string("(no error)") : row.error(), c.error) << c.json;
    }
}

TEST(AdjacencyTable, list_reads_the_mod_over_the_base_and_sorts_water) {
    GameTree tree;
    tree.write("game/map/default.map", "sea_starts = { 9 3 }\nlakes = { 12 1 }\n");
    GameContext base_only = tree.open(false);
    // A missing adjacencies.csv means an empty table and is no failure, unlike the missing
    // default.map at the end of this test.
    Result<AdjacencyList> without_table = read_adjacency_list(base_only);
    ASSERT_TRUE(without_table.ok()) << without_table.error();
    // The sea and lake ids are merged before sorting: 9 3 and 12 1 give 1, 3, 9, 12.
    EXPECT_EQ(Json(*without_table).dump(), R"({"rows":[],"waterIds":[1,3,9,12]})");

    tree.write("game/map/adjacencies.csv", std::string(kHeader) + "1;2;sea;3;-1;-1;-1;-1;base\n");
    tree.write("mod/map/adjacencies.csv", std::string(kHeader) + "4;5;sea;3;-1;-1;-1;-1;mod\n");
    Result<AdjacencyList> with_mod = read_adjacency_list(tree.open(true));
    ASSERT_TRUE(with_mod.ok()) << with_mod.error();
    // The mod's table replaces the base table as a whole; row 1;2 of the base is not merged in.
    EXPECT_EQ(with_mod->rows, (std::vector<AdjRow>{sea(4, 5, 3, "mod")}));

    GameTree no_default_map;
    no_default_map.write("game/map/adjacencies.csv", std::string(kHeader) + "1;2;sea;3\n");
    // The table itself is there, but the water ids need default.map, so the whole read fails and
    // gives no rows.
    Result<AdjacencyList> failed = read_adjacency_list(no_default_map.open(false));
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error(), "File not found: map/default.map");
}

}  // namespace
}  // namespace rk::map
