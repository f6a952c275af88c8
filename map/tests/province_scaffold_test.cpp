// Tests of carving a new province: the id and colour against the definition
// table and the pending carvings, the name's two forms, the max_provinces
// raise, the definition row, the history file, the errors, the answer's
// JSON and the save's check of appended definition rows.
#include "map/src/province_scaffold.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/src/arg_decode.hpp"
#include "gamefiles/tests/temp_tree.hpp"
#include "map/src/map_colors.hpp"

namespace rk::map {
namespace {

using edits::Rgb;
using gamefiles::test::GameTree;

// The highest id is 4941, so a plain carving gets 4942, and with it the first colour candidate
// 239, 54, 239 seen throughout this file.
constexpr std::string_view kDefinitions = "province;red;green;blue;x;x\n1;128;34;64;Uppsala;x\n4941;10;20;30;Far;x\n";

// An installation whose highest province is 4941; province 1 lies in
// uppland_area and has a history, province 3 lies in no area.
struct CarveTree : GameTree {
    explicit CarveTree(std::string_view definitions = kDefinitions) {
        // Two bytes that form no picture are enough, since planning a carving does not depend on
        // the pixels already in the bitmap.
        write("game/map/provinces.bmp", "BM");
        write("game/map/definition.csv", definitions);
        write("game/map/area.txt", "uppland_area = { 2 1 }\nempty_area = { }\n");
        // Well above the 4943 that id 4942 needs, so by default no raise is planned and the answer
        // holds five edits.
        write("game/map/default.map", "max_provinces = 5000\n");
        // The block dated 1444.11.11 still counts and the one of 1500 does not, so a copy reads
        // swedish, protestant and grain. The owner is there to show that it is not copied.
        write("game/history/provinces/1 - Uppsala.txt",
              "culture = swedish\nreligion = catholic\ntrade_goods = grain\nowner = SWE\n"
              "1444.11.11 = { religion = protestant }\n1500.1.1 = { culture = finnish }\n");
    }
    // The defaults describe a carving that succeeds, so a test passes only the arguments it is
    // about.
    Result<CarvedProvince> carve(std::string_view name = "Nordmark", std::uint32_t source = 1,
                                 const std::vector<ReservedProvince>& reserved = {},
                                 const std::vector<std::uint32_t>& pixels = {3, 4}) const {
        return carve_new_province(open(false), pixels, name, source, reserved);
    }
};

// Finds the first edit of the kind, or gives null when there is none, which tests use to show that
// an edit was not planned. The pointer leads into `carved`, which has to outlive it.
const edits::TypedEdit* edit_of_kind(const CarvedProvince& carved, std::string_view kind) {
    for (const edits::TypedEdit& edit : carved.edits)
        if (edits::kind_name(edit) == kind) return &edit;
    return nullptr;
}

TEST(ProvinceScaffold, colour_candidates_step_past_used_colours) {
    struct Case {
        std::uint32_t id;
        std::vector<Rgb> used;
        Rgb color;
    };
    // The candidates form one sequence that the id enters at its own place. With its first colour
    // used, 4942 moves on to 38, 176, 160, which is the first choice of 4943, and with both used
    // it reaches 94, 42, 81.
    const std::vector<Case> cases = {
        {4942, {}, {239, 54, 239}},
        {4942, {{239, 54, 239}}, {38, 176, 160}},
        {4942, {{239, 54, 239}, {38, 176, 160}}, {94, 42, 81}},
        {4943, {}, {38, 176, 160}},
        {0, {}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        std::unordered_set<std::uint32_t> used;
        // The set holds packed colours, so the test has to pack with the same function as the code
        // that looks them up.
        for (const Rgb& rgb : c.used) used.insert(pack_rgb(rgb.r, rgb.g, rgb.b));
        EXPECT_EQ(pick_new_province_color(c.id, used), c.color) << c.id;
    }
}

TEST(ProvinceScaffold, id_is_above_every_definition_and_reserved_id_and_reserved_colours_are_used) {
    struct Case {
        std::string definitions;
        std::vector<ReservedProvince> reserved;
        std::uint32_t id;
        Rgb color;
    };
    const std::string rows_to_4941(kDefinitions);
    // A pending id counts only when it is above the table's: with 3 reserved the new id stays
    // 4942, but the reserved colour is still avoided. With 4942 and 4950 reserved the highest wins
    // and gives 4951; the gap between them is not filled. A used colour changes the colour only,
    // never the id, as the added row 5 shows.
    const std::vector<Case> cases = {
        {rows_to_4941, {}, 4942, {239, 54, 239}},
        {rows_to_4941 + "5;239;54;239;Taken;x\n", {}, 4942, {38, 176, 160}},
        {rows_to_4941, {{4942, {239, 54, 239}}}, 4943, {38, 176, 160}},
        {rows_to_4941, {{3, {239, 54, 239}}}, 4942, {38, 176, 160}},
        {rows_to_4941, {{4942, {38, 176, 160}}}, 4943, {94, 42, 81}},
        {rows_to_4941, {{4942, {239, 54, 239}}, {4950, {1, 2, 3}}}, 4951, {226, 126, 40}},
        {"1;1;1;1;A;x\n2;2;2;2;B;x\n7000;3;3;3;C;x\n", {}, 7001, {30, 249, 138}},
    };
    for (const Case& c : cases) {
        CarveTree tree(c.definitions);
        // No bound: every row is one the game loads, none a reserve row.
        std::filesystem::remove(tree.root / "game/map/default.map");
        Result<CarvedProvince> carved = tree.carve("Nordmark", 1, c.reserved);
        ASSERT_TRUE(carved) << carved.error();
        EXPECT_EQ(carved->id, c.id) << c.definitions;
        EXPECT_EQ(carved->color, c.color) << c.id;
    }
}

TEST(ProvinceScaffold, answer_lists_the_edits_in_order_with_their_texts) {
    CarveTree tree;
    Result<CarvedProvince> carved = tree.carve("  Nordmark  ");
    ASSERT_TRUE(carved) << carved.error();
    // The order matters to callers: paint, definition row, area, history file, localisation. No
    // setScalar appears because max_provinces is already 5000. The ids inside the texts and lists
    // are strings, while the answer's own id is a number.
    const Json expected = Json::parse(R"({"id": 4942, "color": [239, 54, 239], "name": "Nordmark",
        "area": "uppland_area", "edits": [
        {"kind": "provinceBmp", "file": "map/provinces.bmp",
         "ops": [{"op": "paint", "pixels": [3, 4], "color": [239, 54, 239]}]},
        {"kind": "appendText", "file": "map/definition.csv", "text": "4942;239;54;239;Nordmark;x\n"},
        {"kind": "addId", "file": "map/area.txt", "listPath": ["uppland_area"], "id": "4942"},
        {"kind": "createFile", "file": "history/provinces/4942 - Nordmark.txt",
         "text": "# Nordmark - added by RK Diverar\nculture = swedish\nreligion = protestant\ntrade_goods = grain\n"},
        {"kind": "locOverride", "key": "PROV4942", "value": "Nordmark"}]})");
    // Comparing the dumped text makes the order of the keys part of the expectation.
    EXPECT_EQ(Json(*carved).dump(), expected.dump());
}

TEST(ProvinceScaffold, sanitizing_keeps_ascii_letters_digits_dashes_and_spaces) {
    struct Case {
        std::string name;
        std::string sanitized;
    };
    // One space replaces one character, not one byte: the three bytes of the first sign and the
    // four bytes of the last in the third case give a single space each. Spaces are neither merged
    // nor trimmed at this stage.
    const std::vector<Case> cases = {
        {"Nord-mark 2", "Nord-mark 2"},
        {"M\xC3\xBCritz", "M ritz"},
        {"\xE2\x82\xAC" "a\xF0\x9F\x98\x80", " a "},
        {"a_b.c!", "a b c "},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(sanitize_province_name(c.name), c.sanitized) << c.name;
}

TEST(ProvinceScaffold, names_keep_their_letters_while_files_take_the_sanitized_words) {
    struct Case {
        std::string name;
        std::string display;
        std::string file_form;
    };
    // The shown name only loses white space at its ends, even a tab or line break there. The file
    // form also merges inner spaces, and falls back to "Province" when no letter or digit remains.
    // The limit of 238 follows from 255 minus 10 digits for the longest id, 3 for " - " and 4 for
    // ".txt".
    const std::vector<Case> cases = {
        {"  Nordmark!  ", "Nordmark!", "Nordmark"},
        {"Gro\xC3\x9F M\xC3\xBCritz", "Gro\xC3\x9F M\xC3\xBCritz", "Gro M ritz"},
        {"Saint-\xC3\x89tienne", "Saint-\xC3\x89tienne", "Saint- tienne"},
        {"?!.", "?!.", "Province"},
        {"\tNew   Holm\n", "New   Holm", "New Holm"},
        // "history/provinces/{id} - {name}.txt" within the file system's 255
        // bytes, with room for the longest id.
        {std::string(300, 'p'), std::string(300, 'p'), std::string(238, 'p')},
    };
    for (const Case& c : cases) {
        CarveTree tree;
        Result<CarvedProvince> carved = tree.carve(c.name);
        ASSERT_TRUE(carved) << carved.error();
        EXPECT_EQ(carved->name, c.display);
        // The function takes the raw name, untrimmed, and must reach the same form as the carving
        // does.
        EXPECT_EQ(province_file_name(c.name), c.file_form);
        // The definition row carries the file form, not the shown name, so "Nordmark!" stands in
        // the table as "Nordmark".
        const auto& row = std::get<edits::AppendText>(edit_of_kind(*carved, "appendText")->edit);
        EXPECT_EQ(row.text, "4942;239;54;239;" + c.file_form + ";x\n");
        const auto& history = std::get<edits::CreateFile>(edit_of_kind(*carved, "createFile")->edit);
        EXPECT_EQ(history.file, "history/provinces/4942 - " + c.file_form + ".txt");
        EXPECT_TRUE(history.text.starts_with("# " + c.display + " - added by RK Diverar\n")) << history.text;
        // The localisation keeps the full spelling, which the definition row and the file name
        // give up.
        const auto& loc = std::get<edits::LocOverride>(edit_of_kind(*carved, "locOverride")->edit);
        EXPECT_EQ(loc.value, c.display);
    }
}

TEST(ProvinceScaffold, max_provinces_is_raised_only_when_below_the_new_count) {
    struct Case {
        std::optional<std::string> default_map;
        std::optional<std::string> raised_to;
    };
    // The bound must be at least the new id plus one, 4943 here: that value is left alone and 4942
    // is raised. A plus sign, and quotes with blanks inside, still read as a number. A word, a
    // block, a missing key or a missing file gives no number to compare, so nothing is planned.
    const std::vector<Case> cases = {
        {"max_provinces = 5000\n", std::nullopt},
        {"max_provinces = 4943\n", std::nullopt},
        {"max_provinces = 4942\n", "4943"},
        {"max_provinces = +4942\n", "4943"},
        {"max_provinces = \" 4942 \"\n", "4943"},
        {"max_provinces = many\n", std::nullopt},
        {"max_provinces = { 100 }\n", std::nullopt},
        {"width = 8\n", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        CarveTree tree;
        // The constructor has already written a default.map, so the case without one has to delete
        // it.
        if (c.default_map) tree.write("game/map/default.map", *c.default_map);
        else std::filesystem::remove(tree.root / "game/map/default.map");
        Result<CarvedProvince> carved = tree.carve();
        ASSERT_TRUE(carved) << carved.error();
        const edits::TypedEdit* raise = edit_of_kind(*carved, "setScalar");
        if (!c.raised_to) {
            EXPECT_EQ(raise, nullptr) << c.default_map.value_or("(no file)");
            continue;
        }
        ASSERT_NE(raise, nullptr) << *c.default_map;
        // The whole edit is compared, so its target file, its path and its last flag count along
        // with the value.
        EXPECT_EQ(std::get<edits::SetScalar>(raise->edit),
                  (edits::SetScalar{"map/default.map", {"max_provinces"}, *c.raised_to, false}));
        // The raise takes index 2, behind the paint and the row, and moves the area edit from 2 to
        // 3.
        EXPECT_EQ(edits::kind_name(carved->edits[3]), std::string("addId")) << "the raise stands after the row";
    }
}

TEST(ProvinceScaffold, definition_row_starts_on_a_line_of_its_own) {
    struct Case {
        std::string definitions;
        std::string prefix;
    };
    // A line break goes in front only when the table does not end in "\n". A lone "\r" does not
    // count as a line end, so the last case gets the break as well. Without it the new row would
    // run on from the end of the last one.
    const std::vector<Case> cases = {
        {"4941;10;20;30;Far;x\n", ""},
        {"4941;10;20;30;Far;x", "\n"},
        {"4941;10;20;30;Far;x\r\n", ""},
        {"4941;10;20;30;Far;x\r", "\n"},
    };
    for (const Case& c : cases) {
        CarveTree tree(c.definitions);
        Result<CarvedProvince> carved = tree.carve();
        ASSERT_TRUE(carved) << carved.error();
        // Index 1 is the definition row; the tree's max_provinces of 5000 keeps a raise out of the
        // list.
        EXPECT_EQ(std::get<edits::AppendText>(carved->edits[1].edit).text,
                  c.prefix + "4942;239;54;239;Nordmark;x\n");
    }
}

TEST(ProvinceScaffold, history_copies_the_source_state_at_the_start_date) {
    struct Case {
        std::optional<std::string> source_history;
        std::string text;
    };
    const std::string comment = "# Nordmark - added by RK Diverar\n";
    // The copied lines have a fixed order, culture before trade_goods, whatever the order in the
    // source. A block dated 1444.11.12 is one day too late to count, while the tree's own
    // 1444.11.11 block does. With nothing to copy, or no source file, the new file still gets its
    // comment line.
    const std::vector<Case> cases = {
        {"trade_goods = fish\nculture = sami\n", comment + "culture = sami\ntrade_goods = fish\n"},
        {"1444.11.12 = { culture = sami }\n", comment},
        {"owner = SWE\n", comment},
        {std::nullopt, comment},
    };
    for (const Case& c : cases) {
        CarveTree tree;
        // Removed first, so that the case without a source history really has none.
        std::filesystem::remove(tree.root / "game/history/provinces/1 - Uppsala.txt");
        if (c.source_history) tree.write("game/history/provinces/1 - Uppsala.txt", *c.source_history);
        Result<CarvedProvince> carved = tree.carve();
        ASSERT_TRUE(carved) << carved.error();
        EXPECT_EQ(std::get<edits::CreateFile>(edit_of_kind(*carved, "createFile")->edit).text, c.text);
    }
}

TEST(ProvinceScaffold, a_source_value_that_is_no_script_word_ends_the_carving) {
    CarveTree tree;
    // Inside its quotes the culture holds a closing brace and a line break. Copied out as plain
    // text, it would put an owner statement on a line of its own, so the carving has to stop
    // instead of writing it.
    tree.write("game/history/provinces/1 - Uppsala.txt", "culture = \"swedish }\nowner = EVIL\"\ntrade_goods = \"a#b\"\n");
    Result<CarvedProvince> carved = tree.carve();
    ASSERT_FALSE(carved);
    // The message shows the line break as the two characters \n, which keeps the error itself on
    // one line.
    EXPECT_EQ(carved.error(), "Invalid culture of the source province \"swedish }\\nowner = EVIL\": a word written "
                              "into a script cannot hold white space");
}

TEST(ProvinceScaffold, failures_are_checked_in_order_and_give_no_edits) {
    struct Case {
        std::string definitions;
        std::vector<std::uint32_t> pixels;
        std::string name;
        std::uint32_t source;
        std::string error;
    };
    const std::string rows(kDefinitions);
    // Cases carry more than one fault, so the message tells which check comes first. The first has
    // no pixels, a blank name and source 3, which lies in no area, and must report the pixels. A
    // position counts characters from 1 in the name as given: the two leading blanks of "  Ho\tlm"
    // put the tab at 5, and the two bytes of the letter after "M" count once, which puts U+007F at
    // 3. U+0001 at the end is refused, not trimmed like a line break.
    const std::vector<Case> cases = {
        {rows, {}, " ", 3, "No pixels were carved for the new province"},
        {rows, {7}, " \t ", 3, "The new province needs a name"},
        {rows, {7}, "Holm\nowner = EVIL", 3,
         "The new province's name holds a line break at character 5; a name must be plain text on one line"},
        {rows, {7}, "Holm\r\nowner = EVIL", 3,
         "The new province's name holds a carriage return at character 5; a name must be plain text on one line"},
        {rows, {7}, "  Ho\tlm", 3,
         "The new province's name holds a tab at character 5; a name must be plain text on one line"},
        {rows, {7}, "M\xC3\xBC\x7Fritz", 3,
         "The new province's name holds a control character (U+007F) at character 3; a name must be plain text "
         "on one line"},
        {rows, {7}, "A\x01", 3,
         "The new province's name holds a control character (U+0001) at character 2; a name must be plain text "
         "on one line"},
        {"", {7}, "Nordmark", 3, "map/definition.csv has no province definitions"},
        {"province;red;green;blue;x;x\n", {7}, "Nordmark", 3, "map/definition.csv has no province definitions"},
        {rows, {7}, "Nordmark", 3,
         "Source province 3 is not in any area; carve from a province that belongs to an area"},
    };
    for (const Case& c : cases) {
        CarveTree tree(c.definitions);
        // No carving is pending here, so an error can come only from the pixels, the name, the
        // table or the source.
        Result<CarvedProvince> carved = tree.carve(c.name, c.source, {}, c.pixels);
        ASSERT_FALSE(carved) << c.error;
        EXPECT_EQ(carved.error(), c.error);
    }
}

// Reserve rows at or above max_provinces, which the game leaves out: the new
// id follows the loaded rows; a reserve row of that id is taken as it stands
// (its colour, no row appended), and max_provinces is raised past the new id
// only, so no other reserve row comes into the game.
TEST(ProvinceScaffold, reserve_rows_past_max_provinces_are_taken_in_order_and_never_loaded_by_a_raise) {
    struct Case {
        std::string name;
        std::string reserve_rows;
        std::string max_provinces;
        // Carvings planned but not saved. In the last case the pending one holds the id and colour
        // of the first reserve row.
        std::vector<ReservedProvince> pending;
        std::uint32_t id;
        std::optional<std::string> appended_row;  // none: the reserve row is taken
        std::optional<std::string> raised_to;
    };
    // With the bound at 4950 the row 4960 is not loaded, so the highest loaded id is 4941 and 4942
    // needs no raise. With the bound at 4942 the row 4942 is not loaded either and is taken over:
    // nothing is appended, and the raise to 4943 brings in that row alone, leaving 4960 outside.
    // If 4942 is pending, the next carving takes 4943 and raises to 4944.
    const std::vector<Case> cases = {
        {"room below the bound: the next id, the reserve rows left alone", "4960;1;1;1;RESERVE;x\n", "4950", {}, 4942,
         "4942;239;54;239;Nordmark;x\n", std::nullopt},
        {"the bound reached, a reserve row at it: that row, colour and all", "4942;1;1;1;RESERVE;x\n4960;2;2;2;RESERVE;x\n",
         "4942", {}, 4942, std::nullopt, "4943"},
        {"the bound reached, the reserve rows further up: a new row at the bound", "4960;2;2;2;RESERVE;x\n", "4942", {},
         4942, "4942;239;54;239;Nordmark;x\n", "4943"},
        {"a pending carving took the first reserve row: the next one", "4942;1;1;1;RESERVE;x\n4943;2;2;2;RESERVE;x\n",
         "4942", {{4942, {1, 1, 1}}}, 4943, std::nullopt, "4944"},
    };
    for (const Case& c : cases) {
        // Adds the name of the case to failures of the checks that follow, which print no name
        // themselves.
        SCOPED_TRACE(c.name);
        CarveTree tree(std::string(kDefinitions) + c.reserve_rows);
        tree.write("game/map/default.map", "max_provinces = " + c.max_provinces + "\n");
        Result<CarvedProvince> carved = tree.carve("Nordmark", 1, c.pending);
        ASSERT_TRUE(carved) << carved.error();
        EXPECT_EQ(carved->id, c.id);
        const edits::TypedEdit* appended = edit_of_kind(*carved, "appendText");
        // A missing edit becomes an empty optional, so one comparison covers both "no row
        // appended" and "this exact row".
        EXPECT_EQ(appended ? std::optional(std::get<edits::AppendText>(appended->edit).text) : std::nullopt, c.appended_row);
        // The colour must be the one in the reserve row, not a computed candidate. The choice by
        // `pending` fits the two cases of the table that append no row: 1, 1, 1 without a pending
        // carving and 2, 2, 2 with one.
        if (!c.appended_row) EXPECT_EQ(carved->color, (c.pending.empty() ? Rgb{1, 1, 1} : Rgb{2, 2, 2}));
        const edits::TypedEdit* raise = edit_of_kind(*carved, "setScalar");
        EXPECT_EQ(raise ? std::optional(std::get<edits::SetScalar>(raise->edit).value) : std::nullopt, c.raised_to);
        const edits::TypedEdit* paint = edit_of_kind(*carved, "provinceBmp");
        ASSERT_NE(paint, nullptr);
        // The paint has to use the colour of the answer for a taken reserve row too, or the new
        // pixels would not belong to the row of that id.
        EXPECT_EQ(std::get<edits::Paint>(std::get<edits::ProvinceBmp>(paint->edit).ops.at(0).op).color, carved->color);
    }
}

TEST(ProvinceScaffold, the_next_id_and_max_provinces_stay_within_the_id_type) {
    struct Case {
        std::string definitions;
        std::vector<ReservedProvince> reserved;
        std::optional<std::uint32_t> id;
        std::string error;
    };
    // Builds the common tail of the message. The beginning says whether the table or a pending
    // carving holds the highest id.
    const auto no_id_left = [](std::uint32_t highest) {
        return " province id " + std::to_string(highest) +
               ", and 4294967294 is the highest id a province can have; no id is left for the new province";
    };
    // The limit is one below the largest 32-bit number, because max_provinces has to be the id
    // plus one. A table ending at 4294967293 still gives 4294967294, and one step more fails. The
    // highest id need not stand in the last row, as the third case shows. A row with 4294967296 is
    // skipped as unreadable, so the next id after 1 is 2 and not an error.
    const std::vector<Case> cases = {
        {"1;1;1;1;A;x\n4294967293;2;2;2;B;x\n", {}, 4294967294u, ""},
        // Its max_provinces would be 4294967296.
        {"1;1;1;1;A;x\n4294967294;2;2;2;B;x\n", {}, std::nullopt, "map/definition.csv has" + no_id_left(4294967294u)},
        {"1;1;1;1;A;x\n4294967295;2;2;2;B;x\n2;3;3;3;C;x\n", {}, std::nullopt,
         "map/definition.csv has" + no_id_left(4294967295u)},
        {"1;1;1;1;A;x\n", {{4294967294u, {9, 9, 9}}}, std::nullopt, "A pending carving has" + no_id_left(4294967294u)},
        {"1;1;1;1;A;x\n", {{4294967295u, {9, 9, 9}}}, std::nullopt, "A pending carving has" + no_id_left(4294967295u)},
        // Not a u32, so not a row.
        {"1;1;1;1;A;x\n4294967296;2;2;2;B;x\n", {}, 2, ""},
    };
    for (const Case& c : cases) {
        CarveTree tree(c.definitions);
        // Without a bound no row counts as a reserve row, so the very high ids are taken into
        // account.
        std::filesystem::remove(tree.root / "game/map/default.map");
        Result<CarvedProvince> carved = tree.carve("Nordmark", 1, c.reserved);
        if (!c.id) {
            ASSERT_FALSE(carved) << c.definitions;
            EXPECT_EQ(carved.error(), c.error);
            continue;
        }
        ASSERT_TRUE(carved) << carved.error();
        EXPECT_EQ(carved->id, *c.id);
        // The key is built from the id as well, and must show all ten digits for the highest one.
        EXPECT_EQ(std::get<edits::LocOverride>(edit_of_kind(*carved, "locOverride")->edit).key,
                  "PROV" + std::to_string(*c.id));
    }
}

// The highest id a province can take still leaves max_provinces, one above
// it, a 32-bit number.
TEST(ProvinceScaffold, the_raise_for_the_highest_id_stays_a_32_bit_number) {
    // The highest loaded id is 4294967293, so the new one is 4294967294. That equals the bound
    // written below, which makes a raise necessary.
    CarveTree tree("1;1;1;1;A;x\n4294967293;2;2;2;B;x\n");
    tree.write("game/map/default.map", "max_provinces = 4294967294\n");
    Result<CarvedProvince> carved = tree.carve();
    ASSERT_TRUE(carved) << carved.error();
    EXPECT_EQ(carved->id, 4294967294u);
    const edits::TypedEdit* raise = edit_of_kind(*carved, "setScalar");
    ASSERT_NE(raise, nullptr);
    EXPECT_EQ(std::get<edits::SetScalar>(raise->edit).value, "4294967295");
}

TEST(ProvinceScaffold, quotes_and_letters_beyond_ascii_stay_text_in_the_new_files) {
    struct Case {
        std::string name;
        std::string comment;
        std::string file_form;
    };
    // The planned text is still UTF-8, as the two bytes of the accented letters show, but letters
    // that Latin-1 lacks are already "?" at this point. The conversion to Latin-1 bytes belongs to
    // the save. In the file form the signs turn into spaces, which are merged and trimmed, so the
    // braces and the equals sign leave "Holm the Old".
    const std::vector<Case> cases = {
        {"Holm \"the Old\" } = {", "# Holm \"the Old\" } = { - added by RK Diverar\n", "Holm the Old"},
        {"G\xC3\xB6teborg", "# G\xC3\xB6teborg - added by RK Diverar\n", "G teborg"},
        // Latin-1 has neither \xC5\x81 nor \xC5\xBA; the history file is Latin-1.
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA", "# ?\xC3\xB3" "d? - added by RK Diverar\n", "d"},
    };
    for (const Case& c : cases) {
        CarveTree tree;
        Result<CarvedProvince> carved = tree.carve(c.name);
        ASSERT_TRUE(carved) << carved.error();
        EXPECT_EQ(carved->name, c.name);
        const auto& history = std::get<edits::CreateFile>(edit_of_kind(*carved, "createFile")->edit);
        EXPECT_EQ(history.file, "history/provinces/4942 - " + c.file_form + ".txt");
        EXPECT_TRUE(history.text.starts_with(c.comment)) << history.text;
        // The edit keeps the double quotes of the name; they are exchanged only when the
        // localisation file is written.
        EXPECT_EQ(std::get<edits::LocOverride>(edit_of_kind(*carved, "locOverride")->edit).value, c.name);
    }
}

TEST(ProvinceScaffold, appended_definition_rows_must_not_take_an_id_or_colour_already_defined) {
    struct Case {
        std::string table;
        std::string appended;
        std::string error;
    };
    const std::string header = "province;red;green;blue;x;x\n";
    const std::string again = "; carve the new province again";
    // An id clash is reported before a colour clash: 5401;4;5;6 collides with 5401 by id and with
    // 5402 by colour, and the id is named. Appended rows are also checked against one another, as
    // 7 and 8 show with an empty table. A row without a name is called by its id alone, blanks
    // around the numbers are ignored, and a Latin-1 name from the table appears in the message as
    // UTF-8.
    const std::vector<Case> cases = {
        {header + "5401;1;2;3;Nordmark;x\n", "\n5402;4;5;6;Holm;x\n", ""},
        {"", header + "1;1;1;1;A;x\n", ""},
        {header + "5401;1;2;3;Nordmark;x\n", "5401;4;5;6;Holm;x\n",
         "New province 5401 (Holm) clashes with province 5401 (Nordmark): its id is taken" + again},
        {header + "5401;1;2;3;Nordmark;x\n", "5402;1;2;3;Holm;x\n",
         "New province 5402 (Holm) clashes with province 5401 (Nordmark): its colour 1;2;3 is taken" + again},
        {header + "5401;1;2;3;Nordmark;x\n5402;4;5;6;Far;x\n", "5401;4;5;6;Holm;x\n",
         "New province 5401 (Holm) clashes with province 5401 (Nordmark): its id is taken" + again},
        {"", "7;1;1;1;A;x\n8;1;1;1;B;x\n",
         "New province 8 (B) clashes with province 7 (A): its colour 1;1;1 is taken" + again},
        {"9;1;2;3\r\n", "9;4;5;6;Holm;x\n", "New province 9 (Holm) clashes with province 9: its id is taken" + again},
        {"9;1;2;3;G\xF6teborg;x\r\n", "10; 1;2; 3 ;;x\n",
         "New province 10 clashes with province 9 (G\xC3\xB6teborg): its colour 1;2;3 is taken" + again},
    };
    for (const Case& c : cases) {
        // The table and the appended text go in separately, so a clash can be told as a new
        // province against one that came before it. An empty expected error means that the rows
        // must pass.
        Result<void> checked = check_new_definition_rows(c.table, c.appended);
        if (c.error.empty()) {
            EXPECT_TRUE(checked) << checked.error();
        } else {
            ASSERT_FALSE(checked) << c.appended;
            EXPECT_EQ(checked.error(), c.error);
        }
    }
}

TEST(ProvinceScaffold, pixels_go_to_the_paint_unchecked) {
    CarveTree tree;
    // An index of four thousand million and a repeated 0 both go through.
    Result<CarvedProvince> carved = tree.carve("Nordmark", 1, {}, {4000000000u, 0, 0});
    ASSERT_TRUE(carved) << carved.error();
    // The list must come out with the same order and repeats. Planning only passes it on, so code
    // that applies the paint cannot rely on its indexes being in range or unique.
    const auto& paint = std::get<edits::Paint>(std::get<edits::ProvinceBmp>(carved->edits[0].edit).ops.at(0).op);
    EXPECT_EQ(paint.pixels, (std::vector<std::uint32_t>{4000000000u, 0, 0}));
}

TEST(ProvinceScaffold, reserved_carvings_read_their_id_and_colour) {
    struct Case {
        Json value;
        std::optional<ReservedProvince> reserved;
        std::string error;
    };
    // Both fields are required. The id must fit an unsigned 32-bit number, so -1 is an error and
    // does not wrap round, and a colour needs exactly three values.
    const std::vector<Case> cases = {
        {{{"id", 4942}, {"color", {239, 54, 239}}}, ReservedProvince{4942, {239, 54, 239}}, ""},
        {{{"id", 4942}}, std::nullopt, "missing field `color`"},
        {{{"id", -1}, {"color", {1, 2, 3}}}, std::nullopt, "invalid value: integer `-1`, expected u32"},
        {{{"id", 1}, {"color", {1, 2}}}, std::nullopt, "invalid length 2, expected an array of length 3"},
    };
    for (const Case& c : cases) {
        // This decodes one entry of the `reserved` list, an object with the id and colour that an
        // earlier carving returned.
        Result<ReservedProvince> read = core::decode_arg<ReservedProvince>(c.value);
        if (c.reserved) {
            ASSERT_TRUE(read) << read.error();
            EXPECT_EQ(*read, *c.reserved);
        } else {
            ASSERT_FALSE(read) << c.value.dump();
            EXPECT_EQ(read.error(), c.error);
        }
    }
}

}  // namespace
}  // namespace rk::map
