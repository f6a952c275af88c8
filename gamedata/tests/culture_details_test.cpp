// Tests of the culture details: which culture block is found, the name lists
// and their flags, the fields of the group, the raw remainder and block
// text, and the counts of countries and provinces at the start.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/src/culture_details.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::gamedata {
namespace {

using gamefiles::LocMap;
using Strings = std::vector<std::string>;

using Files = gamefiles::test::TreeFiles;

// Adds the loader to the temporary install tree. The constructor takes paths relative to the
// install root, as in common/cultures/00.txt, while unreadable takes a path that starts with
// game/. Files must be in place before load or details is called, because each call opens the tree
// again.
struct CultureWorld : gamefiles::test::InstallTree {
    using InstallTree::InstallTree;
    // Hands over the Result unopened, so that an error case can read the message. The open(false)
    // call reads the install alone, without a mod.
    Result<CultureDetails> load(const char* key, const LocMap& loc = {}) const {
        return load_culture_details(open(false), loc, key);
    }
    // Unwraps the Result for tests that expect success. The default key matches the culture that
    // culture_block writes and that the literal texts below use, so a new text with another key
    // has to pass it.
    CultureDetails details(const char* key = "culture_x", const LocMap& loc = {}) const {
        return gamefiles::test::loaded(load(key, loc));
    }
};

// One culture file holding the text.
CultureWorld cultures(const std::string& text) { return CultureWorld(Files{{"common/cultures/00_cultures.txt", text}}); }

// The culture culture_x in group grp, its block holding the text.
CultureWorld culture_block(const std::string& body) { return cultures("grp = {\n\tculture_x = {\n" + body + "\n\t}\n}\n"); }

// The error is compared as a whole string, key included, so a change of wording in the loader must
// be repeated in these rows.
struct ErrorCase {
    const char* behaviour;
    Files files;
    const char* key;
    const char* error;
};

// Only binds the row type to a suite name. Each of these empty classes needs its own name, since
// the instantiation finds its tests by it.
class CultureErrorTable : public ::testing::TestWithParam<ErrorCase> {};

// Success has to end the test at the assertion, because error() is meaningful only on a failed
// Result.
TEST_P(CultureErrorTable, answers_the_error_with_the_key) {
    const ErrorCase& c = GetParam();
    const Result<CultureDetails> d = CultureWorld(c.files).load(c.key);
    ASSERT_FALSE(d.ok()) << c.behaviour;
    EXPECT_EQ(d.error(), c.error) << c.behaviour;
}

// The first two rows fix the order of the checks: a group setting key is refused before the
// search, so even an empty tree answers "Not a culture" and not "Culture not found". In the other
// rows the search runs and finds no block of exactly this key inside a group of a .txt file.
INSTANTIATE_TEST_SUITE_P(
    load_culture_details, CultureErrorTable,
    ::testing::Values(
        ErrorCase{"a group setting key is refused without any culture file", {}, "male_names",
                  "Not a culture: male_names"},
        ErrorCase{"a group setting key is refused even where a group holds it as a block",
                  {{"common/cultures/00.txt", "grp = { graphical_culture = { a } }\n"}}, "graphical_culture",
                  "Not a culture: graphical_culture"},
        ErrorCase{"no culture files", {}, "culture_x", "Culture not found: culture_x"},
        ErrorCase{"only as a scalar", {{"common/cultures/00.txt", "grp = { culture_x = 1 }\n"}}, "culture_x",
                  "Culture not found: culture_x"},
        ErrorCase{"keys compare case-sensitively", {{"common/cultures/00.txt", "grp = { Culture_X = { } }\n"}},
                  "culture_x", "Culture not found: culture_x"},
        ErrorCase{"a top-level block is a group, not a culture",
                  {{"common/cultures/00.txt", "culture_x = { primary = SWE }\n"}}, "culture_x",
                  "Culture not found: culture_x"},
        ErrorCase{"a file that is not .txt is not read", {{"common/cultures/00.md", "grp = { culture_x = { } }\n"}},
                  "culture_x", "Culture not found: culture_x"}));

// The source file is expected as a path relative to the install root, with the letter case of the
// name on disk, as 01_b.TXT shows.
struct SearchCase {
    const char* behaviour;
    Files files;
    const char* group;
    const char* source_file;
};

class CultureSearchTable : public ::testing::TestWithParam<SearchCase> {};

// Group and file are checked together, since two files may each hold a candidate and the pair
// shows which one was taken.
TEST_P(CultureSearchTable, the_first_group_holding_the_culture_as_a_block_wins) {
    const SearchCase& c = GetParam();
    const CultureDetails d = CultureWorld(c.files).details();
    EXPECT_EQ(d.group_key, c.group) << c.behaviour;
    EXPECT_EQ(d.source_file, c.source_file) << c.behaviour;
}

// In the second row group a holds culture_x = 1 and then culture_x = { }. The lookup stops at the
// scalar, so a is passed over as a whole and b answers, although a does hold a block of that key.
// The rows with two files show that the extension matches in either letter case and that a later
// file is reached only when the earlier one gives no match.
INSTANTIATE_TEST_SUITE_P(
    load_culture_details, CultureSearchTable,
    ::testing::Values(
        SearchCase{"a scalar in an earlier group of the same file is passed over",
                   {{"common/cultures/00.txt", "a = { culture_x = 1 }\nb = { culture_x = { } }\n"}}, "b",
                   "common/cultures/00.txt"},
        SearchCase{"only a group's first entry of the key is looked at",
                   {{"common/cultures/00.txt", "a = { culture_x = 1 culture_x = { } }\nb = { culture_x = { } }\n"}},
                   "b", "common/cultures/00.txt"},
        SearchCase{"an empty group is no candidate",
                   {{"common/cultures/00.txt", "a = { }\nb = { culture_x = { } }\n"}}, "b", "common/cultures/00.txt"},
        SearchCase{"the first file in name order wins",
                   {{"common/cultures/00_a.txt", "a = { culture_x = { } }\n"},
                    {"common/cultures/01_b.TXT", "b = { culture_x = { } }\n"}},
                   "a", "common/cultures/00_a.txt"},
        SearchCase{"a later file is read when the earlier one lacks the culture",
                   {{"common/cultures/00_a.txt", "a = { other = { } }\n"},
                    {"common/cultures/01_b.TXT", "b = { culture_x = { } }\n"}},
                   "b", "common/cultures/01_b.TXT"}));

// The unreadable file is named 00_a so that it sorts before 01_b and is met first. If a failed
// read ended the search, the culture in the second file would be lost.
TEST(load_culture_details, an_unreadable_culture_file_is_skipped) {
    CultureWorld w(Files{{"common/cultures/01_b.txt", "b = { culture_x = { } }\n"}});
    w.unreadable("game/common/cultures/00_a.txt");
    EXPECT_EQ(w.details().group_key, "b");
}

// Names and flag are separate expectations because they come from different readings of the same
// block and can disagree, as the last row of the table shows.
struct NameListCase {
    const char* behaviour;
    const char* body;
    Strings names;
    bool present;
};

class CultureNameListTable : public ::testing::TestWithParam<NameListCase> {};

TEST_P(CultureNameListTable, the_list_comes_from_the_text_and_the_flag_from_the_parsed_block) {
    const NameListCase& c = GetParam();
    const CultureDetails d = culture_block(c.body).details();
    EXPECT_EQ(d.male_names, c.names) << c.behaviour;
    EXPECT_EQ(d.male_names_present, c.present) << c.behaviour;
}

// In the fourth row the quotes keep Jean Paul as one name, the comment removes Sven up to the line
// end, and Olof = Karl yields both sides as names. In the last row the parsed block's first
// male_names entry is the scalar x, so the flag is false, while the text search goes on to the
// block and still returns Sven.
INSTANTIATE_TEST_SUITE_P(
    load_culture_details, CultureNameListTable,
    ::testing::Values(NameListCase{"an empty block", "male_names = { }", {}, true},
                      NameListCase{"no such key", "female_names = { Anna }", {}, false},
                      NameListCase{"a scalar", "male_names = x", {}, false},
                      NameListCase{"quotes, a comment and an equals sign",
                                   "male_names = {\n\"Jean Paul\" Erik # Sven\nOlof = Karl\n}",
                                   {"Jean Paul", "Erik", "Olof", "Karl"}, true},
                      NameListCase{"a scalar first: the flag is false, the text still finds the later block",
                                   "male_names = x male_names = { Sven }", {"Sven"}, false}));

// Every list holds a different name, so a field filled from the wrong block or the wrong level
// shows up at once.
TEST(load_culture_details, each_list_and_flag_reads_its_own_block) {
    const CultureDetails d = cultures(
                                 "grp = {\n"
                                 "\tmale_names = { GM }\n\tfemale_names = x\n\tdynasty_names = { GD }\n"
                                 "\tculture_x = {\n\t\tmale_names = { M }\n\t\tfemale_names = { F }\n\t}\n"
                                 "}\n")
                                 .details();
    EXPECT_EQ(d.male_names, Strings{"M"});
    EXPECT_EQ(d.female_names, Strings{"F"});
    // The culture has no dynasty_names of its own, and the group's GD must not be inherited into
    // its list.
    EXPECT_EQ(d.dynasty_names, Strings{});
    EXPECT_TRUE(d.male_names_present);
    EXPECT_TRUE(d.female_names_present);
    EXPECT_FALSE(d.dynasty_names_present);
    EXPECT_EQ(d.group_male_names, Strings{"GM"});
    // The group's own entry is the scalar x. The block with F lies deeper, inside culture_x, and
    // must not be taken for the group's list.
    EXPECT_EQ(d.group_female_names, Strings{});
    EXPECT_EQ(d.group_dynasty_names, Strings{"GD"});
    EXPECT_TRUE(d.group_male_names_present);
    EXPECT_FALSE(d.group_female_names_present);
    EXPECT_TRUE(d.group_dynasty_names_present);
}

// The first string holds the bytes as they stand in the file, the second the UTF-8 text expected
// after decoding.
struct EncodingCase {
    const char* behaviour;
    const char* name_bytes;
    const char* name;
};

class CultureEncodingTable : public ::testing::TestWithParam<EncodingCase> {};

// The name is looked for in the list and in the block text, because both must come from the
// decoded text and not from the raw bytes.
TEST_P(CultureEncodingTable, names_and_block_text_are_decoded_as_the_file_is_encoded) {
    const EncodingCase& c = GetParam();
    const CultureDetails d = culture_block(std::string("male_names = { ") + c.name_bytes + " }").details();
    EXPECT_EQ(d.male_names, Strings{c.name}) << c.behaviour;
    EXPECT_NE(d.raw_block_text.find(c.name), std::string::npos) << c.behaviour;
}

// The bytes C3 AD are already valid UTF-8 and stay as they are. A lone E9 is not valid UTF-8, so
// the file is read as Windows-1252 and the byte becomes C3 A9.
INSTANTIATE_TEST_SUITE_P(load_culture_details, CultureEncodingTable,
                         ::testing::Values(EncodingCase{"a UTF-8 file", "Chryin\xC3\xADus", "Chryin\xC3\xADus"},
                                           EncodingCase{"a Windows-1252 file", "Andr\xE9", "Andr\xC3\xA9"}));

// The map holds a text for the culture but none for the group, so one load shows both paths:
// culture_x takes its localised text, while north_group falls back to its key with the underscore
// turned into a blank and each word capitalised.
TEST(load_culture_details, names_come_from_localisation_else_the_humanised_key) {
    const CultureDetails d =
        cultures("north_group = { culture_x = { } }\n").details("culture_x", LocMap{{"culture_x", "Culture X"}});
    EXPECT_EQ(d.key, "culture_x");
    EXPECT_EQ(d.localized_name, "Culture X");
    EXPECT_EQ(d.group_name, "North Group");
}

// An expected nullopt covers two situations alike: the key is absent, or its first entry is a
// block.
struct ScalarFieldCase {
    const char* behaviour;
    const char* text;
    std::optional<std::string> primary;
    std::optional<std::string> graphical_culture;
    std::optional<std::string> second_graphical_culture;
};

class CultureScalarFieldTable : public ::testing::TestWithParam<ScalarFieldCase> {};

TEST_P(CultureScalarFieldTable, a_field_is_the_first_entry_of_its_key_when_a_scalar) {
    const ScalarFieldCase& c = GetParam();
    const CultureDetails d = cultures(c.text).details();
    EXPECT_EQ(d.primary, c.primary) << c.behaviour;
    EXPECT_EQ(d.group_graphical_culture, c.graphical_culture) << c.behaviour;
    EXPECT_EQ(d.group_second_graphical_culture, c.second_graphical_culture) << c.behaviour;
}

// In the second row primary = { } comes before primary = SWE. The first entry decides, so the
// answer is null and the later scalar is not tried. In the third row the setting stands inside the
// culture, one level too deep to count for the group.
INSTANTIATE_TEST_SUITE_P(
    load_culture_details, CultureScalarFieldTable,
    ::testing::Values(
        ScalarFieldCase{"scalars",
                        "grp = { graphical_culture = westerngfx second_graphical_culture = easterngfx "
                        "culture_x = { primary = SWE } }",
                        "SWE", "westerngfx", "easterngfx"},
        ScalarFieldCase{"blocks are null",
                        "grp = { graphical_culture = { } culture_x = { primary = { } primary = SWE } }", std::nullopt,
                        std::nullopt, std::nullopt},
        ScalarFieldCase{"the culture's own graphical culture is not the group's",
                        "grp = { culture_x = { graphical_culture = westerngfx } }", std::nullopt, std::nullopt,
                        std::nullopt}));

// The body mixes four modelled keys with entries that have no key. Modelled keys are left out
// whatever their value is, so female_names = x and the empty dynasty_names do not appear, and
// neither do bare_word and the block without a key.
TEST(load_culture_details, raw_remainder_keeps_the_unmodelled_keyed_entries_in_order) {
    const CultureDetails d = culture_block(
                                 "primary = SWE\nhas_flag = yes\nmale_names = { A }\nbare_word\n{ x = 1 }\n"
                                 "some_block = { a = 1 }\nfemale_names = x\ndynasty_names = { }\nafter = 2")
                                 .details();
    // Three entries remain, in file order. A block is not written out: its value is a fixed
    // placeholder, an ellipsis between braces, given here as its UTF-8 bytes E2 80 A6.
    EXPECT_EQ(d.raw_remainder, (std::vector<RawEntry>{{"has_flag", "scalar", "yes"},
                                                      {"some_block", "block", "{ \xE2\x80\xA6 }"},
                                                      {"after", "scalar", "2"}}));
}

// The name list is expected beside the block text because both depend on the same text search, so
// a block that is not found there also loses its names.
struct BlockTextCase {
    const char* behaviour;
    const char* text;
    const char* block_text;
    Strings male_names;
};

class CultureBlockTextTable : public ::testing::TestWithParam<BlockTextCase> {};

TEST_P(CultureBlockTextTable, the_block_is_cut_from_the_file_as_written) {
    const BlockTextCase& c = GetParam();
    const CultureDetails d = cultures(c.text).details();
    EXPECT_EQ(d.raw_block_text, c.block_text) << c.behaviour;
    EXPECT_EQ(d.male_names, c.male_names) << c.behaviour;
}

// The first cut starts at the key, without the tab before it, and keeps the inner tabs and the
// comment. In the second row the parser accepts the quoted key, so the load succeeds, yet block
// text and names stay empty. In the third row the open quote swallows the closing brace, so the
// cut runs to the end of the file, and A, which stands before the quote, is still read.
INSTANTIATE_TEST_SUITE_P(
    load_culture_details, CultureBlockTextTable,
    ::testing::Values(
        BlockTextCase{"from the key to the closing brace, comments kept",
                      "grp = {\n\tculture_x = { # note\n\t\tmale_names = { A }\n\t}\n}\n",
                      "culture_x = { # note\n\t\tmale_names = { A }\n\t}", {"A"}},
        BlockTextCase{"a quoted key is not found by the text search",
                      "grp = {\n\t\"culture_x\" = { male_names = { A } }\n}\n", "", {}},
        BlockTextCase{"an unclosed block runs to the end of the file",
                      "grp = {\n\tculture_x = { male_names = { A } \"open\n}\n",
                      "culture_x = { male_names = { A } \"open\n}\n", {"A"}}));

// A history file per country: the tag is the file name's first three
// characters, upper-cased.
TEST(load_culture_details, countries_count_their_first_undated_primary_and_any_accepted_statement) {
    // Each file isolates one rule. BBB fails because only its first primary_culture counts, CCC
    // because its statements lie in a dated block, DDD because the value is a block, and GGG
    // because of its extension.
    CultureWorld w(Files{
        {"common/cultures/00.txt", "grp = { culture_x = { } }\n"},
        {"history/countries/aaa - Plain.txt", "primary_culture = culture_x\n"},
        {"history/countries/BBB - Other first.txt", "primary_culture = other\nprimary_culture = culture_x\n"},
        {"history/countries/CCC - Dated.txt", "1500.1.1 = { primary_culture = culture_x add_accepted_culture = culture_x }\n"},
        {"history/countries/DDD - Block.txt", "primary_culture = { culture_x }\n"},
        {"history/countries/EEE - Twice.txt",
         "add_accepted_culture = other\nadd_accepted_culture = culture_x\nadd_accepted_culture = culture_x\n"},
        {"history/countries/FFF - Both.TXT", "primary_culture = culture_x\nadd_accepted_culture = culture_x\n"},
        {"history/countries/GGG - Notes.md", "primary_culture = culture_x\n"},
    });
    // A country file that cannot be read must neither fail the load nor add to a count.
    w.unreadable("game/history/countries/HHH - Unreadable.txt");
    const CultureDetails d = w.details();
    // AAA and FFF are the two that remain.
    EXPECT_EQ(d.primary_count, 2u);
    // In listing order, by name bytes: capitals before lower case.
    EXPECT_EQ(d.primary_tags, (Strings{"FFF", "AAA"}));
    // EEE counts although its first accepted culture is another one, and it counts once although
    // the statement is repeated. FFF is in both counts, so being primary does not rule out being
    // accepted.
    EXPECT_EQ(d.accepted_count, 2u);
    EXPECT_EQ(d.accepted_tags, (Strings{"EEE", "FFF"}));
}

// Ten countries against a limit of eight sample tags show that the limit cuts the list only, and
// that the count is not taken from the list's length.
TEST(load_culture_details, counts_go_on_after_eight_sample_tags) {
    Files files{{"common/cultures/00.txt", "grp = { culture_x = { } }\n"}};
    const Strings names{"abc - Name.txt", "b02 - B.txt", "c03 - C.txt", "d04 - D.txt", "e05 - E.txt",
                        "f06 - F.txt",    "g07 - G.txt", "h08 - H.txt", "i09 - I.txt", "j10 - J.txt"};
    // Both statements stand in every file, so the primary and the accepted list are tested against
    // the same limit and the same order.
    for (const std::string& name : names)
        files["history/countries/" + name] = "primary_culture = culture_x\nadd_accepted_culture = culture_x\n";
    const CultureDetails d = CultureWorld(files).details();
    const Strings first_eight{"ABC", "B02", "C03", "D04", "E05", "F06", "G07", "H08"};
    EXPECT_EQ(d.primary_count, 10u);
    EXPECT_EQ(d.primary_tags, first_eight);
    EXPECT_EQ(d.accepted_count, 10u);
    EXPECT_EQ(d.accepted_tags, first_eight);
}

// Province 5 has another culture and province 6 names this one only in a dated block, so neither
// may appear in the samples or the count.
TEST(load_culture_details, provinces_are_counted_with_the_lowest_ids_ascending) {
    Files files{{"common/cultures/00.txt", "grp = { culture_x = { } }\n"},
                {"history/provinces/5 - Other.txt", "culture = other\n"},
                {"history/provinces/6 - Dated.txt", "1500.1.1 = { culture = culture_x }\n"}};
    // Sorted as file names, these would come as 17, 4, 900. The expected 4, 17, 900 shows that the
    // ids are ordered as numbers.
    for (std::uint32_t id : {900u, 4u, 17u}) files["history/provinces/" + std::to_string(id) + ".txt"] = "culture = culture_x\n";
    EXPECT_EQ(CultureWorld(files).details().sample_provinces, (std::vector<std::uint32_t>{4, 17, 900}));

    // Ten more provinces, 100 to 109, join the three above and make 13. The eight lowest ids are
    // then 4, 17 and 100 to 105, so 900, a sample in the first load, has to drop out. Cutting the
    // list at eight before sorting could keep the wrong ids.
    for (std::uint32_t id = 100; id < 110; ++id)
        files["history/provinces/" + std::to_string(id) + ".txt"] = "culture = culture_x\n";
    const CultureDetails d = CultureWorld(files).details();
    EXPECT_EQ(d.province_count, 13u);
    EXPECT_EQ(d.sample_provinces, (std::vector<std::uint32_t>{4, 17, 100, 101, 102, 103, 104, 105}));
}

}  // namespace
}  // namespace rk::gamedata
