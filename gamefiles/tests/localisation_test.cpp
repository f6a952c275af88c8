// Tests of localisation: the entry-line rules, the file order and override
// rules of loading, humanize_key and the lookups, and the localisation cache.
#include "gamefiles/src/localisation.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "gamefiles/src/loc_cache.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "temp_tree.hpp"

namespace rk::gamefiles {
namespace {

namespace fs = std::filesystem;

// Checks localisation reading from single entry lines, through text added to a map, up to whole
// folder trees loaded through a game context, and then the lookups, the shared cache and the keyed
// load. The tables pair an input with the expected text, with nullopt for no entry. Tree tests
// write files below game/ and mod/ of a temporary folder and open it with or without the mod. The
// testdata suite instead reads fixed folders below RK_SOURCE_DIR, or below the working directory
// when that variable is unset. Cached maps outlive a single call, so the cache test has to clear
// them before changed files show up.
fs::path testdata_root() {
    const char* source = std::getenv("RK_SOURCE_DIR");
    return (source ? fs::path(source) : fs::current_path()) / "testdata";
}

// A temporary folder holding an installation and a mod, removed afterwards.
using TempTree = test::GameTree;

// A key of nullopt means the line must be rejected; value is then not compared, because the test
// returns first.
struct EntryCase {
    const char* name;
    std::string line;
    std::optional<std::string> key;
    std::string value;
};

class LocEntryTable : public ::testing::TestWithParam<EntryCase> {};

TEST_P(LocEntryTable, entry_line_rules) {
    const EntryCase& c = GetParam();
    std::optional<LocEntry> entry = parse_loc_entry(c.line);
    // A mismatch has to end the test here, since the lines below dereference both optionals. Past
    // this point an empty entry means that c.key is empty too.
    ASSERT_EQ(entry.has_value(), c.key.has_value()) << c.name;
    if (!entry) return;
    EXPECT_EQ(entry->key, *c.key) << c.name;
    EXPECT_EQ(entry->value, c.value) << c.name;
}

// The key is what stands before the first colon, trimmed of Unicode white space too, so a:b:0
// "x:y" gives a and x:y. The text runs from the first quote after the colon to the last quote on
// the line. A quote inside a trailing comment therefore extends it: "Text" # a "b" c gives Text" #
// a "b. Two quotes are needed after the colon; quotes before it do not count.
INSTANTIATE_TEST_SUITE_P(
    parse_loc_entry, LocEntryTable,
    ::testing::Values(
        EntryCase{"version_zero", R"( key:0 "Text")", "key", "Text"},
        EntryCase{"no_version", R"( key: "Text")", "key", "Text"},
        EntryCase{"two_digit_version", R"( key:12 "Text")", "key", "Text"},
        EntryCase{"space_before_key_and_colon", "\t  key  :0 \"Text\"", "key", "Text"},
        EntryCase{"unicode_space_around_key", "\xC2\xA0key\xE3\x80\x80:0 \"Text\"", "key", "Text"},
        EntryCase{"inner_space_in_key", R"( my key:0 "x")", "my key", "x"},
        EntryCase{"inner_quotes_kept", R"( key:0 "He said "hi" there")", "key", R"(He said "hi" there)"},
        EntryCase{"comment_after_text", R"( key:0 "Text" # note)", "key", "Text"},
        EntryCase{"quote_in_comment_extends_text", R"( key:0 "Text" # a "b" c)", "key", R"(Text" # a "b)"},
        EntryCase{"escape_not_interpreted", R"( key:0 "a\nb")", "key", "a\\nb"},
        EntryCase{"empty_text_is_present", R"( key:0 "")", "key", ""},
        EntryCase{"first_colon_splits", R"( a:b:0 "x:y")", "a", "x:y"},
        EntryCase{"colour_codes_verbatim", " key:0 \"\xC2\xA7Yx\xC2\xA7!\"", "key", "\xC2\xA7Yx\xC2\xA7!"},
        EntryCase{"byte_order_mark", "\xEF\xBB\xBFkey:0 \"x\"", "key", "x"},
        EntryCase{"two_byte_order_marks", "\xEF\xBB\xBF\xEF\xBB\xBF key:0 \"x\"", "key", "x"},
        EntryCase{"trailing_carriage_returns", " key:0 \"x\"\r\r", "key", "x"},
        EntryCase{"one_quote_only", R"( key:0 "open)", std::nullopt, ""},
        EntryCase{"no_colon", R"( key "x")", std::nullopt, ""},
        EntryCase{"empty_key", R"(  :0 "x")", std::nullopt, ""},
        EntryCase{"language_header", "l_english:", std::nullopt, ""},
        EntryCase{"blank", "", std::nullopt, ""},
        EntryCase{"white_space_only", " \t \xE2\x80\x83", std::nullopt, ""},
        EntryCase{"comment", R"(   # key:0 "x")", std::nullopt, ""},
        EntryCase{"comment_after_unicode_space", "\xE2\x80\x83# key:0 \"x\"", std::nullopt, ""},
        EntryCase{"quote_only_before_colon", R"( "key":0 x)", std::nullopt, ""}));

// Unlike parse_loc_entry, this returns only the key and accepts a text that is never closed: key:0
// "open gives key here but no entry there. A quote after the colon is still required, so key:0 x
// gives nothing.
TEST(parse_loc_line, needs_only_an_opening_quote) {
    EXPECT_EQ(parse_loc_line(R"( key:0 "open)"), "key");
    EXPECT_EQ(parse_loc_line(R"( key:0 "Text")"), "key");
    EXPECT_EQ(parse_loc_line("l_english:"), std::nullopt);
    EXPECT_EQ(parse_loc_line(R"(# key:0 "x")"), std::nullopt);
    EXPECT_EQ(parse_loc_line(" key:0 x"), std::nullopt);
    EXPECT_EQ(parse_loc_line(R"(:0 "x")"), std::nullopt);
}

TEST(add_localisation_text, later_line_wins_and_keys_are_case_sensitive) {
    LocMap map;
    // The input mixes CRLF and LF line ends, puts a second byte order mark in the middle of the
    // text and leaves the last line without a newline. None of these may lose an entry or leave
    // stray bytes in a key or value.
    add_localisation_text("\xEF\xBB\xBFl_english:\r\n a:0 \"one\"\r\n b:0 \"B\"\n a:1 \"two\"\n"
                          "\xEF\xBB\xBF word:0 \"lower\"\n WORD:0 \"upper\"\n last:0 \"no newline\"",
                          map);
    // Six entry lines give five keys, because a occurs twice; the header line adds none.
    EXPECT_EQ(map.size(), 5u);
    EXPECT_EQ(map.at("a"), "two");
    EXPECT_EQ(map.at("b"), "B");
    EXPECT_EQ(map.at("word"), "lower");
    EXPECT_EQ(map.at("WORD"), "upper");
    EXPECT_EQ(map.at("last"), "no newline");
    EXPECT_FALSE(map.contains("l_english"));
}

TEST(load_localisation, installation_then_mod_then_replace_folder) {
    TempTree t;
    t.write("game/localisation/base_l_english.yml",
            "l_english:\n both:0 \"base\"\n three:0 \"base\"\n only_base:0 \"base\"\n");
    t.write("mod/localisation/mod_l_english.yml", "l_english:\n both:0 \"mod\"\n three:0 \"mod\"\n");
    t.write("mod/localisation/replace/zz_l_english.yml", "l_english:\n three:0 \"replace\"\n");
    // The replace file sorts before the mod's other file by path, yet wins.
    t.write("mod/localisation/zzz_l_english.yml", "l_english:\n only_mod:0 \"mod\"\n three:0 \"mod\"\n");

    // The key three is set by four files: base, mod, zzz and replace/zz. It can only come out as
    // "replace" if the replace folder is applied after all the mod's other files, not in plain
    // path order.
    LocMap with_mod = load_localisation(t.open(true));
    EXPECT_EQ(with_mod.at("both"), "mod");
    EXPECT_EQ(with_mod.at("three"), "replace");
    EXPECT_EQ(with_mod.at("only_base"), "base");
    EXPECT_EQ(with_mod.at("only_mod"), "mod");

    // The same tree opened without the mod must ignore everything below mod/, the replace folder
    // included.
    LocMap base = load_localisation(t.open(false));
    EXPECT_EQ(base.at("three"), "base");
    EXPECT_FALSE(base.contains("only_mod"));
}

TEST(load_localisation, only_english_files_any_letter_case_any_depth) {
    TempTree t;
    t.write("game/localisation/a_l_french.yml", "l_french:\n french:0 \"x\"\n");
    // Two folders down and with the whole name in capitals, so this file is found only if the
    // search is recursive and the suffix is compared without regard to letter case.
    t.write("game/localisation/sub/deeper/B_L_ENGLISH.YML", "l_english:\n upper_name:0 \"x\"\n");
    // The name contains the wanted suffix but does not end in it, so a plain substring test would
    // wrongly load this file.
    t.write("game/localisation/c_l_english.yml.bak", "l_english:\n backup:0 \"x\"\n");
    t.write("game/localisation/d_l_english.yml", "l_english:\n plain:0 \"x\"\n");
    LocMap map = load_localisation(t.open(false));
    EXPECT_FALSE(map.contains("french"));
    EXPECT_FALSE(map.contains("backup"));
    EXPECT_TRUE(map.contains("upper_name"));
    EXPECT_TRUE(map.contains("plain"));
}

TEST(load_localisation, unreadable_file_skipped_invalid_utf8_replaced) {
    TempTree t;
    // This file sorts before the good one, so the test also shows that a failed read does not stop
    // the files after it.
    t.unreadable("game/localisation/a_l_english.yml");
    // Neither E9 followed by a space nor FF is valid UTF-8. Each becomes one U+FFFD, the bytes EF
    // BF BD, and the space between them is kept rather than swallowed as part of a sequence.
    t.write("game/localisation/b_l_english.yml", "l_english:\n key:0 \"caf\xE9 \xFF\"\n");
    LocMap map = load_localisation(t.open(false));
    ASSERT_TRUE(map.contains("key"));
    EXPECT_EQ(map.at("key"), "caf\xEF\xBF\xBD \xEF\xBF\xBD");
}

TEST(load_localisation, mod_replacing_localisation_hides_base_files) {
    TempTree t;
    t.write("game/localisation/base_l_english.yml", "l_english:\n base:0 \"x\"\n");
    // The capital L differs from the folder written below, so the replacement takes effect only if
    // the path is matched without regard to letter case.
    t.write("mod/descriptor.mod", "name = \"m\"\nreplace_path = \"Localisation\"\n");
    t.write("mod/localisation/mod_l_english.yml", "l_english:\n mod:0 \"x\"\n");
    LocMap map = load_localisation(t.open(true));
    EXPECT_FALSE(map.contains("base"));
    EXPECT_TRUE(map.contains("mod"));
}

TEST(load_localisation, no_files_gives_an_empty_map) {
    TempTree t;
    // The installation exists but has no localisation folder, which must count as no files and not
    // as a failure.
    fs::create_directories(t.root / "game");
    EXPECT_TRUE(load_localisation(t.open(false)).empty());
}

// For both texts nullopt means that the key is absent, which is not the same as an empty text:
// empty_text expects "" in both maps.
struct TestdataCase {
    const char* key;
    std::optional<std::string> base;
    std::optional<std::string> with_mod;
};

class TestdataLocalisation : public ::testing::TestWithParam<TestdataCase> {};

TEST_P(TestdataLocalisation, base_and_main_mod_texts) {
    // Static, so each tree is loaded once per process and shared by the cases. If the context
    // cannot be opened the map stays empty, and the cases that expect a text fail instead of
    // dereferencing a failed result.
    static const LocMap base = [] {
        auto context = open_game_context((testdata_root() / "install").string(), std::nullopt);
        return context ? load_localisation(*context) : LocMap{};
    }();
    static const LocMap with_mod = [] {
        auto context = open_game_context((testdata_root() / "install").string(),
                                         (testdata_root() / "mods/main_mod").string());
        return context ? load_localisation(*context) : LocMap{};
    }();
    const TestdataCase& c = GetParam();
    // Turns a lookup into an optional, so that a missing key and a present but empty text compare
    // as different.
    auto text = [&](const LocMap& map) -> std::optional<std::string> {
        auto it = map.find(c.key);
        return it == map.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    EXPECT_EQ(text(base), c.base) << c.key;
    EXPECT_EQ(text(with_mod), c.with_mod) << c.key;
}

// The expected texts mirror the files below testdata/install and testdata/mods/main_mod, so a
// change there needs a matching change here. Rows whose two texts differ show the mod's effect:
// shared_key is overridden by an ordinary mod file and replaced_key by the replace folder.
INSTANTIATE_TEST_SUITE_P(
    testdata, TestdataLocalisation,
    ::testing::Values(
        TestdataCase{"PROV1", "Uppsala", "Uppsala"},
        TestdataCase{"REPUBLIC", "Republic", "Republic"},
        TestdataCase{"pretender_rebels_title", "Pretenders", "Pretenders"},
        TestdataCase{"shared_key", "base text", "mod text"},
        TestdataCase{"replaced_key", "base text", "replace text"},
        TestdataCase{"mod_only", std::nullopt, "Only in the mod"},
        TestdataCase{"quoted_text", R"(He said "hi" there)", R"(He said "hi" there)"},
        TestdataCase{"comment_quote", R"(Text" # a "quoted)", R"(Text" # a "quoted)"},
        TestdataCase{"escaped_text", "line one\\nline two", "line one\\nline two"},
        TestdataCase{"empty_text", "", ""},
        TestdataCase{"Case_Key", "upper", "upper"},
        TestdataCase{"case_key", "lower", "lower"},
        TestdataCase{"twice", "second", "second"},
        TestdataCase{"one_quote", std::nullopt, std::nullopt},
        TestdataCase{"bom_line", "mark inside the file", "mark inside the file"},
        TestdataCase{"l_english", std::nullopt, std::nullopt},
        // The CRLF file in a sub-folder with an upper-case suffix.
        TestdataCase{"crlf_key", "crlf text", "crlf text"},
        TestdataCase{"invalid_byte", "caf\xEF\xBF\xBD", "caf\xEF\xBF\xBD"},
        TestdataCase{"french_only", std::nullopt, std::nullopt}));

struct HumanizeCase {
    std::string key;
    std::string humanized;
};

class HumanizeTable : public ::testing::TestWithParam<HumanizeCase> {};

TEST_P(HumanizeTable, splits_at_underscores_and_raises_first_letters) {
    EXPECT_EQ(humanize_key(GetParam().key), GetParam().humanized);
}

// Each underscore turns into one space, so a__b keeps two and a lone underscore gives a single
// space. Only the first character of a part is raised and the others stay as they are: mIxEd_cAsE
// gives MIxEd CAsE, not Mixed Case.
INSTANTIATE_TEST_SUITE_P(
    humanize_key, HumanizeTable,
    ::testing::Values(HumanizeCase{"some_key", "Some Key"}, HumanizeCase{"ABC_def", "ABC Def"},
                      HumanizeCase{"a__b", "A  B"}, HumanizeCase{"January", "January"}, HumanizeCase{"", ""},
                      HumanizeCase{"_lead", " Lead"}, HumanizeCase{"trail_", "Trail "}, HumanizeCase{"_", " "},
                      HumanizeCase{"mIxEd_cAsE", "MIxEd CAsE"}, HumanizeCase{"1st_army", "1st Army"},
                      // Full mappings: one character may become several.
                      HumanizeCase{"\xC3\x9F_x", "SS X"},
                      HumanizeCase{"\xC3\xA9lan_vital", "\xC3\x89lan Vital"}));

// The fallback depends on whether the key is present, not on whether its text is empty. A mod can
// thus blank a text on purpose without the key name or the fallback showing up in its place.
TEST(loc_lookups, present_empty_text_wins_over_fallbacks) {
    LocMap map;
    map.emplace("empty", "");
    map.emplace("named", "Name");
    EXPECT_EQ(loc_or_humanized(map, "trade_company_west"), "Trade Company West");
    EXPECT_EQ(loc_or_humanized(map, "empty"), "");
    EXPECT_EQ(loc_or_humanized(map, "named"), "Name");
    EXPECT_EQ(loc_or(map, "missing", "fallback"), "fallback");
    EXPECT_EQ(loc_or(map, "empty", "fallback"), "");
    EXPECT_EQ(loc_or(map, "named", "fallback"), "Name");
}

TEST(cached_localisation, one_shared_map_per_path_texts_until_cleared) {
    TempTree t;
    t.write("game/localisation/a_l_english.yml", "l_english:\n key:0 \"old\"\n");
    // The mod folder stays empty, so both contexts load the same texts and the maps can differ
    // only in identity.
    fs::create_directories(t.root / "mod");
    const std::string game = (t.root / "game").string();
    const std::string mod = (t.root / "mod").string();
    const GameContext base = t.open(false);
    const GameContext with_mod = t.open(true);

    SharedLocMap first = cached_localisation(base);
    // Compares the shared pointers, not the contents: a second call must hand out the very same
    // map.
    EXPECT_EQ(cached_localisation(base), first);
    EXPECT_NE(cached_localisation(with_mod), first);
    // The trailing slash names the same folder, yet gives a separate map, because the path text is
    // the key and is not normalised.
    auto slashed = open_game_context(game + "/", std::nullopt);
    ASSERT_TRUE(slashed.ok());
    EXPECT_NE(cached_localisation(*slashed), first);

    t.write("game/localisation/a_l_english.yml", "l_english:\n key:0 \"new\"\n");
    // Rewriting the file does not invalidate the stored map; the old text is served until a clear.
    EXPECT_EQ(cached_localisation(base)->at("key"), "old");
    clear_localisation_cache();
    SharedLocMap reloaded = cached_localisation(base);
    // The old map is still held through first, so its address cannot be reused and a different
    // pointer proves a new load.
    EXPECT_NE(reloaded, first);
    EXPECT_EQ(reloaded->at("key"), "new");
    // The holder of the old map still reads it.
    EXPECT_EQ(first->at("key"), "old");

    // The clear of all caches must reach the localisation cache as well, not only its own clear
    // function.
    clear_all_caches();
    EXPECT_NE(cached_localisation(base), reloaded);
}

// The keyed load must answer every key as the whole load does: the same
// file order, replace folder, later line and decoding rules.
TEST(load_localisation_keys, each_key_as_the_whole_load_gives_it) {
    TempTree t;
    // Here dup is given twice, and sub/b_l_english.yml, which comes later in path order, gives it
    // again; so later line and later file are both tested. The line for May is a comment and must
    // not count.
    t.write("game/localisation/months_l_english.yml",
            "l_english:\n January:0 \"Januar\"\n March:0 \"Martius\"\n WORLD_YEAR:0 \"AD\"\n"
            " dup:0 \"first\"\n dup:1 \"second line\"\n bad:0 \"caf\xE9\"\n # May:0 \"comment\"\n");
    t.write("game/localisation/sub/b_l_english.yml",
            "\xEF\xBB\xBFl_english:\r\n February:0 \"F\xC3\xA9vrier\"\r\n dup:0 \"later file\"\r\n");
    t.write("game/localisation/other_l_english.yml", "l_english:\n unrelated:0 \"x\"\n");
    t.write("mod/localisation/mod_l_english.yml", "l_english:\n March:0 \"Mars (mod)\"\n bm_name:0 \"Ny b\xC3\xB6rjan\"\n");
    t.write("mod/localisation/replace/zz_l_english.yml", "l_english:\n WORLD_YEAR:0 \"anno\"\n");

    // Comparing the two loads alone would miss a mistake they share, so the texts expected with
    // the mod are also spelled out. The lower-case march must stay absent although March exists.
    const struct {
        const char* key;
        std::optional<std::string> with_mod;
    } cases[] = {
        {"January", "Januar"},
        {"February", "F\xC3\xA9vrier"},
        {"March", "Mars (mod)"},
        {"WORLD_YEAR", "anno"},
        {"dup", "later file"},
        {"bad", "caf\xEF\xBF\xBD"},
        {"bm_name", "Ny b\xC3\xB6rjan"},
        {"May", std::nullopt},
        {"march", std::nullopt},
    };
    std::vector<std::string> keys;
    for (const auto& c : cases) keys.emplace_back(c.key);
    for (bool with_mod : {false, true}) {
        const LocMap whole = load_localisation(t.open(with_mod));
        const LocMap keyed = load_localisation_keys(t.open(with_mod), keys);
        std::size_t present = 0;
        for (const auto& c : cases) {
            auto expected = whole.find(c.key);
            auto got = keyed.find(c.key);
            // Has to stop on a mismatch: after the check below, both iterators are known to be
            // valid.
            ASSERT_EQ(got != keyed.end(), expected != whole.end()) << c.key << " with mod " << with_mod;
            if (got == keyed.end()) continue;
            ++present;
            EXPECT_EQ(got->second, expected->second) << c.key << " with mod " << with_mod;
            if (with_mod) EXPECT_EQ(std::optional<std::string>(got->second), c.with_mod) << c.key;
        }
        // As many entries as keys found means that the keyed load returned nothing that was not
        // asked for.
        EXPECT_EQ(keyed.size(), present) << "with mod " << with_mod;
        EXPECT_FALSE(keyed.contains("unrelated"));
    }
    // No keys asked for means an empty map, not the whole localisation.
    EXPECT_TRUE(load_localisation_keys(t.open(true), {}).empty());
}

}  // namespace
}  // namespace rk::gamefiles
