// Tests of the country list: the tag declarations it is built from, the
// colour map and its cache, the order and the JSON of an entry.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gamedata/src/country_colors.hpp"
#include "gamedata/src/country_list.hpp"
#include "gamedata/src/country_tags.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::gamedata {
namespace {

using gamefiles::Rgb;
using gamefiles::test::GameTree;

TEST(collect_country_tag_entries, keyed_scalars_of_every_tag_file_in_listing_order) {
    GameTree t;
    t.write("game/common/country_tags/00_countries.txt",
            "SWE = \"countries/Sweden.txt\"\nDAN = countries/Denmark.txt\nflag = yes\n"
            "BLK = { countries/x.txt }\nloose\n");
    t.write("game/common/country_tags/01_more.TXT", "SWE = countries/Other.txt\n");
    t.write("game/common/country_tags/02_notes.md", "NOT = countries/Not.txt\n");
    const std::vector<CountryTagEntry> entries = collect_country_tag_entries(t.open(false));
    std::vector<std::string> rows;
    // Joins the three fields into one string, so a single comparison covers file name, tag, value
    // and order.
    for (const CountryTagEntry& e : entries) rows.push_back(e.tag_file_name + ":" + e.tag + "=" + e.file);
    EXPECT_EQ(rows, (std::vector<std::string>{"00_countries.txt:SWE=countries/Sweden.txt",
                                              "00_countries.txt:DAN=countries/Denmark.txt", "00_countries.txt:flag=yes",
                                              "01_more.TXT:SWE=countries/Other.txt"}));
}

// A first entry that cannot be read ends the search, even when a good one follows. The key is
// matched by case, so Color does not count.
TEST(load_country_colors, first_color_entry_of_each_country_file_decides) {
    struct Case {
        const char* file;
        std::optional<Rgb> color;
    };
    // Next to a fraction, numbers are scaled by 255 and rounded: 0.5 gives 127.5 and then 128,
    // 0.25 gives 63.75 and then 64, and 1 gives 255. Whole numbers are taken as bytes and held to
    // the range 0 to 255, so 300 becomes 255 and -5 becomes 0.
    const std::vector<Case> cases = {
        {"color = { 0.5 0.25 1 }", Rgb{128, 64, 255}},
        {"color = { 1 0.5 0 }", Rgb{255, 128, 0}},
        {"color = { 300 -5 12 }", Rgb{255, 0, 12}},
        {"color = { 10 20 }\ncolor = { 1 2 3 }", std::nullopt},
        {"color = 5\ncolor = { 1 2 3 }", std::nullopt},
        {"color = { a b c }", std::nullopt},
        {"Color = { 1 2 3 }", std::nullopt},
        {"graphical_culture = x\ncolor = { 7 8 9 }", Rgb{7, 8, 9}},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        // A new tree for each case, so that no country file of an earlier case is left to be read.
        GameTree t;
        t.write("game/common/country_tags/00.txt", "SWE = countries/Sweden.txt\n");
        t.write("game/common/countries/Sweden.txt", c.file);
        const CountryColorMap colors = load_country_colors(t.open(false));
        // A tag without a readable colour is absent from the map, not present with a default.
        const CountryColorMap expected =
            c.color ? CountryColorMap{{"SWE", *c.color}} : CountryColorMap{};
        EXPECT_EQ(colors, expected) << c.file;
    }
}

TEST(load_country_colors, a_later_entry_of_a_tag_replaces_its_colour_only_when_it_has_one) {
    GameTree t;
    t.write("game/common/country_tags/00.txt",
            "SWE = countries/bad.txt\nSWE = countries/good.txt\nSWE = countries/missing.txt\n"
            "DAN = countries/good.txt\nDAN = countries/other.txt\n");
    t.write("game/common/countries/bad.txt", "color = { 10 20 }\n");
    t.write("game/common/countries/good.txt", "color = { 1 2 3 }\n");
    t.write("game/common/countries/other.txt", "color = { 4 5 6 }\n");
    EXPECT_EQ(load_country_colors(t.open(false)), (CountryColorMap{{"SWE", Rgb{1, 2, 3}}, {"DAN", Rgb{4, 5, 6}}}));
}

// The tag table comes from the base game both times. Without the mod NEW points to a file that
// does not exist and gets no entry; with it, the mod's Sweden.txt replaces the base file of the
// same path.
TEST(load_country_colors, mod_files_shadow_and_add_country_files) {
    GameTree t;
    t.write("game/common/country_tags/00.txt", "SWE = countries/Sweden.txt\nNEW = countries/New.txt\n");
    t.write("game/common/countries/Sweden.txt", "color = { 1 1 1 }\n");
    t.write("mod/common/countries/Sweden.txt", "color = { 2 2 2 }\n");
    t.write("mod/common/countries/New.txt", "color = { 3 3 3 }\n");
    EXPECT_EQ(load_country_colors(t.open(false)), (CountryColorMap{{"SWE", Rgb{1, 1, 1}}}));
    EXPECT_EQ(load_country_colors(t.open(true)), (CountryColorMap{{"SWE", Rgb{2, 2, 2}}, {"NEW", Rgb{3, 3, 3}}}));
}

TEST(load_country_colors, a_file_value_leaving_the_game_folders_reads_nothing) {
    GameTree t;
    // A country file outside common/ that a ".." or absolute value would reach.
    t.write("game/outside.txt", "color = { 9 9 9 }\n");
    // Seen from common/, both ../outside.txt and countries/../../outside.txt lead to
    // game/outside.txt, as do the backslash and the absolute form. That file exists and has a
    // readable colour, so an empty map means the values were refused and not merely that nothing
    // was there.
    t.write("game/common/country_tags/00.txt",
            "UP1 = ../outside.txt\nUP2 = \"countries/../../outside.txt\"\nUP3 = \"..\\\\outside.txt\"\n"
            "ABS = \"" + t.path("game/outside.txt") + "\"\n");
    EXPECT_TRUE(load_country_colors(t.open(false)).empty());
}

// The colour map is cached, but the tag entries are read again on each call. The list can
// therefore show new tags with old colours until the caches are cleared.
TEST(cached_country_tags, keeps_the_first_map_until_all_caches_are_cleared) {
    GameTree t;
    t.write("game/common/country_tags/00.txt", "SWE = countries/Sweden.txt\n");
    t.write("game/common/countries/Sweden.txt", "color = { 1 2 3 }\n");
    // The same context serves all three calls, so the results differ only through the changed
    // files and the cache.
    const gamefiles::GameContext context = t.open(false);
    const gamefiles::LocMap loc;
    EXPECT_EQ(load_country_list(context, loc), (std::vector<CountryListEntry>{{"SWE", "SWE", Rgb{1, 2, 3}}}));

    // Changes both the tag table and the colours, to show which of the two the next call notices.
    t.write("game/common/country_tags/00.txt", "SWE = countries/Sweden.txt\nDAN = countries/Denmark.txt\n");
    t.write("game/common/countries/Denmark.txt", "color = { 4 5 6 }\n");
    t.write("game/common/countries/Sweden.txt", "color = { 7 8 9 }\n");
    // DAN is listed because the table was read again, but it has no colour because the cached map
    // was built without it. SWE still has {1, 2, 3}, although its file now says { 7 8 9 }.
    EXPECT_EQ(load_country_list(context, loc), (std::vector<CountryListEntry>{{"DAN", "DAN", std::nullopt},
                                                                              {"SWE", "SWE", Rgb{1, 2, 3}}}));

    // After this the map is built again from the files, so both colours must be the new ones.
    gamefiles::clear_all_caches();
    EXPECT_EQ(load_country_list(context, loc), (std::vector<CountryListEntry>{{"DAN", "DAN", Rgb{4, 5, 6}},
                                                                              {"SWE", "SWE", Rgb{7, 8, 9}}}));
}

// An empty name sorts first. T1 and T3 are equal when case is ignored and keep their file order.
// The last name begins with the byte C3, which is greater than any ASCII letter, so it follows
// zulu.
TEST(load_country_list, sorts_by_name_ignoring_case_and_keeps_file_order_of_equal_names) {
    GameTree t;
    t.write("game/common/country_tags/00.txt",
            "T1 = a.txt\nT2 = a.txt\nT3 = a.txt\nT4 = a.txt\nT5 = a.txt\nmy_tag = a.txt\nT6 = a.txt\n");
    t.write("game/common/country_tags/01.txt", "T1 = b.txt\n");
    // The empty entry of T6 counts as its name. The tag my_tag has no entry, so its name is made
    // from the tag as My Tag.
    const gamefiles::LocMap loc = {{"T1", "alpha"}, {"T2", "Beta"}, {"T3", "Alpha"}, {"T4", "\xC3\x89tat"},
                                   {"T5", "zulu"},  {"T6", ""}};
    const std::vector<CountryListEntry> list = load_country_list(t.open(false), loc);
    std::vector<std::string> rows;
    for (const CountryListEntry& e : list) rows.push_back(e.tag + ":" + e.name);
    EXPECT_EQ(rows, (std::vector<std::string>{"T6:", "T1:alpha", "T3:Alpha", "T2:Beta", "my_tag:My Tag",
                                              "T5:zulu", "T4:\xC3\x89tat"}));
}

// The tag is listed once, yet its colour is {2, 2, 2} from the second file, because the colour
// comes from the map, where the later declaration wins. A value such as yes still makes flag a
// listed country, only without a colour.
TEST(load_country_list, a_repeated_tag_is_listed_once_with_the_map_colour) {
    GameTree t;
    t.write("game/common/country_tags/00.txt", "SWE = countries/a.txt\nflag = yes\n");
    t.write("game/common/country_tags/01.txt", "SWE = countries/b.txt\n");
    t.write("game/common/countries/a.txt", "color = { 1 1 1 }\n");
    t.write("game/common/countries/b.txt", "color = { 2 2 2 }\n");
    const std::vector<CountryListEntry> list = load_country_list(t.open(false), {});
    EXPECT_EQ(list, (std::vector<CountryListEntry>{
                        {"flag", "Flag", std::nullopt}, {"SWE", "SWE", Rgb{2, 2, 2}}}));
}

// Opened with the mod too, so neither layer has a tag file.
TEST(load_country_list, no_tag_folder_gives_an_empty_list) {
    GameTree t;
    EXPECT_TRUE(load_country_list(t.open(true), {}).empty());
}

// Compares the written text and not the parsed JSON, since only the text shows the order of the
// keys. Without a colour the key stays and holds null.
TEST(CountryListEntry, json_writes_every_key_in_order) {
    EXPECT_EQ(Json(CountryListEntry{"SWE", "Sweden", Rgb{1, 2, 3}}).dump(),
              R"({"tag":"SWE","name":"Sweden","color":[1,2,3]})");
    EXPECT_EQ(Json(CountryListEntry{"SWE", "Sweden", std::nullopt}).dump(),
              R"({"tag":"SWE","name":"Sweden","color":null})");
}

}  // namespace
}  // namespace rk::gamedata
