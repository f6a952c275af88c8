// Tests of the new-bookmark scaffold: the slug, the file text, the free file
// stem, the range check and the refused inputs.
#include "gamedata/src/bookmark_scaffold.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/ascii_case.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::gamedata {
namespace {

using gamefiles::test::GameTree;

// Checks the scaffold builder against exact slugs, file texts, keys, range flags and error
// messages, using temporary game trees. Cases about dates, tags, ranges and taken stems go through
// the scaffold helper, which fixes the name to "Test", so their stem is "test" until a taken file
// or key moves it on. Cases about the name itself, the centre or the default flag call
// build_bookmark_scaffold directly. The tables are run in loops whose checks mostly carry the
// case's own text, so that a failure names its row.
TEST(slugify_bookmark_name, ascii_letters_and_digits_kept_every_other_character_one_underscore) {
    // A character outside ASCII gives one underscore however many bytes it has: the two-byte and
    // the four-byte one both give "a_b". Underscores are trimmed at the ends but not merged
    // inside, so ": " becomes "__" while the final "!" vanishes. When nothing is left the slug is
    // "bookmark". The literals are split before "b" because it would otherwise be read as another
    // hex digit of the escape.
    const struct {
        std::string_view name;
        std::string_view slug;
    } cases[] = {
        {"1444: A New World!", "1444__a_new_world"},
        {"\xC3\x86\xC3\xA6 \xC3\x98\xC3\xB8", "bookmark"},
        {"", "bookmark"},
        {"___", "bookmark"},
        {"a\xC3\x89" "b", "a_b"},
        {"a\xF0\x9F\x98\x80" "b", "a_b"},
        {"__x__y__", "x__y"},
        {"ABC_def-9", "abc_def_9"},
        {"\xC3\x89t\xC3\xA9", "t"},
    };
    for (const auto& c : cases) EXPECT_EQ(slugify_bookmark_name(c.name), c.slug) << c.name;
}

// A bookmark named "Test" without centre or default.
Result<BookmarkScaffold> scaffold(const GameTree& t, std::string_view date,
                                  const std::vector<std::string>& countries = {}, const gamefiles::LocMap& loc = {},
                                  bool with_mod = false) {
    return build_bookmark_scaffold(t.open(with_mod), loc, "Test", date, std::nullopt, countries, false);
}

TEST(build_bookmark_scaffold, minimal_scaffold_is_five_lines_as_json) {
    GameTree t;
    Result<BookmarkScaffold> s =
        build_bookmark_scaffold(t.open(false), {}, "1444: A New World!", "1444.11.11", std::nullopt, {}, false);
    ASSERT_TRUE(s.ok()) << s.error();
    // Comparing the whole dump pins the field names, their order and the escaped text at once. The
    // lines for centre, default and country are left out entirely when not asked for. The range
    // bounds are filled in although this test writes no defines file.
    EXPECT_EQ(Json(*s).dump(),
              R"({"file":"common/bookmarks/zz_rktoolkit_1444__a_new_world.txt",)"
              R"("text":"bookmark = {\n\tname = \"BM_RKTK_1444__A_NEW_WORLD_NAME\"\n)"
              R"(\tdesc = \"BM_RKTK_1444__A_NEW_WORLD_DESC\"\n\tdate = 1444.11.11\n}\n",)"
              R"("nameKey":"BM_RKTK_1444__A_NEW_WORLD_NAME","descKey":"BM_RKTK_1444__A_NEW_WORLD_DESC",)"
              R"("outOfRange":false,"rangeStart":"1444.11.11","rangeEnd":"1821.1.2"})");
}

TEST(build_bookmark_scaffold, centre_default_and_countries_in_order) {
    GameTree t;
    // The date has leading zeros and a plus sign but no blanks, so it must reach the text
    // unchanged. The tags keep their order and their case, "dan" included.
    Result<BookmarkScaffold> s =
        build_bookmark_scaffold(t.open(false), {}, "X", "1444.011.+11", 151, {"SWE", "dan", "A01"}, true);
    ASSERT_TRUE(s.ok()) << s.error();
    EXPECT_EQ(s->text,
              "bookmark = {\n\tname = \"BM_RKTK_X_NAME\"\n\tdesc = \"BM_RKTK_X_DESC\"\n\tdate = 1444.011.+11\n"
              "\tcenter = 151\n\tdefault = yes\n\tcountry = SWE\n\tcountry = dan\n\tcountry = A01\n}\n");
}

TEST(build_bookmark_scaffold, a_date_with_blanks_is_written_plain) {
    GameTree t;
    // Blanks decide whether the date is rewritten. With a space, tab, newline or no-break space
    // anywhere in it, the parsed date is written plainly, which also drops the plus sign and the
    // leading zeros. Without blanks, as in "0001444.011.011", the given text stays.
    const struct {
        std::string date;
        std::string line;
    } cases[] = {
        {" 1444.11.11", "\tdate = 1444.11.11\n"},
        {"1444. 11.11", "\tdate = 1444.11.11\n"},
        {"1444.11.11\n", "\tdate = 1444.11.11\n"},
        {"+1444.\t011.11\xC2\xA0", "\tdate = 1444.11.11\n"},
        {"0001444.011.011", "\tdate = 0001444.011.011\n"},
    };
    for (const auto& c : cases) {
        Result<BookmarkScaffold> s = scaffold(t, c.date);
        ASSERT_TRUE(s.ok()) << c.date;
        EXPECT_NE(s->text.find(c.line), std::string::npos) << s->text;
        // Five newlines are the five lines of the minimal text; a newline copied from the given
        // date would make a sixth.
        EXPECT_EQ(std::count(s->text.begin(), s->text.end(), '\n'), 5) << c.date;
    }
}

TEST(build_bookmark_scaffold, range_bounds_inclusive_and_unparsable_bounds_ignored) {
    GameTree t;
    t.write("game/common/defines.lua",
            "NDefines = {\n\tNGame = {\n\t\tSTART_DATE = \"1400.5.10\",\n\t\tEND_DATE = \"1500.1.2\",\n\t},\n}\n");
    // These bounds do not read as dates, so neither limits anything: 1.1.1 and 99999.1.1 are both
    // in range. The values are also set by dotted assignments here, not in a nested table as
    // above.
    GameTree odd;
    odd.write("game/common/defines.lua", "NDefines.NGame.START_DATE = \"soon\"\nNDefines.NGame.END_DATE = \"x.y.z\"\n");
    const struct {
        // The rows only refer to the trees, so both must be declared before the table.
        const GameTree& tree;
        std::string date;
        bool out_of_range;
    } cases[] = {
        {t, "1400.5.10", false}, {t, "1400.5.9", true},  {t, "1500.1.2", false},
        {t, "1500.1.3", true},   {t, "1450.1.1", false}, {odd, "1.1.1", false},
        {odd, "99999.1.1", false},
    };
    for (const auto& c : cases) {
        Result<BookmarkScaffold> s = scaffold(c.tree, c.date);
        ASSERT_TRUE(s.ok()) << c.date;
        EXPECT_EQ(s->out_of_range, c.out_of_range) << c.date;
    }
    // Bounds that limit nothing are still reported as they were written.
    Result<BookmarkScaffold> s = scaffold(odd, "1500.1.1");
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s->range_start, "soon");
    EXPECT_EQ(s->range_end, "x.y.z");
}

TEST(build_bookmark_scaffold, taken_files_and_keys_move_to_the_next_free_stem) {
    // A stem is free only when its file, its name key and its desc key are all unused. A file name
    // that differs in case or has a further ending does not take it, and a key with an empty text
    // does. In the last row the file takes "test" and a desc key takes "test_2", which leaves
    // "test_3".
    const struct {
        const char* behaviour;
        std::vector<std::string> base_files;
        std::vector<std::string> mod_files;
        gamefiles::LocMap loc;
        std::string stem;
    } cases[] = {
        {"nothing taken", {"zz_rktoolkit_test.TXT", "zz_rktoolkit_test.txt.bak"}, {}, {}, "test"},
        {"base file taken", {"zz_rktoolkit_test.txt"}, {}, {}, "test_2"},
        {"mod file taken", {}, {"zz_rktoolkit_test.txt"}, {}, "test_2"},
        {"name key taken", {}, {}, {{"BM_RKTK_TEST_NAME", ""}}, "test_2"},
        {"desc key taken", {}, {}, {{"BM_RKTK_TEST_DESC", "x"}}, "test_2"},
        {"file, then key taken",
         {"zz_rktoolkit_test.txt"}, {}, {{"BM_RKTK_TEST_2_DESC", "x"}}, "test_3"},
    };
    for (const auto& c : cases) {
        GameTree t;
        for (const std::string& f : c.base_files) t.write("game/common/bookmarks/" + f, "");
        for (const std::string& f : c.mod_files) t.write("mod/common/bookmarks/" + f, "");
        // The mod is opened for every row, so that its files are looked at beside those of the
        // base game.
        Result<BookmarkScaffold> s = scaffold(t, "1500.1.1", {}, c.loc, true);
        ASSERT_TRUE(s.ok()) << c.behaviour;
        // The keys carry the stem in upper case, number included: "test_2" gives
        // BM_RKTK_TEST_2_NAME. The text must name the same key as the record, or the bookmark
        // would point at a key nobody writes.
        const std::string upper = core::to_ascii_upper(c.stem);
        EXPECT_EQ(s->file, "common/bookmarks/zz_rktoolkit_" + c.stem + ".txt") << c.behaviour;
        EXPECT_EQ(s->name_key, "BM_RKTK_" + upper + "_NAME") << c.behaviour;
        EXPECT_EQ(s->desc_key, "BM_RKTK_" + upper + "_DESC") << c.behaviour;
        EXPECT_NE(s->text.find("\tname = \"BM_RKTK_" + upper + "_NAME\"\n"), std::string::npos) << c.behaviour;
    }
}

TEST(build_bookmark_scaffold, a_name_too_long_for_a_file_name_is_refused) {
    GameTree t;
    // "zz_rktoolkit_{slug}.txt": 17 bytes around the slug.
    Result<BookmarkScaffold> fits =
        build_bookmark_scaffold(t.open(false), {}, std::string(238, 'b'), "1444.11.11", std::nullopt, {}, false);
    // 238 + 17 is 255 bytes, exactly the limit; one more letter makes 256.
    ASSERT_TRUE(fits.ok()) << fits.error();
    Result<BookmarkScaffold> refused =
        build_bookmark_scaffold(t.open(false), {}, std::string(239, 'b'), "1444.11.11", std::nullopt, {}, false);
    ASSERT_FALSE(refused.ok());
    // The message shortens the name to its first 60 characters: the 13 of "zz_rktoolkit_" and 47
    // of the slug.
    EXPECT_EQ(refused.error(), "Invalid bookmark file name \"zz_rktoolkit_" + std::string(47, 'b') +
                                   "...\": a name that becomes a file name cannot be longer than 255 bytes");
}

TEST(build_bookmark_scaffold, refused_dates_and_tags_in_that_order) {
    GameTree t;
    // The date is checked before the tags, so "bad" with "S W" reports only the date. Among the
    // tags the first bad one is named, even after a good one. The last row is three bytes long but
    // only two characters, so a check of the byte length alone would let it through. The rows with
    // a brace or a newline hold text that would break the script's structure if it were written
    // out.
    const struct {
        std::string date;
        std::vector<std::string> countries;
        std::string error;
    } cases[] = {
        {"1444.11", {}, "Invalid date: 1444.11"},
        {"", {}, "Invalid date: "},
        {"1444.11.11 }", {}, "Invalid date: 1444.11.11 }"},
        {"bad", {"S W"}, "Invalid date: bad"},
        {"1500.1.1", {"SWE", "SW"}, "Invalid country tag: SW"},
        {"1500.1.1", {"SWED"}, "Invalid country tag: SWED"},
        {"1500.1.1", {""}, "Invalid country tag: "},
        {"1500.1.1", {"S}E"}, "Invalid country tag: S}E"},
        {"1500.1.1", {"SW\n"}, "Invalid country tag: SW\n"},
        {"1500.1.1", {"\xC3\x85" "B"}, "Invalid country tag: \xC3\x85" "B"},
    };
    for (const auto& c : cases) {
        Result<BookmarkScaffold> s = scaffold(t, c.date, c.countries);
        ASSERT_FALSE(s.ok()) << c.error;
        EXPECT_EQ(s.error(), c.error);
    }
}

}  // namespace
}  // namespace rk::gamedata
