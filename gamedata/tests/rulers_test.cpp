// Tests of the characters of a country history: which block is chosen, how
// its fields read, the personalities, and the sentence for a missing ruler.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gamedata/src/history_queries.hpp"
#include "gamedata/src/rulers.hpp"

namespace rk::gamedata {
namespace {

using gamefiles::GameDate;
using gamefiles::ScriptEntries;

constexpr GameDate kStart{1444, 11, 11};

// A parsed history and its blocks up to a date, kept together because the
// blocks point into the entries.
struct History {
    // Must stay declared before blocks: members are initialised in declaration order, and the
    // blocks are computed from these entries.
    ScriptEntries entries;
    // Copying a History would leave the copy's blocks pointing into the entries of the source, so
    // pass it by reference.
    std::vector<DatedEntries> blocks;
    explicit History(const char* text, GameDate date = kStart)
        : entries(gamefiles::parse_script(text)), blocks(dated_blocks_up_to(entries, date)) {}
};

// Expected names for the three roles, each read from the same history. An empty one means that no
// character of that role is found.
struct ChoiceCase {
    const char* behaviour;
    const char* history;
    std::optional<std::string> ruler;
    std::optional<std::string> queen;
    std::optional<std::string> heir;
};

class ChoiceTable : public ::testing::TestWithParam<ChoiceCase> {};

// Reading all three roles in each row also checks that they do not affect one another: a new
// monarch does not remove the consort, and a crowned heir is still reported as heir.
TEST_P(ChoiceTable, the_latest_candidate_up_to_the_date_is_chosen) {
    const ChoiceCase& c = GetParam();
    const History h(c.history);
    const auto ruler = read_character(h.blocks, CharacterRole::Ruler);
    const auto queen = read_character(h.blocks, CharacterRole::Consort);
    const auto heir = read_character(h.blocks, CharacterRole::Heir);
    // The name is itself optional, so a character without a name would compare the same as no
    // character at all.
    EXPECT_EQ(ruler ? ruler->name : std::nullopt, c.ruler) << c.behaviour;
    EXPECT_EQ(queen ? queen->name : std::nullopt, c.queen) << c.behaviour;
    EXPECT_EQ(heir ? heir->name : std::nullopt, c.heir) << c.behaviour;
}

// Date decides first and file position only breaks ties, so 1410 beats a 1400 block written after
// it. In the hidden-monarch row, 1401 offers the text x as its first monarch and so drops out,
// block and all, and the search falls back to A from 1400.
INSTANTIATE_TEST_SUITE_P(
    read_ruler, ChoiceTable,
    ::testing::Values(
        ChoiceCase{"two blocks of one date: the later in the file",
                   "1400.1.1 = { monarch = { name = A } }\n1400.1.1 = { monarch = { name = B } }", "B", {}, {}},
        ChoiceCase{"an earlier date later in the file loses",
                   "1410.1.1 = { monarch = { name = A } }\n1400.1.1 = { monarch = { name = B } }", "A", {}, {}},
        ChoiceCase{"a first monarch that is a text hides the block after it",
                   "1400.1.1 = { monarch = { name = A } }\n1401.1.1 = { monarch = x monarch = { name = B } }", "A",
                   {}, {}},
        ChoiceCase{"a block after the date is not read", "1500.1.1 = { monarch = { name = A } }", {}, {}, {}},
        ChoiceCase{"a block exactly at the date is read", "1444.11.11 = { monarch = { name = A } }", "A", {}, {}},
        ChoiceCase{"a later monarch keeps the consort",
                   "1400.1.1 = { queen = { name = Q } }\n1420.1.1 = { monarch = { name = A } }", "A", "Q", {}},
        ChoiceCase{"an heir crowned later stays the heir",
                   "1400.1.1 = { heir = { name = H } }\n1420.1.1 = { monarch = { name = H } }", "H", {}, "H"},
        ChoiceCase{"undated characters are not read", "monarch = { name = A }", {}, {}, {}}));

// female appears twice and the first value, no, stands. 4.5 is not a whole number and gives null
// rather than 4, and +3 loses its sign. birth_date stays as written, zeros included.
TEST(read_ruler, fields_follow_the_first_entry_rule) {
    const History h(
        "1400.1.1 = { monarch = { name = \"Erik\" dynasty = Vasa adm = 4.5 dip = +3 mil = -2 birth_date = 1380.01.01"
        " female = no female = yes regent = yes culture = swedish religion = catholic"
        " leader = { fire = 2 shock = 3 manuever = x } } }");
    // Dereferencing relies on the history having a monarch block no later than kStart, as this one
    // does.
    const Character r = *read_character(h.blocks, CharacterRole::Ruler);
    // Comparing the dumped text fixes the key names and their order as well as the values, so
    // renaming or moving a field breaks this test. In the leader, an unreadable manuever and an
    // absent siege both become null.
    EXPECT_EQ(Json(r).dump(),
              R"({"date":"1400.1.1","name":"Erik","dynasty":"Vasa","adm":null,"dip":3,"mil":-2,)"
              R"("birth_date":"1380.01.01","female":false,"regent":true,"culture":"swedish","religion":"catholic",)"
              R"("personalities":[],"leader":{"fire":2,"shock":3,"manuever":null,"siege":null}})");
}

struct FlagCase {
    const char* behaviour;
    const char* female;
    bool expected;
};

class FemaleTable : public ::testing::TestWithParam<FlagCase> {};

// Flags have no third state: a missing key, a block and the text no all read as false.
TEST_P(FemaleTable, only_the_text_yes_is_true) {
    const FlagCase& c = GetParam();
    // The joined text is a temporary that ends with this statement, so the pointer from c_str() is
    // good only while the constructor runs.
    const History h((std::string("1400.1.1 = { queen = { ") + c.female + " } }").c_str());
    // Each row sits inside a queen block dated before kStart, so there is a consort to
    // dereference, even in the row without a female key.
    EXPECT_EQ(read_character(h.blocks, CharacterRole::Consort)->female, c.expected) << c.behaviour;
}

INSTANTIATE_TEST_SUITE_P(read_consort, FemaleTable,
                         ::testing::Values(FlagCase{"yes", "female = yes", true}, FlagCase{"no", "female = no", false},
                                           FlagCase{"a block", "female = { yes }", false},
                                           FlagCase{"missing", "name = Q", false}));

struct IntCase {
    const char* text;
    std::optional<std::int32_t> value;
};

class IntTable : public ::testing::TestWithParam<IntCase> {};

// Text that is not entirely a decimal number in range gives nullopt, not a truncated or wrapped
// value.
TEST_P(IntTable, only_plain_32_bit_decimals_read) {
    const ScriptEntries entries = gamefiles::parse_script(GetParam().text);
    EXPECT_EQ(find_int_statement(entries, "adm"), GetParam().value) << GetParam().text;
}

// The edges are 2147483647 and -2147483648, and one step past the upper edge is refused. The lower
// edge is written as -2147483647 - 1 because the literal 2147483648 does not fit a 32-bit int.
// With adm = x adm = 4 the first entry fails and the second is not tried.
INSTANTIATE_TEST_SUITE_P(find_int_statement, IntTable,
                         ::testing::Values(IntCase{"adm = 4", 4}, IntCase{"adm = +4", 4}, IntCase{"adm = -4", -4},
                                           IntCase{"adm = 4.5", std::nullopt}, IntCase{"adm = 2147483647", 2147483647},
                                           IntCase{"adm = 2147483648", std::nullopt},
                                           IntCase{"adm = -2147483648", -2147483647 - 1},
                                           IntCase{"adm = { 4 }", std::nullopt},
                                           IntCase{"adm = x adm = 4", std::nullopt}, IntCase{"dip = 4", std::nullopt}));

// An heir's output has monarch_name and claim, and no regent field. leader = yes is a text where a
// block is needed, so the leader is null.
TEST(read_heir, fields_in_order_with_claim_and_monarch_name) {
    const History h(
        "1440.1.1 = { heir = { name = Karl monarch_name = \"Karl II\" dynasty = Vasa adm = 1 dip = 2 mil = 3"
        " birth_date = 1430.1.1 death_date = 1500.1.1 claim = 95 culture = swedish religion = catholic"
        " leader = yes } }");
    // The death date lies after kStart and is still reported: the cut-off applies to the date of
    // the enclosing block, not to dates inside the character.
    EXPECT_EQ(Json(*read_character(h.blocks, CharacterRole::Heir)).dump(),
              R"({"date":"1440.1.1","name":"Karl","monarch_name":"Karl II","dynasty":"Vasa","adm":1,"dip":2,)"
              R"("mil":3,"birth_date":"1430.1.1","death_date":"1500.1.1","claim":95,"female":false,)"
              R"("culture":"swedish","religion":"catholic","personalities":[],"leader":null})");
}

// A consort's output has regent and country_of_origin, and no claim. Most fields are left out here
// to show the defaults: null for texts and numbers, false for regent, and an empty list of
// personalities.
TEST(read_consort, fields_in_order_with_origin_and_death_date) {
    const History h(
        "1440.1.1 = { queen = { name = Anna country_of_origin = DAN death_date = 1480.1.1 female = yes } }");
    EXPECT_EQ(Json(*read_character(h.blocks, CharacterRole::Consort)).dump(),
              R"({"date":"1440.1.1","name":"Anna","dynasty":null,"adm":null,"dip":null,"mil":null,)"
              R"("birth_date":null,"death_date":"1480.1.1","female":true,"regent":false,"country_of_origin":"DAN",)"
              R"("culture":null,"religion":null,"personalities":[],"leader":null})");
}

struct PersonalityCase {
    const char* behaviour;
    const char* history;
    // Each entry pairs a personality with the date of the block that added it.
    std::vector<Personality> expected;
};

class PersonalityTable : public ::testing::TestWithParam<PersonalityCase> {};

// The list is built by walking the dated blocks in order and is not tied to a ruler: kind, added
// in 1400, is kept although the monarch only arrives in 1410.
TEST_P(PersonalityTable, additions_accumulate_until_a_clear) {
    const PersonalityCase& c = GetParam();
    const History h(c.history);
    // The key selects whose additions are collected, so the add_heir_personality entry in the
    // table is ignored here.
    EXPECT_EQ(collect_personalities(h.blocks, "add_ruler_personality"), c.expected) << c.behaviour;
}

// A clear takes effect before the additions of its own block, wherever it stands in it: 1405 adds
// bold and then clears, which drops kind from 1400 and keeps bold. Since the first clear of a
// block decides, no followed by yes clears nothing. Repeats are kept, and an addition whose value
// is a block is skipped.
INSTANTIATE_TEST_SUITE_P(
    collect_personalities, PersonalityTable,
    ::testing::Values(
        PersonalityCase{"before the ruler's own block",
                        "1400.1.1 = { add_ruler_personality = kind }\n1410.1.1 = { monarch = { name = A } }",
                        {{"kind", "1400.1.1"}}},
        PersonalityCase{"a clear between empties the list",
                        "1400.1.1 = { add_ruler_personality = kind }\n"
                        "1405.1.1 = { clear_scripted_personalities = yes }\n"
                        "1410.1.1 = { add_ruler_personality = bold }",
                        {{"bold", "1410.1.1"}}},
        PersonalityCase{"a block that clears after adding keeps its own",
                        "1400.1.1 = { add_ruler_personality = kind }\n"
                        "1405.1.1 = { add_ruler_personality = bold clear_scripted_personalities = yes }",
                        {{"bold", "1405.1.1"}}},
        PersonalityCase{"only the first clear of a block counts",
                        "1400.1.1 = { add_ruler_personality = kind }\n"
                        "1405.1.1 = { clear_scripted_personalities = no clear_scripted_personalities = yes }",
                        {{"kind", "1400.1.1"}}},
        PersonalityCase{"repeats and other keys",
                        "1400.1.1 = { add_ruler_personality = kind add_heir_personality = x"
                        " add_ruler_personality = { y } add_ruler_personality = kind }",
                        {{"kind", "1400.1.1"}, {"kind", "1400.1.1"}}},
        PersonalityCase{"after the date", "1500.1.1 = { add_ruler_personality = kind }", {}}));

// The date in this text is kStart written out, so the two have to change together.
constexpr const char* kLongReason =
    "No monarch is defined at 1444.11.11 \u2014 the earliest ruler is dated after the selected date (e.g. a "
    "junior partner in a personal union). Create a starting ruler to override.";

struct ReasonCase {
    const char* behaviour;
    const char* history;
    bool ruler_found;
    std::optional<std::string> reason;
};

class ReasonTable : public ::testing::TestWithParam<ReasonCase> {};

// The outcome has three forms: no message when a ruler was found, the long one when some keyed
// block holds a monarch block, and the short one otherwise.
TEST_P(ReasonTable, the_message_says_why_no_ruler_shows) {
    const ReasonCase& c = GetParam();
    // The whole parsed history is passed, not the blocks up to the date, because the long message
    // depends on monarchs dated after it.
    EXPECT_EQ(ruler_reason_text(gamefiles::parse_script(c.history), c.ruler_found, kStart), c.reason) << c.behaviour;
}

// The enclosing key need not be a date and the monarch block may be empty, as x = { monarch = { }
// } shows. In the last row 1500 holds only a text and the real block stands at the top level,
// outside any keyed block, so neither counts.
INSTANTIATE_TEST_SUITE_P(
    ruler_reason_text, ReasonTable,
    ::testing::Values(
        ReasonCase{"a ruler was found", "1400.1.1 = { monarch = { name = A } }", true, std::nullopt},
        ReasonCase{"only a later monarch", "1500.1.1 = { monarch = { name = A } }", false, kLongReason},
        ReasonCase{"a monarch in any keyed block", "x = { monarch = { } }", false, kLongReason},
        ReasonCase{"a text monarch is passed over",
                   "1500.1.1 = { monarch = x }\n1501.1.1 = { monarch = { name = A } }", false, kLongReason},
        ReasonCase{"no monarch block at all", "1500.1.1 = { monarch = x }\nmonarch = { name = A }", false,
                   "No ruler is defined for this country."}));

TEST(ruler_reason_text, the_date_has_no_leading_zeros) {
    // kStart has two-digit parts and could not show padding, so this uses month 1 and day 2, which
    // must print as 1400.1.2 and not 1400.01.02. The empty monarch block is enough to bring up the
    // long message.
    const auto reason = ruler_reason_text(gamefiles::parse_script("1500.1.1 = { monarch = { } }"), false,
                                          GameDate{1400, 1, 2});
    EXPECT_TRUE(reason->starts_with("No monarch is defined at 1400.1.2 \u2014 ")) << *reason;
}

}  // namespace
}  // namespace rk::gamedata
