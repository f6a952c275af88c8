// Tests of the province table reader (which lines make rows, field by field)
// and of the province list's display names.
#include "gamedata/src/definitions.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamefiles/src/loc_cache.hpp"
#include "gamefiles/tests/in_context.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::gamedata {
namespace {

using gamefiles::test::GameTree;
using Rows = std::vector<DefinitionRow>;

// Writes no default.map, so there is no max_provinces bound and Loaded drops none of the rows.
// What is missing from the result was therefore refused by the line reader itself.
Rows rows_of(std::string_view table) {
    GameTree t;
    t.write("game/map/definition.csv", table);
    return load_definitions(t.open(false), DefinitionRows::Loaded);
}

// The behaviour text is printed on a mismatch and is the only thing that tells which row of the
// table failed.
struct TableCase {
    const char* behaviour;
    std::string_view table;
    Rows expected;
};

// A bad id or colour drops its whole line without stopping the lines after it: 256 is one above
// the colour range, and 4294967296 is one above the largest 32-bit id. The name may be missing,
// the three colours may not. In the row with Unicode blanks the literal is split before the 3,
// because a hex escape takes in every hex digit that follows it.
TEST(load_definitions, which_lines_make_rows) {
    const TableCase cases[] = {
        {"header skipped, sixth field ignored",
         "province;red;green;blue;x;x\n1;128;34;64;Uppsala;x\n2;0;36;128;Stockholm;x\n",
         {{1, 128, 34, 64, "Uppsala"}, {2, 0, 36, 128, "Stockholm"}}},
        {"plus and leading zeros", "0012;+5;006;255;A\n", {{12, 5, 6, 255, "A"}}},
        {"colour 256 skipped", "1;256;0;0;A\n2;1;2;3;B\n", {{2, 1, 2, 3, "B"}}},
        {"colour -1 skipped", "1;-1;0;0;A\n", {}},
        {"empty fourth field skipped", "1;1;2;;A\n", {}},
        {"three fields skipped", "1;1;2\n", {}},
        {"empty field between separators counts", "1;;2;3;A\n", {}},
        {"id above 32 bits skipped", "4294967296;1;2;3;A\n4294967295;1;2;3;B\n", {{4294967295u, 1, 2, 3, "B"}}},
        {"four fields give an empty name", "7;1;2;3\n", {{7, 1, 2, 3, ""}}},
        {"blanks around every field", "  3 ; 1 ;\t2 ; 3 ;  Name of it  \n", {{3, 1, 2, 3, "Name of it"}}},
        {"Unicode blanks trimmed", "\xC2\xA0" "3;1;2;3;\xE3\x80\x80Name\xC2\xA0\n", {{3, 1, 2, 3, "Name"}}},
        {"CRLF as LF, last line without break",
         "1;1;2;3;A\r\n2;4;5;6;B\r\n3;7;8;9;C",
         {{1, 1, 2, 3, "A"}, {2, 4, 5, 6, "B"}, {3, 7, 8, 9, "C"}}},
        {"CR of a four-field line", "1;1;2;3\r\n", {{1, 1, 2, 3, ""}}},
        {"duplicates kept in order", "5;1;1;1;A\n5;1;1;1;B\n", {{5, 1, 1, 1, "A"}, {5, 1, 1, 1, "B"}}},
        {"comment and empty lines skipped", "# comment\n\n1;1;2;3;A\n\n", {{1, 1, 2, 3, "A"}}},
        {"invalid UTF-8 replaced", "1;1;2;3;Br\xE4me\n", {{1, 1, 2, 3, "Br\xEF\xBF\xBDme"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(rows_of(c.table), c.expected) << c.behaviour;
}

// The name is trimmed as well as the numbers, otherwise the first row would end in a blank and
// differ.
TEST(load_definitions, blanks_give_the_same_row_as_without) {
    EXPECT_EQ(rows_of(" 12 ; 5 ; 6 ; 255 ; A \n"), rows_of("12;5;6;255;A\n"));
}

// The tables are not merged by id: with the mod open, province 2 of the base is gone. The second
// load, without the mod, shows that the base table still has both rows.
TEST(load_definitions, mod_table_replaces_the_whole_base_table) {
    GameTree t;
    t.write("game/map/definition.csv", "1;1;1;1;Base\n2;2;2;2;BaseOnly\n");
    t.write("mod/map/definition.csv", "1;9;9;9;Mod\n");
    EXPECT_EQ(load_definitions(t.open(true), DefinitionRows::Loaded), (Rows{{1, 9, 9, 9, "Mod"}}));
    EXPECT_EQ(load_definitions(t.open(false), DefinitionRows::Loaded).size(), 2u);
}

// Three causes give the same empty result and no error: a mod that replaces the map folder without
// bringing a table, a tree without the file, and a file that cannot be read.
TEST(load_definitions, no_table_gives_no_rows) {
    GameTree hidden;
    hidden.write("game/map/definition.csv", "1;1;1;1;Base\n");
    hidden.write("mod/descriptor.mod", "replace_path = \"map\"\n");
    EXPECT_TRUE(load_definitions(hidden.open(true), DefinitionRows::Loaded).empty());

    GameTree missing;
    EXPECT_TRUE(load_definitions(missing.open(false), DefinitionRows::Loaded).empty());

    GameTree unreadable;
    unreadable.unreadable("game/map/definition.csv");
    EXPECT_TRUE(load_definitions(unreadable.open(false), DefinitionRows::Loaded).empty());
}

// A mod keeps reserve rows past max_provinces for provinces it has not drawn:
// the game loads the ids below the bound only.
TEST(load_definitions, rows_at_or_above_max_provinces_are_reserve_rows) {
    // The ids run from 1 to 4, so a bound of 3 must keep 1 and 2. Row 3 itself is already a
    // reserve row.
    const std::string_view table = "1;1;1;1;A\n2;2;2;2;B\n3;3;3;3;Reserve\n4;4;4;4;Reserve\n";
    const struct {
        const char* behaviour;
        // A nullopt means that no default.map is written, which differs from a file that lacks the
        // key. Both leave the table uncut.
        std::optional<std::string_view> default_map;
        std::vector<std::uint32_t> loaded;
    } cases[] = {
        {"below the bound only", "max_provinces = 3\n", {1, 2}},
        {"a quoted bound padded with blanks", "max_provinces = \" 3 \"\n", {1, 2}},
        {"a bound above every id", "max_provinces = 100\n", {1, 2, 3, 4}},
        {"no bound", "sea_starts = { 2 }\n", {1, 2, 3, 4}},
        {"a bound that is no number", "max_provinces = many\n", {1, 2, 3, 4}},
        {"no default.map", std::nullopt, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        GameTree t;
        t.write("game/map/definition.csv", table);
        if (c.default_map) t.write("game/map/default.map", *c.default_map);
        const gamefiles::GameContext context = t.open(false);
        std::vector<std::uint32_t> loaded;
        for (const DefinitionRow& row : load_definitions(context, DefinitionRows::Loaded)) loaded.push_back(row.id);
        EXPECT_EQ(loaded, c.loaded) << c.behaviour;
        // WithReserve ignores the bound, so the count is four in every case.
        EXPECT_EQ(load_definitions(context, DefinitionRows::WithReserve).size(), 4u) << c.behaviour;
        std::vector<std::uint32_t> listed;
        for (const ProvinceListEntry& entry : list_provinces(context, {})) listed.push_back(entry.id);
        // The province list has to follow the bound too, or it would offer ids that the game does
        // not load.
        EXPECT_EQ(listed, c.loaded) << c.behaviour;
    }
}

// An empty localised text counts as none, so PROV2 falls through to the row name and then to
// "Province 2". A text with blanks around it is used untrimmed.
TEST(province_list_entry, localised_name_then_row_name_then_fallback) {
    const gamefiles::LocMap loc = {{"PROV1", "Localised"}, {"PROV2", ""}, {"PROV3", " Spaced "}};
    const struct {
        DefinitionRow row;
        std::string expected;
    } cases[] = {
        {{1, 0, 0, 0, "Row"}, "Localised"},
        {{2, 0, 0, 0, "Row"}, "Row"},
        {{2, 0, 0, 0, ""}, "Province 2"},
        {{3, 0, 0, 0, "Row"}, " Spaced "},
        {{4, 0, 0, 0, "Row"}, "Row"},
        {{7, 0, 0, 0, ""}, "Province 7"},
    };
    // The case is copied because its row is moved into the call, which the const array would not
    // allow. The id is read before the move and does not depend on what the move leaves behind.
    for (auto c : cases) {
        const std::uint32_t id = c.row.id;
        ProvinceListEntry entry = province_list_entry(std::move(c.row), loc);
        EXPECT_EQ(entry.id, id);
        EXPECT_EQ(entry.name, c.expected) << id;
    }
}

// Id 9 stands twice and 7 comes after it, so sorting or removing duplicates would change the
// answer. Row 7 has no name field and takes its name from the localisation file.
TEST(list_provinces, one_entry_per_row_in_table_order_as_json) {
    GameTree t;
    t.write("game/map/definition.csv", "9;1;1;1;Nine\n7;1;2;3\n9;1;1;1;Again\n");
    t.write("game/localisation/prov_l_english.yml", "l_english:\n PROV7:0 \"Seven\"\n");
    Result<std::vector<ProvinceListEntry>> entries =
        gamefiles::test::in_context(t.path("game"), std::nullopt, [](const gamefiles::GameContext& context) {
            return list_provinces(context, *gamefiles::cached_localisation(context));
        });
    ASSERT_TRUE(entries.ok());
    // The exact text also shows that the colours are left out of the JSON.
    EXPECT_EQ(Json(*entries).dump(),
              R"([{"id":9,"name":"Nine"},{"id":7,"name":"Seven"},{"id":9,"name":"Again"}])");
}

}  // namespace
}  // namespace rk::gamedata
