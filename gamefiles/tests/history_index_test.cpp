// Tests of the province-history and country-history indexes: which file
// names count and with which id or tag, layering, unreadable files, the
// caching of both, and the country file found by tag.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "gamefiles/src/country_history_index.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "gamefiles/src/province_history_index.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "temp_tree.hpp"

namespace rk::gamefiles {
namespace {

namespace fs = std::filesystem;

using test::GameTree;

// One row of the id table; nullopt means that the name does not count as a province file.
struct IdCase {
    std::string name;
    std::optional<std::uint32_t> id;
};

class ProvinceFileIdTable : public ::testing::TestWithParam<IdCase> {};

// The id is the run of digits at the very start, read as a number, so 007 gives 7 and a leading
// space gives none. No separator is needed after the digits. The name must end in .txt in any
// letter case, and an id above 4294967295 gives none instead of wrapping round.
TEST_P(ProvinceFileIdTable, leading_digits_of_txt_names) {
    EXPECT_EQ(province_history_file_id(GetParam().name), GetParam().id) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    province_history_file_id, ProvinceFileIdTable,
    ::testing::Values(IdCase{"12 - Ulm.txt", 12}, IdCase{"12-Other.txt", 12}, IdCase{"5 - X.TXT", 5},
                      IdCase{"007.txt", 7}, IdCase{"4294967295 - X.txt", 4294967295u},
                      IdCase{"4294967296 - X.txt", std::nullopt}, IdCase{"99999999999999999999.txt", std::nullopt},
                      IdCase{"abc.txt", std::nullopt}, IdCase{"5 - X.csv", std::nullopt},
                      IdCase{"5 - X.txt.bak", std::nullopt}, IdCase{" 5 - X.txt", std::nullopt},
                      IdCase{".txt", std::nullopt}, IdCase{"5", std::nullopt},
                      IdCase{"5 - \xC3\x96land.Txt", 5}));

// Names are ordered as text, not by id: "12 - A.txt" comes before "5 - X.TXT" because 1 sorts
// before 5. Two files with the same id both keep a row, so an id is not a unique key in this
// index.
TEST(province_history_index, lists_every_matching_file_in_name_order) {
    GameTree t;
    t.write("game/history/provinces/12 - B.txt", "owner = BBB\n1500.1.1 = { owner = CCC }\n");
    t.write("game/history/provinces/12 - A.txt", "owner = AAA\n");
    t.write("game/history/provinces/5 - X.TXT", "owner = XXX\n");
    t.write("game/history/provinces/abc.txt", "owner = NOP\n");
    t.write("game/history/provinces/6 - Y.csv");
    // An unreadable file keeps its row and id but has no entries, so a caller must test entries
    // before using them.
    t.unreadable("game/history/provinces/7 - Locked.txt");
    // A folder whose name fits the pattern must not get a row.
    fs::create_directories(t.root / "game/history/provinces/8 - folder.txt");

    ProvinceHistoryIndex index = build_province_history_index(t.open(false));
    std::vector<std::string> names;
    for (const auto& f : index) names.push_back(f.file_name);
    EXPECT_EQ(names, (std::vector<std::string>{"12 - A.txt", "12 - B.txt", "5 - X.TXT", "7 - Locked.txt"}));
    EXPECT_EQ(index[0].province_id, 12u);
    EXPECT_EQ(index[1].province_id, 12u);
    // The lines below dereference entries, so the test has to stop here if there are none.
    ASSERT_TRUE(index[1].entries);
    // The two entries are the owner line and the dated block. The lookup gives BBB, the top-level
    // value, and not the CCC inside the block.
    ASSERT_EQ(index[1].entries->size(), 2u);
    EXPECT_EQ(find_scalar(*index[1].entries, "owner"), "BBB");
    EXPECT_EQ(index[3].province_id, 7u);
    EXPECT_FALSE(index[3].entries);
}

// Shadowing works by file name: the mod's "1 - A.txt" takes the place of the base file, while "2 -
// B.txt" still comes from the base. Once the folder is replaced, the base file without a mod
// counterpart goes too, and one row is left.
TEST(province_history_index, mod_file_shadows_and_replace_path_hides_base) {
    GameTree t;
    t.write("game/history/provinces/1 - A.txt", "owner = AAA\n");
    t.write("game/history/provinces/2 - B.txt", "owner = BBB\n");
    t.write("mod/history/provinces/1 - A.txt", "owner = MOD\n");
    {
        ProvinceHistoryIndex index = build_province_history_index(t.open(true));
        ASSERT_EQ(index.size(), 2u);
        EXPECT_EQ(find_scalar(*index[0].entries, "owner"), "MOD");
        EXPECT_EQ(find_scalar(*index[1].entries, "owner"), "BBB");
    }
    // The replace list belongs to the opened context, so the tree has to be opened again after the
    // descriptor is written.
    t.write("mod/descriptor.mod", "replace_path = \"history/provinces\"\n");
    ProvinceHistoryIndex index = build_province_history_index(t.open(true));
    ASSERT_EQ(index.size(), 1u);
    EXPECT_EQ(index[0].file_name, "1 - A.txt");
}

// One row of the tag table; nullopt means that the name yields no tag.
struct TagCase {
    std::string name;
    std::optional<std::string> tag;
};

class CountryTagTable : public ::testing::TestWithParam<TagCase> {};

// The tag is the first three bytes with a to z raised to capitals, taken only from a .txt name in
// any letter case. A letter or digit as fourth byte spoils it, as in "ABCD.txt" and "ABC1 -
// X.txt", while a space, dot, hyphen or underscore does not have to be a particular one:
// "aBc_x.TXT" gives ABC.
TEST_P(CountryTagTable, first_three_bytes_before_a_separator) {
    EXPECT_EQ(country_history_tag(GetParam().name), GetParam().tag) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    country_history_tag, CountryTagTable,
    ::testing::Values(TagCase{"ABC - Alpha.txt", "ABC"}, TagCase{"abc.txt", "ABC"}, TagCase{"A1B - X.txt", "A1B"},
                      TagCase{"aBc_x.TXT", "ABC"}, TagCase{"ABCD.txt", std::nullopt},
                      TagCase{"AB.txt", std::nullopt}, TagCase{"AB1.txt", "AB1"}, TagCase{"ABC", std::nullopt},
                      TagCase{"ABC - Alpha.csv", std::nullopt}, TagCase{"ABC1 - X.txt", std::nullopt},
                      // The fourth byte continues a character: no tag.
                      TagCase{"ab\xC3\xA9.txt", std::nullopt},
                      // Bytes other than a to z stay as they are.
                      TagCase{"\xC3\xA9" "a - X.txt", "\xC3\xA9" "A"},
                      TagCase{"ABC\xC3\xA9.txt", "ABC"}));

// Both "abc.txt" and "ABC - Alpha.txt" yield the tag ABC. Capitals sort before small letters as
// bytes, so the second wins although it was written later. "ABCD.txt" yields no tag, which leaves
// three: ABC, DEF and GHI. For DEF the path shows that the mod's file shadows the base file of the
// same name.
TEST(country_history_index, first_file_in_name_order_wins_a_tag) {
    GameTree t;
    t.write("game/history/countries/abc.txt");
    t.write("game/history/countries/ABC - Alpha.txt");
    t.write("game/history/countries/DEF - Delta.txt");
    t.write("game/history/countries/ABCD.txt");
    t.write("mod/history/countries/DEF - Delta.txt");
    t.write("mod/history/countries/GHI - New.txt");

    CountryHistoryIndex index = build_country_history_index(t.open(true));
    EXPECT_EQ(index.size(), 3u);
    EXPECT_EQ(index.at("ABC").file_name, "ABC - Alpha.txt");
    EXPECT_EQ(index.at("ABC").path, t.root / "game/history/countries/ABC - Alpha.txt");
    EXPECT_EQ(index.at("DEF").path, t.root / "mod/history/countries/DEF - Delta.txt");
    EXPECT_EQ(index.at("GHI").path, t.root / "mod/history/countries/GHI - New.txt");
}

// Comparing the returned handles tests identity: equal means the same cached object, not merely
// the same contents.
TEST(history_caches, shared_per_key_and_rebuilt_after_a_full_clear) {
    GameTree t;
    t.write("game/history/provinces/1 - A.txt", "owner = AAA\n");
    t.write("game/history/countries/AAA - A.txt");
    const GameContext base = t.open(false), with_mod = t.open(true);
    const CacheKey base_key = cache_key(base), mod_key = cache_key(with_mod);

    // These two handles are held to the end of the test. They keep the first results alive, so a
    // rebuilt index cannot take the old address and pass for the same object.
    auto provinces = cached_province_history_files(base_key, base);
    auto countries = cached_country_history_files(base_key, base);
    EXPECT_EQ(cached_province_history_files(base_key, base), provinces);
    EXPECT_EQ(cached_country_history_files(base_key, base), countries);
    // The key includes the mod path, so one installation with and without a mod has separate
    // cached results.
    EXPECT_NE(cached_province_history_files(mod_key, with_mod), provinces);
    EXPECT_NE(cached_country_history_files(mod_key, with_mod), countries);

    t.write("game/history/provinces/2 - B.txt", "owner = BBB\n");
    // The new file is on disk, yet the cached index still has one row: a change in the folder does
    // not refresh the cache by itself.
    EXPECT_EQ(cached_province_history_files(base_key, base)->size(), 1u);
    clear_all_caches();
    auto rebuilt = cached_province_history_files(base_key, base);
    EXPECT_NE(rebuilt, provinces);
    EXPECT_EQ(rebuilt->size(), 2u);
    // Clearing the caches does not touch a result that a caller still holds; it keeps its single
    // row.
    EXPECT_EQ(provinces->size(), 1u);
    // The one clear call covers the country cache as well, although no country file changed.
    EXPECT_NE(cached_country_history_files(base_key, base), countries);
}

// Raw bytes that are not UTF-8, to see they come back undecoded.
constexpr std::string_view kSwedenBytes = "capital = 1\nname = \"G\xF6ta\"\n";

// One lookup by tag; nullopt means that no file is to be found.
struct FileTagCase {
    const char* tag;
    std::optional<std::string> file_name;
};

class CountryHistoryByTag : public ::testing::TestWithParam<FileTagCase> {};

// The tag asked for matches in any letter case, but it has to be the whole tag: SW and SWED find
// nothing, even with files whose names begin that way.
TEST_P(CountryHistoryByTag, finds_the_file_of_the_tag) {
    GameTree t;
    t.write("game/history/countries/SWE - Sweden.txt", kSwedenBytes);
    t.write("game/history/countries/sw - Short.txt", "x = 1\n");
    t.write("game/history/countries/SWED.txt", "x = 1\n");

    const std::optional<CountryHistoryFile> found = find_country_history_file(t.open(false), GetParam().tag);
    ASSERT_EQ(found.has_value(), GetParam().file_name.has_value()) << GetParam().tag;
    // In the rows that expect none, the check above has already passed, and there is nothing to
    // dereference.
    if (!found) return;
    EXPECT_EQ(found->file_name, *GetParam().file_name);
    // The byte F6 must come back as it is; decoding to UTF-8 would turn it into two bytes.
    EXPECT_EQ(found->bytes, kSwedenBytes);
}

INSTANTIATE_TEST_SUITE_P(find_country_history_file, CountryHistoryByTag,
                         ::testing::Values(FileTagCase{"swe", "SWE - Sweden.txt"}, FileTagCase{"Swe", "SWE - Sweden.txt"},
                                           FileTagCase{"SWE", "SWE - Sweden.txt"}, FileTagCase{"SW", std::nullopt},
                                           FileTagCase{"SWED", std::nullopt},
                                           FileTagCase{"DAN", std::nullopt}, FileTagCase{"", std::nullopt}));

// Both layers hold the same file name, so the contents tell which one was read.
TEST(find_country_history_file, mod_file_of_the_tag_wins) {
    GameTree t;
    t.write("game/history/countries/SWE - Sweden.txt", "base\n");
    t.write("mod/history/countries/SWE - Sweden.txt", "mod\n");
    const std::optional<CountryHistoryFile> found = find_country_history_file(t.open(true), "swe");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->bytes, "mod\n");
}

TEST(find_country_history_file, unreadable_file_gives_none) {
    GameTree t;
    t.unreadable("game/history/countries/DAN - Denmark.txt");
    t.write("game/history/countries/SWE - Sweden.txt", kSwedenBytes);
    // One context serves all the lookups, so the last one asks again with the key under which the
    // index was first built.
    const GameContext context = t.open(false);
    EXPECT_FALSE(find_country_history_file(context, "DAN"));

    // The index, once built, still names the file; reading it is what fails.
    ASSERT_TRUE(find_country_history_file(context, "SWE"));
    fs::remove(t.root / "game/history/countries/SWE - Sweden.txt");
    // The path is the same as before, so an index entry made earlier still points at it and only
    // the read has a new outcome.
    t.unreadable("game/history/countries/SWE - Sweden.txt");
    EXPECT_FALSE(find_country_history_file(context, "SWE"));
}

}  // namespace
}  // namespace rk::gamefiles
