// Tests of the religion details: which block is the religion, its colour,
// icon, modifiers, heretics, date and features, the raw remainder and block
// text, and the counts of countries and provinces at the start.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/src/religion_details.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::gamedata {
namespace {

using gamefiles::LocMap;
using Strings = std::vector<std::string>;
using Color = std::array<std::int64_t, 3>;

using Files = gamefiles::test::TreeFiles;

struct ReligionWorld : gamefiles::test::InstallTree {
    using InstallTree::InstallTree;
    // Returns the Result unopened, for tests that expect a failure. The default empty LocMap
    // leaves names to the fallback made from the key.
    Result<ReligionDetails> load(const char* key, const LocMap& loc = {}) const {
        return load_religion_details(open(false), loc, key);
    }
    // Goes through load and hands back the details themselves, for tests in which the religion has
    // to be found. The default key matches the faith block that the helpers and tables below
    // write.
    ReligionDetails details(const char* key = "faith", const LocMap& loc = {}) const {
        return gamefiles::test::loaded(load(key, loc));
    }
};

// The caller writes the group as well as the religion. Use this form when the block must not
// already hold an icon, since religion_block puts icon = 1 ahead of its body and a second icon in
// the body would come after it.
ReligionWorld religions(const std::string& text) { return ReligionWorld(Files{{"common/religions/00_religions.txt", text}}); }

// The religion faith in group grp, an icon making it one, then the text.
ReligionWorld religion_block(const std::string& body) { return religions("grp = {\n\tfaith = {\n\t\ticon = 1\n" + body + "\n\t}\n}\n"); }

// A block counts as a religion through an icon or a colour block. Here the first faith has
// neither, and the second has a color that is a plain value, so both are refused.
TEST(load_religion_details, a_block_that_is_no_religion_is_not_found) {
    const Result<ReligionDetails> d =
        religions("grp = { faith = { allowed_conversion = { a } } }\nother = { faith = { color = 5 } }\n").load("faith");
    // Stops the test here on an unexpected success, because the next line reads the error of a
    // failed result.
    ASSERT_FALSE(d.ok());
    EXPECT_EQ(d.error(), "Religion not found: faith");
    // An install without religion files gives the same message as one whose files lack the
    // religion.
    EXPECT_EQ(ReligionWorld().load("faith").error(), "Religion not found: faith");
}

struct SearchCase {
    const char* behaviour;
    Files files;
    // The raw key of the group that supplied the religion, not its display name.
    const char* group;
    // The path is relative to the install root and keeps the file name's own case, as 01_b.TXT
    // shows.
    const char* source_file;
};

class ReligionSearchTable : public ::testing::TestWithParam<SearchCase> {};

// Each row is identified by where the religion came from. The candidates carry different icons or
// sit in different groups, so a wrong choice shows up in the group key or the source file.
TEST_P(ReligionSearchTable, the_first_group_holding_a_qualifying_block_wins) {
    const SearchCase& c = GetParam();
    const ReligionDetails d = ReligionWorld(c.files).details();
    EXPECT_EQ(d.group_key, c.group) << c.behaviour;
    EXPECT_EQ(d.source_file, c.source_file) << c.behaviour;
}

// The duplicate row fixes a subtle rule: group a holds an empty faith and then one with an icon,
// but its first entry decides, so a is skipped and b wins. The last row also shows that an
// upper-case .TXT extension is accepted.
INSTANTIATE_TEST_SUITE_P(
    load_religion_details, ReligionSearchTable,
    ::testing::Values(
        SearchCase{"a settings block of that key in an earlier group is passed over",
                   {{"common/religions/00.txt", "a = { faith = { flag = yes } }\nb = { faith = { icon = 3 } }\n"}}, "b",
                   "common/religions/00.txt"},
        SearchCase{"a colour block qualifies without an icon",
                   {{"common/religions/00.txt", "a = { faith = { color = { 1 2 3 } } }\n"}}, "a",
                   "common/religions/00.txt"},
        SearchCase{"only a group's first entry of the key is looked at",
                   {{"common/religions/00.txt", "a = { faith = { } faith = { icon = 1 } }\nb = { faith = { icon = 2 } }\n"}},
                   "b", "common/religions/00.txt"},
        SearchCase{"the first file in name order wins",
                   {{"common/religions/00_a.txt", "a = { faith = { icon = 1 } }\n"},
                    {"common/religions/01_b.TXT", "b = { faith = { icon = 2 } }\n"}},
                   "a", "common/religions/00_a.txt"},
        SearchCase{"a later file is read when the earlier one lacks the religion",
                   {{"common/religions/00_a.txt", "a = { other = { icon = 1 } }\n"},
                    {"common/religions/01_b.TXT", "b = { faith = { icon = 2 } }\n"}},
                   "b", "common/religions/01_b.TXT"}));

// Both paths are covered at once: faith has an entry in the map, while christian_group has none
// and is turned into "Christian Group".
TEST(load_religion_details, names_come_from_localisation_else_the_humanised_key) {
    const ReligionDetails d =
        religions("christian_group = { faith = { icon = 1 } }\n").details("faith", LocMap{{"faith", "The Faith"}});
    EXPECT_EQ(d.key, "faith");
    EXPECT_EQ(d.localized_name, "The Faith");
    EXPECT_EQ(d.group_name, "Christian Group");
}

struct ColorCase {
    const char* color;
    std::optional<Color> expected;
};

class ReligionColorTable : public ::testing::TestWithParam<ColorCase> {};

// The icon added by religion_block keeps the block a religion even in rows whose colour is missing
// or unusable, so those rows test the colour alone.
TEST_P(ReligionColorTable, whole_numbers_stand_as_written_else_the_colour_triple_rule) {
    const ColorCase& c = GetParam();
    EXPECT_EQ(religion_block(c.color).details().color, c.expected) << c.color;
}

// Three whole numbers are taken unclamped, so 300 and -5 survive, and a fraction among them is
// skipped: 10 0.5 20 30 gives 10, 20, 30. Without them fractions are scaled to 255: 0.5 * 255 =
// 127.5, which rounds to 128. Two numbers or a plain value give no colour.
INSTANTIATE_TEST_SUITE_P(load_religion_details, ReligionColorTable,
                         ::testing::Values(ColorCase{"color = { 200 100 50 }", Color{200, 100, 50}},
                                           ColorCase{"color = { 0.5 0.5 0.5 }", Color{128, 128, 128}},
                                           ColorCase{"color = { 300 -5 12 }", Color{300, -5, 12}},
                                           ColorCase{"color = { 10 0.5 20 30 }", Color{10, 20, 30}},
                                           ColorCase{"color = { 1 2 }", std::nullopt},
                                           ColorCase{"color = 5", std::nullopt},
                                           ColorCase{"", std::nullopt}));

struct IconCase {
    const char* icon;
    std::optional<std::int64_t> expected;
};

class ReligionIconTable : public ::testing::TestWithParam<IconCase> {};

TEST_P(ReligionIconTable, the_icon_is_a_whole_number) {
    const IconCase& c = GetParam();
    // The colour block makes faith qualify on its own, so a row with an unreadable icon still
    // loads and can report nullopt.
    const ReligionDetails d = religions("grp = { faith = { color = { 1 2 3 } " + std::string(c.icon) + " } }").details();
    EXPECT_EQ(d.icon, c.expected) << c.icon;
}

// A leading plus sign is accepted. In the last row the first icon is a block, and the readable
// icon = 8 after it is not used as a fallback.
INSTANTIATE_TEST_SUITE_P(load_religion_details, ReligionIconTable,
                         ::testing::Values(IconCase{"icon = 7", 7}, IconCase{"icon = +7", 7},
                                           IconCase{"icon = seven", std::nullopt},
                                           IconCase{"icon = { 7 } icon = 8", std::nullopt}));

// Each key is looked up once, and an unusable first entry is not replaced by a later one: province
// = x hides the province block after it, so its modifiers are empty. Modifier rows leave out the
// nested block, and heretics keep bare words but drop the keyed GAMMA.
TEST(load_religion_details, modifiers_heretics_and_date_read_the_first_entry_of_their_key) {
    const ReligionDetails d = religion_block(
                                  "country = { modifier_a = 2 modifier_b = -1 bare { nested = 1 } }\n"
                                  "province = x\nprovince = { late = 1 }\n"
                                  "heretic = { ALPHA BETA keyed = GAMMA }\ndate = 01600.1.1\n")
                                  .details();
    EXPECT_EQ(d.country_modifiers, (std::vector<KeyValueRow>{{"modifier_a", "2"}, {"modifier_b", "-1"}}));
    EXPECT_EQ(d.province_modifiers, std::vector<KeyValueRow>{});
    EXPECT_EQ(d.heretics, (Strings{"ALPHA", "BETA"}));
    // The date is kept as text, so the leading zero survives and no date parsing can be assumed by
    // users of this field.
    EXPECT_EQ(d.enable_date, "01600.1.1");

    const ReligionDetails plain = religion_block("date = 1600.1.1").details();
    EXPECT_EQ(plain.enable_date, "1600.1.1");
    EXPECT_EQ(religion_block("").details().enable_date, std::nullopt);
}

// The input names uses_piety before hre_religion and the result reverses them, so the order does
// not come from the file. A listed key set to no, or to a block as doom is, gives no feature.
TEST(load_religion_details, features_are_the_listed_keys_set_to_yes_in_table_order) {
    const ReligionDetails d =
        religion_block("uses_piety = yes\nfervor = no\nhre_religion = yes\ndoom = { yes }\nnot_listed = yes").details();
    EXPECT_EQ(d.features, (Strings{"hre_religion", "uses_piety"}));
    // fervor and doom are absent here although they gave no feature: a listed key is held back
    // from the remainder whatever its value. not_listed = yes lands here because its key is not in
    // the table.
    EXPECT_EQ(d.raw_remainder, (std::vector<RawEntry>{{"not_listed", "scalar", "yes"}}));
}

// Keys with a field of their own are left out, including the icon that religion_block adds, and so
// is bare, which has no key. uses_karma = no is left out as a listed feature key.
TEST(load_religion_details, raw_remainder_keeps_the_unmodelled_keyed_entries_in_order) {
    const ReligionDetails d = religion_block(
                                  "color = { 1 2 3 }\nsome_block = { ... }\ncountry = { a = 1 }\nbare\n"
                                  "some_flag = yes\nprovince = { }\nheretic = { X }\ndate = 1500.1.1\n"
                                  "uses_karma = no")
                                  .details();
    // The value of a block entry is not a copy of its source: the three ASCII dots written above
    // come back as the single character U+2026, here in its UTF-8 bytes.
    EXPECT_EQ(d.raw_remainder, (std::vector<RawEntry>{{"some_block", "block", "{ \xE2\x80\xA6 }"},
                                                      {"some_flag", "scalar", "yes"}}));
}

struct BlockTextCase {
    const char* behaviour;
    const char* text;
    const char* block_text;
};

class ReligionBlockTextTable : public ::testing::TestWithParam<BlockTextCase> {};

// The block is found twice, once by parsing and once by a search of the text, and the two can
// disagree. With a quoted key the religion still loads, but its block text is empty.
TEST_P(ReligionBlockTextTable, the_block_is_cut_from_the_file_as_written) {
    const BlockTextCase& c = GetParam();
    EXPECT_EQ(religions(c.text).details().raw_block_text, c.block_text) << c.behaviour;
}

// In the Windows-1252 row the comment hides both closing braces on its line, so the block stays
// open and its text runs to the end of the file, newline included.
INSTANTIATE_TEST_SUITE_P(
    load_religion_details, ReligionBlockTextTable,
    ::testing::Values(BlockTextCase{"from the key to the closing brace, comments kept",
                                    "grp = {\n\tfaith = { # note\n\t\ticon = 1\n\t}\n}\n",
                                    "faith = { # note\n\t\ticon = 1\n\t}"},
                      BlockTextCase{"a Windows-1252 byte is decoded", "grp = { faith = { icon = 1 # caf\xE9 } }\n",
                                    "faith = { icon = 1 # caf\xC3\xA9 } }\n"},
                      BlockTextCase{"a quoted key is not found by the text search",
                                    "grp = {\n\t\"faith\" = { icon = 1 }\n}\n", ""}));

// A country counts once, by its first religion statement outside dated blocks. EEE repeats the
// statement and still adds one, BBB names another religion first, CCC has it under a date, DDD
// gives a block, and FFF is not a .txt file. That leaves aaa and EEE.
TEST(load_religion_details, countries_count_their_first_undated_religion_statement) {
    ReligionWorld w(Files{
        {"common/religions/00.txt", "grp = { faith = { icon = 1 } }\n"},
        {"history/countries/aaa - Plain.txt", "religion = faith\n"},
        {"history/countries/BBB - Other first.txt", "religion = other\nreligion = faith\n"},
        {"history/countries/CCC - Dated.txt", "1500.1.1 = { religion = faith }\n"},
        {"history/countries/DDD - Block.txt", "religion = { faith }\n"},
        {"history/countries/EEE - Twice.TXT", "religion = faith\nreligion = faith\n"},
        {"history/countries/FFF - Notes.md", "religion = faith\n"},
    });
    const ReligionDetails d = w.details();
    EXPECT_EQ(d.country_count, 2u);
    // In listing order, by name bytes: capitals before lower case.
    EXPECT_EQ(d.sample_tags, (Strings{"EEE", "AAA"}));
}

// The sample lists stop at eight entries while the counts go on, so a sample's size must not be
// used as the count.
TEST(load_religion_details, counts_go_on_after_eight_samples) {
    Files files{{"common/religions/00.txt", "grp = { faith = { icon = 1 } }\n"}};
    // Ten countries, t10 to t19, and ten provinces, written downwards from 990 to 981, so the
    // ascending samples below cannot come from the order of creation.
    for (int i = 10; i < 20; ++i) {
        files["history/countries/t" + std::to_string(i) + " - Land.txt"] = "religion = faith\n";
        files["history/provinces/" + std::to_string(1000 - i) + ".txt"] = "religion = faith\n";
    }
    // A province of another religion must add nothing to either the count or the samples.
    files["history/provinces/3.txt"] = "religion = other\n";
    const ReligionDetails d = ReligionWorld(files).details();
    EXPECT_EQ(d.country_count, 10u);
    EXPECT_EQ(d.sample_tags, (Strings{"T10", "T11", "T12", "T13", "T14", "T15", "T16", "T17"}));
    EXPECT_EQ(d.province_count, 10u);
    // The eight lowest of 981 to 990, so 989 and 990 are counted without being listed.
    EXPECT_EQ(d.sample_provinces, (std::vector<std::uint32_t>{981, 982, 983, 984, 985, 986, 987, 988}));
}

}  // namespace
}  // namespace rk::gamedata
