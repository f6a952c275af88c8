// Tests of the bookmark reader: which blocks and fields count, the view date
// with and without a given text, and the listed records and their order.
#include "gamedata/src/bookmarks.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gamefiles/tests/temp_tree.hpp"

namespace rk::gamedata {
namespace {

using gamefiles::GameDate;
using gamefiles::test::GameTree;

// Feeds small bookmark scripts to temporary game trees and checks the two ways they are read:
// resolve_view_date, which settles on a single date, and load_bookmarks, which gives the sorted
// records. BookmarkTree writes its files into the base game, and tests of the mod layer add theirs
// before opening the tree. bookmarks_of does the building and loading for cases that need only the
// base game. The name and the text are views, so what they point to must outlive the file entry,
// as string literals do.
struct BookmarkFile {
    std::string_view name;
    std::string_view text;
};
using BookmarkFiles = std::vector<BookmarkFile>;

// A base game whose common/bookmarks holds the given files.
struct BookmarkTree : GameTree {
    explicit BookmarkTree(const BookmarkFiles& files) {
        for (const BookmarkFile& f : files) write("game/common/bookmarks/" + std::string(f.name), f.text);
    }
};

struct ViewDateCase {
    const char* behaviour;
    BookmarkFiles files;
    GameDate expected;
};

TEST(resolve_view_date, without_a_date_the_bookmark_rules_decide) {
    // A default bookmark beats an earlier one that is not, so 1444.11.11 wins over 1399.1.1, and
    // among several defaults the earliest wins. A bookmark whose date does not parse drops out
    // altogether, default or not. Only the first entry of a field counts: "default = no default =
    // yes" is not a default, and a block as the first date hides the good date after it. The key
    // "bookmark" and the value "yes" must match in case, while the file extension need not. With
    // no usable date at all the answer is 1444.11.11.
    const ViewDateCase cases[] = {
        {"earliest default wins over earlier non-default",
         {{"a.txt", "bookmark = { date = 1500.1.1 default = yes }\n"
                    "bookmark = { date = 1444.11.11 default = yes }\n"
                    "bookmark = { date = 1399.1.1 }\n"}},
         {1444, 11, 11}},
        {"no default: earliest",
         {{"a.txt", "bookmark = { date = 1600.1.1 }"}, {"b.txt", "bookmark = { date = 1453.5.29 }"}},
         {1453, 5, 29}},
        {"no bookmark file", {}, {1444, 11, 11}},
        {"only unparsable dates", {{"a.txt", "bookmark = { date = 1500.1 default = yes } bookmark = { date = x }"}},
         {1444, 11, 11}},
        {"default with unparsable date ignored for both",
         {{"a.txt", "bookmark = { date = 1300.1 default = yes } bookmark = { date = 1500.1.1 }"}},
         {1500, 1, 1}},
        {"default Yes is not a default",
         {{"a.txt", "bookmark = { date = 1400.1.1 } bookmark = { date = 1500.1.1 default = Yes }"}},
         {1400, 1, 1}},
        {"default block is not a default, a later yes not consulted",
         {{"a.txt", "bookmark = { date = 1200.1.1 }\n"
                    "bookmark = { date = 1300.1.1 default = { yes } default = yes }\n"
                    "bookmark = { date = 1350.1.1 default = no default = yes }\n"}},
         {1200, 1, 1}},
        {"first date entry decides",
         {{"a.txt", "bookmark = { date = { 1100.1.1 } date = 1100.1.1 } bookmark = { date = 1500.1.1 }"}},
         {1500, 1, 1}},
        {"only exact bookmark blocks",
         {{"a.txt", "Bookmark = { date = 1100.1.1 } bookmark = 1100.1.1 other = { date = 1100.1.1 }\n"
                    "bookmark = { date = 1500.1.1 }"}},
         {1500, 1, 1}},
        {"upper-case extension read, others not",
         {{"A.TXT", "bookmark = { date = 1460.1.1 }"}, {"b.txt.bak", "bookmark = { date = 1100.1.1 }"},
          {"c.yml", "bookmark = { date = 1100.1.1 }"}},
         {1460, 1, 1}},
        {"blanks inside a bookmark date", {{"a.txt", "bookmark = { date = \" 1450. 2.3\" }"}}, {1450, 2, 3}},
    };
    for (const auto& c : cases) {
        BookmarkTree t(c.files);
        // The nullopt is what calls for the bookmark rules; any text, even an empty one, would be
        // parsed instead.
        Result<GameDate> date = resolve_view_date(t.open(false), std::nullopt);
        ASSERT_TRUE(date.ok()) << c.behaviour;
        EXPECT_EQ(*date, c.expected) << c.behaviour;
    }
}

TEST(resolve_view_date, mod_file_shadows_and_unreadable_files_are_skipped) {
    BookmarkTree t(BookmarkFiles{{"a.txt", "bookmark = { date = 1300.1.1 }"}, {"b.txt", "bookmark = { date = 1600.1.1 }"}});
    t.write("mod/common/bookmarks/a.txt", "bookmark = { date = 1700.1.1 }");
    // An unreadable mod file still hides the base file of its name. If the base b.txt were read
    // after all, its 1600.1.1 would be the earliest date and win over the expected 1700.1.1. The
    // mod's a.txt likewise removes 1300.1.1.
    t.unreadable("mod/common/bookmarks/b.txt");
    Result<GameDate> date = resolve_view_date(t.open(true), std::nullopt);
    ASSERT_TRUE(date.ok());
    EXPECT_EQ(*date, (GameDate{1700, 1, 1}));
}

TEST(resolve_view_date, a_given_text_is_parsed_or_refused_never_replaced) {
    // The default bookmark is bait: a refused text that fell back to the bookmark rules would give
    // 1600.1.1 instead of an error.
    BookmarkTree t(BookmarkFiles{{"a.txt", "bookmark = { date = 1600.1.1 default = yes }"}});
    const struct {
        std::string text;
        std::optional<GameDate> expected;
    } cases[] = {
        {"1500.2.3", GameDate{1500, 2, 3}},
        {" 1444.11.11", GameDate{1444, 11, 11}},
        {"1444.11", std::nullopt},
        {"", std::nullopt},
        {"1444.11.11.1", std::nullopt},
    };
    for (const auto& c : cases) {
        Result<GameDate> date = resolve_view_date(t.open(false), c.text);
        if (c.expected) {
            ASSERT_TRUE(date.ok()) << c.text;
            EXPECT_EQ(*date, *c.expected);
        } else {
            ASSERT_FALSE(date.ok()) << c.text;
            EXPECT_EQ(date.error(), "Invalid date: " + c.text);
        }
    }
}

std::vector<BookmarkInfo> bookmarks_of(const BookmarkFiles& files, const gamefiles::LocMap& loc = {}) {
    BookmarkTree t(files);
    return load_bookmarks(t.open(false), loc);
}

TEST(load_bookmarks, record_of_every_field_as_json) {
    const gamefiles::LocMap loc = {{"BM_NAME", "The Name"}, {"BM_EMPTY", ""}};
    const auto bookmarks = bookmarks_of({{"Mine.TXT",
                                          "bookmark = {\n"
                                          "  name = BM_NAME\n  desc = some_desc_key\n  date = 1444.011.+11\n"
                                          "  center = +151\n  default = yes\n  country = SWE\n  speed = 3\n"
                                          "  country = { DAN }\n  { keyless block }\n  loose_word\n"
                                          "  nested = { a = b }\n  country = SWE\n  effect = \"x y\"\n"
                                          "  name = ignored\n  country = nor\n"
                                          "}\n"}},
                                        loc);
    ASSERT_EQ(bookmarks.size(), 1u);
    // The first name wins, so "ignored" is dropped. Countries keep their order, repeats and case,
    // but the one written as a block is skipped. "+151" is read as a number, while the date stays
    // as written. The desc key has no localisation, so its text is made from the key itself.
    // Extras take only the other keyed plain values: the nested block, the keyless block and the
    // loose word appear nowhere.
    EXPECT_EQ(Json(bookmarks[0]).dump(),
              R"({"file":"common/bookmarks/Mine.TXT","nameKey":"BM_NAME","name":"The Name",)"
              R"("descKey":"some_desc_key","desc":"Some Desc Key","date":"1444.011.+11","isDefault":true,)"
              R"("center":151,"countries":["SWE","SWE","nor"],)"
              R"("extras":[{"key":"speed","value":"3"},{"key":"effect","value":"x y"}]})");
}

TEST(load_bookmarks, absent_fields_give_empty_texts_and_null) {
    const gamefiles::LocMap loc = {{"BM_EMPTY", ""}};
    const auto bookmarks = bookmarks_of({{"a.txt",
                                          "bookmark = { }\n"
                                          "bookmark = { name = BM_EMPTY center = word date = 1500.1.1 }\n"
                                          "bookmark = { name = { x } center = { 1 } center = 5 date = 1600.1.1 }\n"
                                          "bookmark = { center = \" 5\" date = 1700.1.1 }\n"}},
                                        loc);
    // Even the empty block gives a record. Since the list is sorted by date and a missing date
    // goes last, the indexes below do not follow the text: the second block is at 0 and the empty
    // one at 3.
    ASSERT_EQ(bookmarks.size(), 4u);
    // BM_EMPTY has a localisation entry with an empty text, and that empty text is used; only a
    // key without an entry is turned into words.
    EXPECT_EQ(Json(bookmarks[0]).dump(),
              R"({"file":"common/bookmarks/a.txt","nameKey":"BM_EMPTY","name":"","descKey":"","desc":"",)"
              R"("date":"1500.1.1","isDefault":false,"center":null,"countries":[],"extras":[]})");
    EXPECT_EQ(bookmarks[1].name_key, "");
    EXPECT_EQ(bookmarks[1].name, "");
    // The first center entry is a block, so the later "center = 5" is not consulted.
    EXPECT_EQ(bookmarks[1].center, std::nullopt);
    // A quoted number with a blank before it is not read as a number, unlike a date, where blanks
    // are allowed.
    EXPECT_EQ(bookmarks[2].center, std::nullopt);
    EXPECT_EQ(bookmarks[3].date, "");
}

std::vector<std::string> listed_names(const std::vector<BookmarkInfo>& bookmarks) {
    std::vector<std::string> names;
    for (const BookmarkInfo& b : bookmarks) names.push_back(b.name_key + "@" + b.date);
    return names;
}

TEST(load_bookmarks, sorted_by_parsed_date_then_name_bytes_stably) {
    // Text order would put 1444.12.1 before 1444.2.1; number order does the reverse. A date that
    // does not parse and an absent one rank alike, after all the good ones, and are then sorted by
    // name. In byte order "AB" comes before "Ab", since upper-case letters have the lower values.
    const struct {
        const char* behaviour;
        std::string_view text;
        std::vector<std::string> expected;
    } cases[] = {
        {"same date by name, unparsable last",
         "bookmark = { name = B date = 1444.11.11 } bookmark = { name = Z date = 1444.11 }\n"
         "bookmark = { name = A date = 1444.11.11 }",
         {"A@1444.11.11", "B@1444.11.11", "Z@1444.11"}},
        {"date before name",
         "bookmark = { name = A date = 1600.1.1 } bookmark = { name = B date = 1453.5.29 }",
         {"B@1453.5.29", "A@1600.1.1"}},
        {"dates compare as numbers, not text",
         "bookmark = { name = A date = 1444.12.1 } bookmark = { name = B date = 1444.2.1 }",
         {"B@1444.2.1", "A@1444.12.1"}},
        {"unparsable ones by name bytes, a prefix first",
         "bookmark = { name = Ab } bookmark = { name = AB } bookmark = { name = C } bookmark = { name = A date = x }",
         {"A@x", "AB@", "Ab@", "C@"}},
    };
    for (const auto& c : cases) {
        const auto bookmarks = bookmarks_of({{"a.txt", c.text}});
        EXPECT_EQ(listed_names(bookmarks), c.expected) << c.behaviour;
    }
    // Equal in date and name: reading order.
    const auto equal = bookmarks_of(
        {{"a.txt", "bookmark = { name = A date = 1.1.1 speed = 1 } bookmark = { name = A date = 1.1.1 speed = 2 }"}});
    ASSERT_EQ(equal.size(), 2u);
    // The two records differ only in speed, so the extras show that the one read first stayed
    // first.
    EXPECT_EQ(equal[0].extras, (std::vector<KeyValueRow>{{"speed", "1"}}));
}

TEST(load_bookmarks, sorted_by_localised_name_not_key) {
    // The names sort opposite to their keys, so sorting by key would give KEY_A first and fail.
    const gamefiles::LocMap loc = {{"KEY_A", "Zeta"}, {"KEY_B", "Alpha"}};
    const auto bookmarks =
        bookmarks_of({{"a.txt", "bookmark = { name = KEY_A date = 1.1.1 } bookmark = { name = KEY_B date = 1.1.1 }"}},
                     loc);
    EXPECT_EQ(listed_names(bookmarks), (std::vector<std::string>{"KEY_B@1.1.1", "KEY_A@1.1.1"}));
}

TEST(load_bookmarks, files_in_listing_order_with_their_listed_names) {
    // All records share one name and have no date, so the sort leaves them in reading order and
    // the result shows the order of the files. The base files are written b first, to show that
    // the listing does not follow the order of creation.
    BookmarkTree t(BookmarkFiles{{"b.txt", "bookmark = { name = N desc = B }"}, {"a.txt", "bookmark = { name = N desc = A }"}});
    t.write("mod/common/bookmarks/b.txt", "bookmark = { name = N desc = ModB }");
    t.write("mod/common/bookmarks/c.Txt", "bookmark = { name = N desc = C }");
    std::vector<std::string> files;
    for (const BookmarkInfo& b : load_bookmarks(t.open(true), {})) files.push_back(b.file + ":" + b.desc_key);
    EXPECT_EQ(files, (std::vector<std::string>{"common/bookmarks/a.txt:A", "common/bookmarks/b.txt:ModB",
                                               "common/bookmarks/c.Txt:C"}));
}

// The date bar's bookmarks read their names from only the keys they name:
// every record must be the one the whole localisation gives.
TEST(load_bookmarks, names_read_by_key_equal_those_of_the_whole_localisation) {
    GameTree t;
    t.write("game/common/bookmarks/a.txt",
            "bookmark = { name = BM_ONE desc = BM_ONE_DESC date = 1444.11.11 default = yes }\n"
            "bookmark = { name = BM_TWO desc = BM_MISSING_DESC date = 1500.1.1 }\n"
            "bookmark = { name = \"\" date = 1600.1.1 }\n");
    t.write("game/localisation/bookmarks_l_english.yml",
            "l_english:\n BM_ONE:0 \"Rise\"\n BM_ONE_DESC:0 \"Base text\"\n BM_TWO:0 \"Fall\"\n");
    // The mod touches each way a text can change: a new key, a base key given another text, and a
    // key overridden from the replace folder.
    t.write("mod/common/bookmarks/b.txt", "bookmark = { name = BM_MOD date = 1450.1.1 }\n");
    t.write("mod/localisation/mod_l_english.yml", "l_english:\n BM_TWO:0 \"\xC3\x84ra\"\n BM_MOD:0 \"Mod's\"\n");
    t.write("mod/localisation/replace/zz_l_english.yml", "l_english:\n BM_ONE_DESC:0 \"Replaced\"\n");
    for (bool with_mod : {false, true}) {
        const gamefiles::GameContext context = t.open(with_mod);
        // This overload finds the texts by itself, while the next line is handed the whole
        // localisation; the dumps must agree with the mod and without it.
        const std::vector<BookmarkInfo> keyed = load_bookmarks(context);
        const std::vector<BookmarkInfo> whole = load_bookmarks(context, gamefiles::load_localisation(context));
        EXPECT_EQ(Json(keyed).dump(), Json(whole).dump()) << "with mod " << with_mod;
        // Three base bookmarks, and a fourth from the mod. It has to be an ASSERT, as the checks
        // below index the list.
        ASSERT_EQ(keyed.size(), with_mod ? 4u : 3u);
        if (with_mod) {
            // The mod's bookmark of 1450.1.1 sorts between 1444.11.11 and 1500.1.1, which moves
            // BM_TWO to index 2.
            EXPECT_EQ(keyed[1].name, "Mod's");
            EXPECT_EQ(keyed[2].name, "\xC3\x84ra");
            EXPECT_EQ(keyed[0].desc, "Replaced");
            // No layer defines this key, so its text is the key with blanks for the underscores.
            EXPECT_EQ(keyed[2].desc, "BM MISSING DESC");
        }
    }
}

}  // namespace
}  // namespace rk::gamedata
