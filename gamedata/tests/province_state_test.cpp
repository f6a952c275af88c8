// Tests of province state read from history files: the replay at a date,
// the start states, and which files of one id count, for every province and
// for one.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "gamedata/src/province_state.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::gamedata {

// GoogleTest finds PrintTo through the namespace of the argument's type, so this one stands in
// rk::gamedata itself; inside the unnamed namespace below it would not be found. Absent texts and
// an absent development print as "-", which keeps no development apart from 0.
void PrintTo(const ProvinceStateAtDate& s, std::ostream* os) {
    auto text = [](const std::optional<std::string>& t) { return t ? *t : std::string("-"); };
    *os << "{owner " << text(s.owner) << ", controller " << text(s.controller) << ", religion " << text(s.religion)
        << ", culture " << text(s.culture) << ", trade_goods " << text(s.trade_goods) << ", development "
        << (s.development ? std::to_string(*s.development) : "-") << ", hre " << s.hre << "}";
}

namespace {

using gamefiles::GameDate;
using gamefiles::test::GameTree;

constexpr const char* kProvinces = "game/history/provinces/";

// Everything but the owner stays at its default, so comparing whole states also proves that the
// script set nothing else.
ProvinceStateAtDate owned_by(std::string owner) {
    ProvinceStateAtDate s;
    s.owner = std::move(owner);
    return s;
}

// Takes an optional because no development and a development of 0 are different results, and the
// tables below expect both.
ProvinceStateAtDate developed(std::optional<float> development) {
    ProvinceStateAtDate s;
    s.development = development;
    return s;
}

ProvinceStateAtDate in_hre(bool hre) {
    ProvinceStateAtDate s;
    s.hre = hre;
    return s;
}

// The one province of a tree holding a single history file.
std::optional<ProvinceStateAtDate> only_province(const ProvinceStates& states) {
    // Gives nullopt unless the map holds exactly the province with id 1. A nullopt never equals an
    // expected state, not even a default one, so a missing or extra province fails the case
    // instead of at() throwing.
    if (states.size() != 1 || !states.contains(1)) return std::nullopt;
    return states.at(1);
}

// The name is also used as the test's name, so it must be unique within the table and hold only
// letters, digits and underscores.
struct ReplayCase {
    const char* name;
    const char* history;
    GameDate date;
    ProvinceStateAtDate expected;
};

// Without this, GoogleTest would print a failing case as raw bytes, pointers included. It can sit
// in the unnamed namespace because ReplayCase is declared there too.
void PrintTo(const ReplayCase& c, std::ostream* os) { *os << c.name; }

class ReplayAtDate : public ::testing::TestWithParam<ReplayCase> {};

// The province id comes from the number that starts the file name, which is why only_province
// looks for 1.
TEST_P(ReplayAtDate, gives_the_state) {
    GameTree t;
    t.write(std::string(kProvinces) + "1 - One.txt", GetParam().history);
    EXPECT_EQ(only_province(province_state_at_date(t.open(false), GetParam().date)), GetParam().expected);
}

// Shared by both tables. The mix of cases, dan beside Catholic, shows that texts are kept as
// written.
ProvinceStateAtDate every_text_field() {
    ProvinceStateAtDate s;
    s.owner = "SWE";
    s.controller = "dan";
    s.religion = "Catholic";
    s.culture = "swedish";
    s.trade_goods = "grain";
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    province_state_at_date, ReplayAtDate,
    ::testing::Values(
        ReplayCase{"texts_as_written", "owner = SWE\ncontroller = dan\nreligion = Catholic\nculture = swedish\n"
                                       "trade_goods = grain\n",
                   {1444, 11, 11}, every_text_field()},
        ReplayCase{"block_dated_on_the_date_applies", "owner = AAA\n1444.11.11 = { owner = BBB }\n", {1444, 11, 11},
                   owned_by("BBB")},
        ReplayCase{"block_dated_a_day_later_does_not", "owner = AAA\n1444.11.12 = { owner = BBB }\n", {1444, 11, 11},
                   owned_by("AAA")},
        ReplayCase{"blocks_apply_in_file_order", "1500.1.1 = { owner = AAA }\n1450.1.1 = { owner = BBB }\n",
                   {1600, 1, 1}, owned_by("BBB")},
        ReplayCase{"undated_statements_come_before_every_block", "1500.1.1 = { owner = AAA }\nowner = BBB\n",
                   {1600, 1, 1}, owned_by("AAA")},
        ReplayCase{"later_statement_replaces", "owner = AAA\nowner = BBB\n", {1444, 1, 1}, owned_by("BBB")},
        ReplayCase{"key_case_matters", "Owner = AAA\n", {1444, 1, 1}, {}},
        ReplayCase{"block_value_changes_nothing", "owner = AAA\n1400.1.1 = { owner = { BBB } }\n", {1444, 1, 1},
                   owned_by("AAA")},
        ReplayCase{"dated_scalar_and_nested_blocks_change_nothing",
                   "owner = AAA\n1400.1.1 = BBB\n1410.1.1 = { 1420.1.1 = { owner = CCC } effect = { owner = DDD } }\n"
                   "history = { owner = EEE }\n",
                   {1444, 1, 1}, owned_by("AAA")},
        ReplayCase{"development_sums_the_parts", "base_tax = 3\nbase_production = 2\n", {1444, 1, 1}, developed(5)},
        ReplayCase{"add_before_the_date_counts",
                   "base_tax = 3\nbase_production = 2\n1400.1.1 = { add_base_tax = 1 }\n1500.1.1 = { add_base_tax = 9 }\n",
                   {1444, 1, 1}, developed(6)},
        ReplayCase{"add_without_a_base_part", "add_base_manpower = 2\n", {1444, 1, 1}, developed(2)},
        ReplayCase{"add_of_a_word_still_makes_the_part", "add_base_production = x\n", {1444, 1, 1}, developed(0)},
        ReplayCase{"word_clears_the_part", "base_tax = 3\nbase_tax = x\n", {1444, 1, 1}, developed(std::nullopt)},
        ReplayCase{"word_clears_only_its_part", "base_tax = 3\nbase_production = 2\n1400.1.1 = { base_tax = \"3 \" }\n",
                   {1444, 1, 1}, developed(2)},
        ReplayCase{"fractions_and_exponents", "base_tax = 2.5\nbase_production = 25e-2\nbase_manpower = +1\n",
                   {1444, 1, 1}, developed(3.75f)},
        // 2^24 + 1 + 1 stays 2^24 in float steps; a wider sum would not.
        ReplayCase{"sum_in_float_steps", "base_tax = 16777216\nbase_production = 1\nbase_manpower = 1\n",
                   {1444, 1, 1}, developed(16777216.0f)},
        ReplayCase{"hre_yes", "hre = yes\n", {1444, 1, 1}, in_hre(true)},
        ReplayCase{"hre_no_in_a_block_wins", "hre = yes\n1400.1.1 = { hre = no }\n", {1444, 1, 1}, in_hre(false)},
        ReplayCase{"hre_Yes_is_not_yes", "hre = Yes\n", {1444, 1, 1}, in_hre(false)}),
    [](const auto& info) { return std::string(info.param.name); });

// Has no date, unlike ReplayCase, because the start reader takes none: it looks at undated
// statements only.
struct StartCase {
    const char* name;
    const char* history;
    ProvinceStateAtDate expected;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class StartState : public ::testing::TestWithParam<StartCase> {};

// Uses the same single-file setup as the replay test, so rows with equal scripts in the two tables
// show where the readers differ.
TEST_P(StartState, reads_the_first_undated_statements) {
    GameTree t;
    t.write(std::string(kProvinces) + "1 - One.txt", GetParam().history);
    EXPECT_EQ(only_province(province_start_states(t.open(false))), GetParam().expected);
}

ProvinceStateAtDate of_culture(std::string culture) {
    ProvinceStateAtDate s;
    s.culture = std::move(culture);
    return s;
}

// The first statement of a key decides, even when its value is unusable: owner = { AAA } followed
// by owner = BBB gives no owner, and base_tax = x followed by 3 gives no development. The replay
// does the opposite and lets later statements replace earlier ones. An unusable part is left out
// of the sum, so x and 2 give 2, and add_ statements are ignored, so 3 stays 3.
INSTANTIATE_TEST_SUITE_P(
    province_start_states, StartState,
    ::testing::Values(
        StartCase{"texts_as_written", "owner = SWE\ncontroller = dan\nreligion = Catholic\nculture = swedish\n"
                                      "trade_goods = grain\nowner = NOR\n",
                  every_text_field()},
        StartCase{"first_culture_wins", "culture = a\nculture = b\n", of_culture("a")},
        StartCase{"dated_blocks_never_apply", "1400.1.1 = { culture = a }\n", {}},
        StartCase{"first_owner_a_block_means_none", "owner = { AAA }\nowner = BBB\n", {}},
        StartCase{"development_of_the_present_parts", "base_tax = 3\nbase_manpower = 2\n", developed(5)},
        StartCase{"no_parts_no_development", "owner = AAA\n", owned_by("AAA")},
        StartCase{"word_counts_as_absent", "base_tax = x\nbase_manpower = 2\n", developed(2)},
        StartCase{"first_part_decides", "base_tax = x\nbase_tax = 3\n", developed(std::nullopt)},
        StartCase{"adds_are_not_starting_values", "base_tax = 3\nadd_base_tax = 1\nadd_base_manpower = 2\n",
                  developed(3)},
        StartCase{"hre_YES_is_not_yes", "hre = YES\n", in_hre(false)},
        StartCase{"hre_yes", "hre = yes\n", in_hre(true)},
        StartCase{"first_hre_decides", "hre = yes\nhre = no\n", in_hre(true)}),
    [](const auto& info) { return std::string(info.param.name); });

// Both readers decide alike which files of an id count.
struct FilesCase {
    const char* name;
    // A plain function pointer, so the lambdas given for it below must not capture anything; a
    // reader that needs a date has to fix it inside its body.
    ProvinceStates (*read)(const gamefiles::GameContext&);
};

void PrintTo(const FilesCase& c, std::ostream* os) { *os << c.name; }

class HistoryFiles : public ::testing::TestWithParam<FilesCase> {};

// An unreadable file does not hide an earlier readable one, so 151 keeps AAA, while the later
// readable file of 152 replaces the first. 152-B.txt shows that the id needs no blank before the
// dash. 153 has nothing readable and gets no entry, whereas the empty file of 154 gives an entry
// with default values.
TEST_P(HistoryFiles, later_readable_file_of_an_id_wins) {
    GameTree t;
    t.write(std::string(kProvinces) + "151 - A.txt", "owner = AAA\n");
    t.unreadable(std::string(kProvinces) + "151 - B.txt");
    t.write(std::string(kProvinces) + "152 - A.txt", "owner = AAA\n");
    t.write(std::string(kProvinces) + "152-B.txt", "owner = BBB\n");
    t.unreadable(std::string(kProvinces) + "153 - Locked.txt");
    t.write(std::string(kProvinces) + "Nameless.txt", "owner = CCC\n");
    t.write(std::string(kProvinces) + "154 - Empty.txt", "");

    const ProvinceStates states = GetParam().read(t.open(false));
    // The three are 151, 152 and 154. For the readers that return the whole map, the count also
    // shows that Nameless.txt, which has no leading number, adds no province.
    EXPECT_EQ(states.size(), 3u);
    EXPECT_EQ(states.at(151), owned_by("AAA"));
    EXPECT_EQ(states.at(152), owned_by("BBB"));
    EXPECT_FALSE(states.contains(153)) << "an unreadable file gives no entry";
    EXPECT_EQ(states.at(154), ProvinceStateAtDate{}) << "an empty file is a province with nothing set";
}

// The files above hold undated owner statements and no repeated keys, so the date and the
// first-or-last rule cannot matter, and all the readers can share one set of expectations.
INSTANTIATE_TEST_SUITE_P(
    province_state, HistoryFiles,
    ::testing::Values(FilesCase{"at_a_date",
                                [](const gamefiles::GameContext& c) { return province_state_at_date(c, {1444, 11, 11}); }},
                      FilesCase{"at_the_start", province_start_states},
                      FilesCase{"one_province_at_a_time",
                                [](const gamefiles::GameContext& c) {
                                    ProvinceStates states;
                                    // The range reaches one id past the files on both sides. 150
                                    // and 155 have no file and 153 has no readable one, so each
                                    // must come back empty or the expected size of 3 is exceeded.
                                    for (std::uint32_t id = 150; id <= 155; ++id)
                                        if (auto state = province_state_of(c, id, {1444, 11, 11})) states[id] = *state;
                                    return states;
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

// The tree is opened with nothing written to it. A missing folder has to be an ordinary empty
// result for both readers, not an error.
TEST(province_state_at_date, no_history_folder_gives_no_provinces) {
    GameTree t;
    EXPECT_TRUE(province_state_at_date(t.open(false), {1444, 11, 11}).empty());
    EXPECT_TRUE(province_start_states(t.open(false)).empty());
}

// The accumulator as the replay leaves it, before the parts are summed.
TEST(apply_province_state_statement, keeps_each_part_apart) {
    // The statements run on one accumulator, so their order matters: each block below follows a
    // scalar that it must not undo.
    ProvinceStateAccumulator state;
    apply_province_state_statement(state, "base_tax", gamefiles::script_scalar("3"));
    // Adding to a part that is not set starts from 0, so the two adds give 0 + 2 + 0.5 = 2.5.
    apply_province_state_statement(state, "add_base_production", gamefiles::script_scalar("2"));
    apply_province_state_statement(state, "add_base_production", gamefiles::script_scalar("0.5"));
    apply_province_state_statement(state, "base_manpower", gamefiles::script_scalar("nope"));
    apply_province_state_statement(state, "owner", gamefiles::script_scalar("AAA"));
    // A block is ignored rather than treated as a clearing value, so owner is still AAA
    // afterwards.
    apply_province_state_statement(state, "owner", gamefiles::script_block({}));
    apply_province_state_statement(state, "hre", gamefiles::script_scalar("yes"));
    // The same holds for hre: the empty block leaves it true, although a scalar no would turn it
    // off.
    apply_province_state_statement(state, "hre", gamefiles::script_block({}));
    EXPECT_EQ(state.base_tax, 3.0f);
    EXPECT_EQ(state.base_production, 2.5f);
    // A word leaves the part unset instead of 0, which is what later lets the sum tell no
    // development from a development of 0.
    EXPECT_EQ(state.base_manpower, std::nullopt);
    EXPECT_EQ(state.owner, "AAA");
    EXPECT_TRUE(state.hre);
}

}  // namespace
}  // namespace rk::gamedata
