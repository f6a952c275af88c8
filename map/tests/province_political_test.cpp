// Tests of the province political state: the statements' effects, the dated
// blocks at a date, wasteland from the climate lists, the history file names
// and how the rows follow the definition table.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gamefiles/tests/temp_tree.hpp"
#include "map/src/province_political.hpp"

namespace rk::map {
namespace {

using gamefiles::GameDate;
using gamefiles::test::GameTree;

// Paths here include the installation folder "game/". The "file" field of a row leaves that folder
// out, so game/history/provinces/1-upp.txt is expected back as history/provinces/1-upp.txt.
constexpr const char* kDefinitionsPath = "game/map/definition.csv";
constexpr const char* kHistory = "game/history/provinces/";

// The JSON rows of a tree's provinces at the date.
Json political_rows(const GameTree& tree, const std::optional<GameDate>& date) {
    // Converting to JSON here makes the tests check the written form: the field names, null for a
    // value that is not set, and the key order.
    return Json(load_province_political(tree.open(false), date));
}

// Province 1 "Uppland" with one history file.
Json row_of_history(const char* history, const std::optional<GameDate>& date) {
    // A fresh tree per call keeps the history of one case from reaching the next.
    GameTree tree;
    // The first line is a heading whose id is no number. It must yield no row, or the size check
    // below would fail.
    tree.write(kDefinitionsPath, "province;red;green;blue;x;x\n1;1;2;3;Uppland;x\n");
    tree.write(std::string(kHistory) + "1 - Uppland.txt", history);
    const Json rows = political_rows(tree, date);
    // Anything but exactly one row becomes null, so that the caller's is_object assertion fails
    // with the name of the case instead of an empty array being indexed.
    return rows.size() == 1 ? rows[0] : Json(nullptr);
}

TEST(ProvincePolitical, statements_and_dated_blocks) {
    struct Case {
        const char* name;
        const char* history;
        // Without a date no dated block applies, and the row shows the undated statements alone.
        std::optional<GameDate> date;
        // The fields of the row that the case is about.
        Json expected;
    };
    // Later than both years used in the blocks below, 1500 and 1600, so a case with this date has
    // all its blocks in force.
    const GameDate late{1700, 1, 1};
    // Undated statements apply first, then the blocks dated up to and including the date, in file
    // order and not by date: 1600 sets DAN, 1500 comes after it in the text, so SWE stays. Setting
    // an unparsable number clears the value to null, while adding one counts as 0 and leaves 3 at
    // 3. An addition starts from 0 when nothing was set. Worked through for base_production: 2.5
    // undated plus 1 from the 1500 block gives 3.5, and base_tax, never mentioned, stays null.
    const std::vector<Case> cases = {
        {"undated owner", "owner = SWE controller = DAN", std::nullopt, {{"owner", "SWE"}, {"controller", "DAN"}}},
        {"a dated block without a date", "1500.1.1 = { owner = SWE }", std::nullopt, {{"owner", nullptr}}},
        {"a dated block at its date", "1500.1.1 = { owner = SWE }", GameDate{1500, 1, 1}, {{"owner", "SWE"}}},
        {"a dated block after the date", "1500.1.1 = { owner = SWE }", GameDate{1499, 12, 31}, {{"owner", nullptr}}},
        {"blocks apply in file order", "1600.1.1 = { owner = DAN } 1500.1.1 = { owner = SWE }", late,
         {{"owner", "SWE"}}},
        {"undated statements come first", "1500.1.1 = { owner = DAN } owner = SWE", late, {{"owner", "DAN"}}},
        {"statements nested in a dated block", "1500.1.1 = { hidden = { owner = DAN } }", late, {{"owner", nullptr}}},
        {"an owner block", "owner = { SWE }", late, {{"owner", nullptr}}},
        {"a date with a scalar value", "owner = SWE 1500.1.1 = DAN", late, {{"owner", "SWE"}}},
        {"key letter case", "Owner = SWE", late, {{"owner", nullptr}}},
        {"a core added twice", "add_core = SWE add_core = SWE add_core = DAN", late, {{"cores", {"SWE", "DAN"}}}},
        {"a core added twice then removed", "add_core = SWE add_core = SWE remove_core = SWE", late,
         {{"cores", Json::array()}}},
        {"removing a tag that is no core", "add_core = SWE add_core = DAN remove_core = NOR", late,
         {{"cores", {"SWE", "DAN"}}}},
        {"cores across dated blocks", "add_core = SWE 1500.1.1 = { remove_core = SWE add_core = DAN }", late,
         {{"cores", {"DAN"}}}},
        {"set then added", "base_tax = 3 add_base_tax = 2", late, {{"base_tax", 5.0}}},
        {"added alone", "add_base_tax = 2", late, {{"base_tax", 2.0}}},
        {"set then unparsable", "base_tax = 3 base_tax = x", late, {{"base_tax", nullptr}}},
        {"an unparsable addition adds 0", "base_tax = 3 add_base_tax = x", late, {{"base_tax", 3.0}}},
        {"a decimal comma", "base_production = 1,5", late, {{"base_production", nullptr}}},
        {"the other development values", "base_production = 2.5 add_base_manpower = 1 1500.1.1 = { add_base_production = 1 }",
         late, {{"base_tax", nullptr}, {"base_production", 3.5}, {"base_manpower", 1.0}}},
        {"a non-finite value", "base_manpower = inf", late, {{"base_manpower", nullptr}}},
        {"a dated block value", "base_tax = 1 1500.1.1 = { base_tax = 4 }", GameDate{1500, 1, 1}, {{"base_tax", 4.0}}},
    };
    for (const Case& c : cases) {
        const Json row = row_of_history(c.history, c.date);
        ASSERT_TRUE(row.is_object()) << c.name;
        // Only the listed fields are compared. The row is const, and the const operator[] of the
        // JSON library does not insert a missing key, so an expected key has to be one that rows
        // carry.
        for (const auto& [key, value] : c.expected.items()) EXPECT_EQ(row[key], value) << c.name << " " << key;
    }
}

TEST(ProvincePolitical, wasteland_is_the_last_climate_list_naming_impassable) {
    struct Case {
        const char* name;
        // No value means that climate.txt is not written at all, which differs from writing an
        // empty one.
        std::optional<const char*> climate;
        bool wasteland;
    };
    // A later list that names the province takes it over: with impassable = { 1 2 } and then
    // monsoon = { 1 }, province 1 ends up under monsoon and is no wasteland. Only plain items
    // count as ids, so the pair id = 1 inside the list names nothing, and the list's own name must
    // match in letter case.
    const std::vector<Case> cases = {
        {"impassable", "impassable = { 1 }", true},
        {"impassable then a monsoon list", "impassable = { 1 2 } monsoon = { 1 }", false},
        {"a winter list then impassable", "winter = { 1 } impassable = { 1 }", true},
        {"a plus sign", "impassable = { +1 }", true},
        {"another name's letter case", "Impassable = { 1 }", false},
        {"keyed items are no ids", "impassable = { id = 1 }", false},
        {"no climate file", std::nullopt, false},
    };
    for (const Case& c : cases) {
        GameTree tree;
        // There is no heading line here, and the first line still has to count as province 1.
        tree.write(kDefinitionsPath, "1;1;2;3;Uppland;x\n");
        if (c.climate) tree.write("game/map/climate.txt", *c.climate);
        const Json rows = political_rows(tree, std::nullopt);
        ASSERT_EQ(rows.size(), 1u) << c.name;
        EXPECT_EQ(rows[0]["wasteland"], c.wasteland) << c.name;
    }
}

TEST(ProvincePolitical, file_names_of_provinces_with_and_without_history) {
    struct Case {
        const char* definition;
        // When present, the file's own name is reported as it stands. Otherwise the name is built
        // from the id and the name in the definition row.
        std::optional<const char*> history_file;
        const char* file;
    };
    // In a built name, a slash, colon, quote or question mark turns into one underscore, while
    // spaces and dots stay. An empty name, a row without a name column, and a name that is only
    // ".." fall back to "Province 1". In the first case the id is read from "1-upp.txt" although
    // no spaces surround the dash.
    const std::vector<Case> cases = {
        {"1;1;2;3;Uppland;x", "1-upp.txt", "history/provinces/1-upp.txt"},
        {"1;1;2;3;Uppland;x", std::nullopt, "history/provinces/1 - Uppland.txt"},
        {"1;1;2;3;;x", std::nullopt, "history/provinces/1 - Province 1.txt"},
        {"1;1;2;3", std::nullopt, "history/provinces/1 - Province 1.txt"},
        // The name cannot lead out of the folder nor hold what no file name may.
        {"1;1;2;3;../Up/land: \"x\"?;x", std::nullopt, "history/provinces/1 - .._Up_land_ _x__.txt"},
        {"1;1;2;3;..;x", std::nullopt, "history/provinces/1 - Province 1.txt"},
    };
    for (const Case& c : cases) {
        GameTree tree;
        tree.write(kDefinitionsPath, c.definition);
        // The content plays no part in this test; the file only has to exist so that its name is
        // found.
        if (c.history_file) tree.write(std::string(kHistory) + *c.history_file, "owner = SWE");
        const Json rows = political_rows(tree, std::nullopt);
        ASSERT_EQ(rows.size(), 1u) << c.definition;
        EXPECT_EQ(rows[0]["file"], c.file) << c.definition;
    }
}

TEST(ProvincePolitical, rows_follow_the_definition_table) {
    GameTree tree;
    // Id 2 stands both before and after id 1, so the expected rows come out as 2, 1, 2: table
    // order, not id order, with the repeated row kept. The heading and "bad line" yield nothing.
    tree.write(kDefinitionsPath, "province;red;green;blue;x;x\n2;1;1;1;Sea;x\n1;1;2;3;Uppland;x\nbad line\n2;1;1;1;Sea;x\n");
    tree.write("game/map/default.map", "sea_starts = { 2 }\nlakes = { }\n");
    // Files of one id replace each other whole, in name order.
    tree.write(std::string(kHistory) + "1 - a.txt", "owner = SWE add_core = SWE base_tax = 2");
    // This file sets only the controller, yet the expected row has no owner, core or base_tax:
    // nothing of "1 - a.txt" is carried over.
    tree.write(std::string(kHistory) + "1 - b.txt", "controller = DAN");
    // No definition row: yields nothing.
    tree.write(std::string(kHistory) + "9 - Nowhere.txt", "owner = NOR");
    const Json rows = political_rows(tree, std::nullopt);
    const Json expected = Json::parse(R"([
        {"id":2,"file":"history/provinces/2 - Sea.txt","owner":null,"controller":null,"cores":[],
         "water":true,"wasteland":false,"base_tax":null,"base_production":null,"base_manpower":null},
        {"id":1,"file":"history/provinces/1 - b.txt","owner":null,"controller":"DAN","cores":[],
         "water":false,"wasteland":false,"base_tax":null,"base_production":null,"base_manpower":null},
        {"id":2,"file":"history/provinces/2 - Sea.txt","owner":null,"controller":null,"cores":[],
         "water":true,"wasteland":false,"base_tax":null,"base_production":null,"base_manpower":null}
    ])");
    // Compared as text so that the key order counts too.
    EXPECT_EQ(rows.dump(), expected.dump());
}

TEST(ProvincePolitical, an_unreadable_later_file_names_the_province_but_keeps_the_earlier_state) {
    GameTree tree;
    tree.write(kDefinitionsPath, "1;1;2;3;Uppland;x\n");
    tree.write(std::string(kHistory) + "1 - a.txt", "owner = SWE");
    // Unlike the readable second file in the test above, this one brings no statements to replace
    // the earlier ones. Its name sorts after "1 - a.txt", which is why it becomes the reported
    // file while the owner still comes from the first.
    tree.unreadable(std::string(kHistory) + "1 - b.txt");
    const Json rows = political_rows(tree, std::nullopt);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["file"], "history/provinces/1 - b.txt");
    EXPECT_EQ(rows[0]["owner"], "SWE");
}

TEST(ProvincePolitical, a_missing_definition_table_gives_no_rows) {
    GameTree tree;
    tree.write(std::string(kHistory) + "1 - Uppland.txt", "owner = SWE");
    // The answer is an empty array and not null, even though a history file for province 1 exists:
    // rows come from the definition table alone.
    EXPECT_EQ(political_rows(tree, GameDate{1444, 11, 11}), Json::array());
}

}  // namespace
}  // namespace rk::map
