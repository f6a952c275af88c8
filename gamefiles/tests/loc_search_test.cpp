// Tests of the localisation search: what matches (key or text, letter case
// ignored by the full Unicode mapping, the query trimmed), the paging window
// and the total, the order and the file, origin and language of each hit.
#include "gamefiles/src/loc_search.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "in_context.hpp"
#include "temp_tree.hpp"

namespace rk::gamefiles {
namespace {

using test::TempTree;
using test::in_context;

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

// An installation and a mod; "ov" is defined in both, and in the mod's
// replace folder.
struct SearchTree : TempTree {
    SearchTree() {
        write("game/localisation/a_l_english.yml",
              "\xEF\xBB\xBFl_english:\n"
              " PROV1:0 \"Uppsala\"\n"
              " ov:0 \"Base text\"\n"
              " # comment:0 \"Uppsala\"\n"
              " spaced:0 \"New York City\"\n"
              " after_quote:0 \"plain\" # zebra\n"
              " one_quote:0 \"zebra\n");
        write("game/localisation/b/c_l_english.yml",
              "l_english:\r\n \xC3\x89\x43LAIR_key:0 \"G\xC3\xA2teau\"\r\n sigma:0 \"\xCE\xA3\xCE\xA3\"\r\n");
        write("game/localisation/names_l_french.yml", "l_french:\n uppsala_fr:0 \"Uppsala\"\n");
        write("mod/localisation/mod_l_English.yml", "l_english:\n ov:0 \"Mod text\"\n mod_only:0 \"Kelvin \xE2\x84\xAA\"\n");
        write("mod/localisation/replace/zz_x_l_english.yml", "l_english:\n ov:0 \"Replace text\"\n");
    }
    LocSearchPage search(std::string_view query, std::uint64_t offset = 0, std::uint64_t limit = 100,
                         bool with_mod = true) const {
        auto page = in_context(path("game"), with_mod ? std::optional<std::string>(path("mod")) : std::nullopt, search_localisation, query, offset, limit);
        EXPECT_TRUE(page.ok()) << page.error();
        return page ? *page : LocSearchPage{};
    }
};

std::vector<std::string> keys(const LocSearchPage& page) {
    std::vector<std::string> out;
    for (const LocHit& hit : page.hits) out.push_back(hit.key);
    return out;
}

TEST(search_localisation, what_matches) {
    SearchTree t;
    struct Case {
        const char* query;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"uppsala", {"PROV1"}},            // text, any letter case; comments and French files never read
        {"  UPPSALA\t", {"PROV1"}},        // the query is trimmed
        {"prov", {"PROV1"}},               // key
        {"OV", {"PROV1", "ov", "ov", "ov"}},  // keys, in file and line order
        {"mod text", {"ov"}},
        {"york city", {"spaced"}},         // inner spaces must match as written
        {"yorkcity", {}},
        {"new  york", {}},
        {"ov:0", {}},                      // key and text are matched apart
        {"zebra", {}},                     // after the last quote, or a line with one quote
        {"\xC3\xA9\x63lair", {"\xC3\x89\x43LAIR_key"}},  // Unicode lower case of the key
        {"G\xC3\x82TEAU", {"\xC3\x89\x43LAIR_key"}},       // ... and of the query
        {"\xCF\x83\xCF\x83", {"sigma"}},
        {"kelvin k", {"mod_only"}},        // the Kelvin sign lower-cases to a one-byte "k"
        {"replace", {"ov"}},
    };
    for (const Case& c : cases) {
        LocSearchPage page = t.search(c.query);
        EXPECT_EQ(keys(page), c.keys) << c.query;
        EXPECT_EQ(page.total, c.keys.size()) << c.query;
    }
}

TEST(search_localisation, blank_query_counts_every_entry_line) {
    SearchTree t;
    // Six entry lines in the installation, two in the mod, one in its
    // replace folder; "ov" counts once per file.
    EXPECT_EQ(t.search("").total, 9u);
    EXPECT_EQ(t.search(" \t\xE3\x80\x80").total, 9u);
    EXPECT_EQ(t.search("", 0, 100, false).total, 6u);
}

TEST(search_localisation, paging_window_and_total) {
    SearchTree t;
    const std::vector<std::string> all = keys(t.search(""));
    ASSERT_EQ(all, (std::vector<std::string>{"PROV1", "ov", "spaced", "after_quote", "\xC3\x89\x43LAIR_key", "sigma",
                                             "ov", "mod_only", "ov"}));
    struct Case {
        std::uint64_t offset, limit;
        std::size_t first, count;
    };
    const Case cases[] = {
        {0, 3, 0, 3},   {3, 3, 3, 3},       {7, 100, 7, 2},     {8, 1, 8, 1}, {9, 5, 0, 0},
        {100, 5, 0, 0}, {0, 0, 0, 0},       {1, kMax, 1, 8},    {kMax, kMax, 0, 0},
        {3, 2, 3, 2},   // the window crosses into the next file
    };
    for (const Case& c : cases) {
        LocSearchPage page = t.search("", c.offset, c.limit);
        EXPECT_EQ(page.total, 9u) << c.offset << "+" << c.limit;
        EXPECT_EQ(page.offset, c.offset);
        EXPECT_EQ(page.limit, c.limit);
        EXPECT_EQ(keys(page), std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(c.first),
                                                       all.begin() + static_cast<std::ptrdiff_t>(c.first + c.count)))
            << c.offset << "+" << c.limit;
    }
    LocSearchPage ov = t.search("ov", 1, 2);
    EXPECT_EQ(ov.total, 4u);
    ASSERT_EQ(keys(ov), (std::vector<std::string>{"ov", "ov"}));
    EXPECT_EQ(ov.hits[0].value, "Base text");
    EXPECT_EQ(ov.hits[1].value, "Mod text");
}

TEST(search_localisation, hit_fields_file_origin_language) {
    SearchTree t;
    LocSearchPage page = t.search("ov");
    EXPECT_EQ(Json(page).dump(),
              R"({"hits":[)"
              R"({"key":"PROV1","value":"Uppsala","file":"localisation/a_l_english.yml","origin":"base","language":"english"},)"
              R"({"key":"ov","value":"Base text","file":"localisation/a_l_english.yml","origin":"base","language":"english"},)"
              R"({"key":"ov","value":"Mod text","file":"localisation/mod_l_English.yml","origin":"mod","language":"English"},)"
              R"({"key":"ov","value":"Replace text","file":"localisation/replace/zz_x_l_english.yml","origin":"mod","language":"english"}],)"
              R"("total":4,"offset":0,"limit":100})");
    LocSearchPage base = t.search("", 0, 100, false);
    for (const LocHit& hit : base.hits) {
        EXPECT_EQ(hit.origin, FileOrigin::Base) << hit.key;
        EXPECT_TRUE(hit.file.starts_with("localisation/")) << hit.file;
    }
    EXPECT_EQ(base.hits[4].file, "localisation/b/c_l_english.yml");

    // An installation path written with a trailing separator.
    auto slashed = in_context(t.path("game") + "/", std::nullopt, search_localisation, "prov", 0, 1);
    ASSERT_TRUE(slashed.ok());
    EXPECT_EQ(slashed->hits.at(0).file, "localisation/a_l_english.yml");
}

TEST(loc_file_language, between_the_first_marker_and_a_final_yml) {
    const std::pair<const char*, const char*> cases[] = {
        {"zz_x_l_english.yml", "english"}, {"a_l_English.yml", "English"}, {"A_L_ENGLISH.YML", "english"},
        {"x_l_.yml", ""},                  {"plain.yml", "english"},      {"a_l_b_l_c.yml", "b_l_c"},
        {"a_l_english.yaml", "english"},   {"_l_x.yml", "x"},
    };
    for (const auto& [name, language] : cases) EXPECT_EQ(loc_file_language(name), language) << name;
}

TEST(search_localisation, unreadable_files_skipped_and_context_errors) {
    SearchTree t;
    t.unreadable("game/localisation/0_l_english.yml");
    EXPECT_EQ(t.search("").total, 9u);
    auto missing = in_context(t.path("nope"), std::nullopt, search_localisation, "", 0, 1);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), "Base game not found: " + t.path("nope"));
    auto no_mod = in_context(t.path("game"), t.path("nomod"), search_localisation, "", 0, 1);
    ASSERT_FALSE(no_mod.ok());
    EXPECT_EQ(no_mod.error(), "Mod project not found: " + t.path("nomod"));
}

TEST(search_localisation, length_changing_lower_case_is_matched_entry_by_entry) {
    TempTree t;
    // U+0130 lower-cases to two characters (three bytes for two).
    t.write("game/localisation/tr_l_english.yml",
            "l_english:\n \xC4\xB0stanbul:0 \"City\"\n other:0 \"\xC4\xB0ZM\xC4\xB0R izmir\"\n last:0 \"iz\"\n");
    auto page = in_context(t.path("game"), std::nullopt, search_localisation, "i\xCC\x87zm", 0, 10);
    ASSERT_TRUE(page.ok());
    EXPECT_EQ(keys(*page), (std::vector<std::string>{"other"}));
    page = in_context(t.path("game"), std::nullopt, search_localisation, "iz", 0, 10);
    ASSERT_TRUE(page.ok());
    EXPECT_EQ(keys(*page), (std::vector<std::string>{"other", "last"}));
    page = in_context(t.path("game"), std::nullopt, search_localisation, "\xC4\xB0stan", 0, 10);
    ASSERT_TRUE(page.ok());
    EXPECT_EQ(keys(*page), (std::vector<std::string>{"\xC4\xB0stanbul"}));
}

}  // namespace
}  // namespace rk::gamefiles
