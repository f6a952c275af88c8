// Tests of the country details: the tag check, where the country file is
// found, its values, the history values at the view date, the capital's
// name and the whole answer.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/src/country_details.hpp"
#include "gamedata/tests/golden_text.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::gamedata {
namespace {

using gamefiles::GameDate;
using gamefiles::LocMap;

// The default view date. The history cases put their blocks around it: 1444.11.11 still applies
// and 1444.11.12 no longer does.
constexpr GameDate kStart{1444, 11, 11};

using Files = gamefiles::test::TreeFiles;

// A tree of files together with the call under test, so that a case names only the files and
// arguments it is about.
struct CountryWorld : gamefiles::test::InstallTree {
    using InstallTree::InstallTree;
    // The tree is opened anew on each call and without a mod, so a test may add files after
    // building the world, as the capital name test does.
    CountryDetails details(const char* tag = "SWE", GameDate date = kStart, const LocMap& loc = {}) const {
        return gamefiles::test::loaded(load_country_details(open(false), loc, tag, date));
    }
};

// A history file with the given text for SWE, and nothing else.
CountryWorld history(const std::string& text) { return CountryWorld(Files{{"history/countries/SWE - Sweden.txt", text}}); }

// Calls the loader directly instead of details(), because the error held in the Result is what is
// checked. The refused tag is repeated in the message.
TEST(load_country_details, a_refused_tag_reads_no_file) {
    CountryWorld w;
    const Result<CountryDetails> d = load_country_details(w.open(false), LocMap{}, "SWED", kStart);
    // Stops here if the load succeeded, since error() has a meaning only for a failed result.
    ASSERT_FALSE(d.ok());
    EXPECT_EQ(d.error(), "Invalid country tag: SWED");
}

// One row of the table: table is the text of the tag file, and an empty country_file means that no
// path is expected. The name serves for both the plain and the localised name, because no
// localisation is passed.
struct CountryFileCase {
    const char* behaviour;
    const char* tag;
    const char* table;
    std::optional<std::string> country_file;
    const char* name;
};

// Empty, since each test body builds its own world. Every table has a class of its own because the
// class fixes the parameter type and keeps the test names apart under the shared instantiation
// prefix.
class CountryFileTable : public ::testing::TestWithParam<CountryFileCase> {};

// The path comes from the first entry of the tag, and the name comes from the path's last
// component without its extension. Without a usable component the tag itself is the name.
TEST_P(CountryFileTable, the_first_tag_table_entry_names_the_file) {
    const CountryFileCase& c = GetParam();
    CountryWorld w(Files{{"common/country_tags/00_countries.txt", c.table},
                  {"history/countries/SWE - Sweden.txt", "capital = 1"}});
    const CountryDetails d = w.details(c.tag);
    EXPECT_EQ(d.tag, c.tag) << c.behaviour;
    EXPECT_EQ(d.country_file, c.country_file) << c.behaviour;
    EXPECT_EQ(d.name, c.name) << c.behaviour;
    EXPECT_EQ(d.localized_name, c.name) << c.behaviour;
    // Expected in every case, the lower-case one included: the tag swe still finds the SWE history
    // file, although it matches no entry of the tag table.
    EXPECT_EQ(d.history_file, "history/countries/SWE - Sweden.txt") << c.behaviour;
}

// For countries/Swe.den.txt the last component is Swe.den.txt, and cutting at its last dot leaves
// Swe.den. In .hidden the only dot comes first, so nothing is cut. The path countries/ has an
// empty last component, so the name falls back to SWE. A block as first entry ends the search, and
// the usable second entry is not taken.
INSTANTIATE_TEST_SUITE_P(
    load_country_details, CountryFileTable,
    ::testing::Values(
        CountryFileCase{"a path", "SWE", "SWE = \"countries/Sweden.txt\"", "common/countries/Sweden.txt", "Sweden"},
        CountryFileCase{"a lower-case tag is not in an upper-case table", "swe", "SWE = countries/Sweden.txt",
                        std::nullopt, "swe"},
        CountryFileCase{"a first entry that is a block", "SWE", "SWE = { x }\nSWE = countries/Sweden.txt",
                        std::nullopt, "SWE"},
        CountryFileCase{"only the last dot starts the extension", "SWE", "SWE = countries/Swe.den.txt",
                        "common/countries/Swe.den.txt", "Swe.den"},
        CountryFileCase{"a leading dot alone is kept", "SWE", "SWE = countries/.hidden",
                        "common/countries/.hidden", ".hidden"},
        CountryFileCase{"no last component", "SWE", "SWE = countries/", "common/countries/", "SWE"}));

// The path is reported from the tag table alone, whether or not the file can be read. All that
// would come from the file's content stays at its empty value.
TEST(load_country_details, a_missing_country_file_keeps_its_path_only) {
    CountryWorld w(Files{{"common/country_tags/00_countries.txt", "SWE = countries/Sweden.txt"}});
    // Compared as JSON, so that missing values of different types can be checked in one loop by
    // key.
    const Json d = Json(w.details());
    EXPECT_EQ(d["country_file"], "common/countries/Sweden.txt");
    // Single values become null. The history file and the ruler reason are among them because this
    // world has no history either.
    for (const char* key : {"color", "revolutionary_colors", "graphical_culture", "history_file", "ruler_reason"})
        EXPECT_TRUE(d[key].is_null()) << key;
    // Lists are written as empty arrays and not as null, so a reader of the answer can walk them
    // without a check.
    for (const char* key : {"historical_idea_groups", "historical_units", "dated_blocks"})
        EXPECT_EQ(d[key], Json::array()) << key;
    EXPECT_EQ(d["name_pools"]["monarch_names"], Json::array());
}

// A row gives the text of the country file and a JSON pointer to the one value it is about;
// /name_pools/monarch_names/0, for example, is the first monarch name.
struct CountryValuesCase {
    const char* behaviour;
    const char* country;
    const char* pointer;
    Json expected;
};

class CountryValuesTable : public ::testing::TestWithParam<CountryValuesCase> {};

// The tag table is the same in every case, so the text of the country file alone accounts for a
// difference.
TEST_P(CountryValuesTable, country_file_values_follow_the_first_entry) {
    const CountryValuesCase& c = GetParam();
    CountryWorld w(Files{{"common/country_tags/00_countries.txt", "SWE = countries/Sweden.txt"},
                  {"common/countries/Sweden.txt", c.country}});
    // at() throws when the pointer leads nowhere. An expected null therefore means that the key is
    // present and holds null, not that it is left out.
    EXPECT_EQ(Json(w.details()).at(Json::json_pointer(c.pointer)), c.expected) << c.behaviour;
}

// Revolutionary colours drop the x from { 1 x 2 3 } and still have three numbers, while { 1 2 } is
// too short and gives null. In the idea groups the keyed item b = c is dropped and the bare b is
// kept. A monarch name keeps its quotes, and its weight stays text. The byte E5 is å in
// Windows-1252 and must come out as that letter; the escape ends there because the next letter, r,
// is no hexadecimal digit.
INSTANTIATE_TEST_SUITE_P(
    load_country_details, CountryValuesTable,
    ::testing::Values(
        CountryValuesCase{"colour block", "color = { 10 20 30 }", "/color", Json::array({10, 20, 30})},
        CountryValuesCase{"colour text", "color = red color = { 1 2 3 }", "/color", nullptr},
        CountryValuesCase{"revolutionary colours skip what does not read", "revolutionary_colors = { 1 x 2 3 }",
                          "/revolutionary_colors", Json::array({1, 2, 3})},
        CountryValuesCase{"two revolutionary colours", "revolutionary_colors = { 1 2 }", "/revolutionary_colors",
                          nullptr},
        CountryValuesCase{"revolutionary colours as text", "revolutionary_colors = 1", "/revolutionary_colors",
                          nullptr},
        CountryValuesCase{"graphical culture", "graphical_culture = westerngfx", "/graphical_culture",
                          "westerngfx"},
        CountryValuesCase{"historical idea groups", "historical_idea_groups = { a b = c b }",
                          "/historical_idea_groups", Json::array({"a", "b"})},
        CountryValuesCase{"historical units as text", "historical_units = a", "/historical_units", Json::array()},
        CountryValuesCase{"monarch names", "monarch_names = { \"Erik #1\" = 100 }", "/name_pools/monarch_names/0",
                          Json{{"name", "\"Erik #1\""}, {"weight", "100"}}},
        CountryValuesCase{"a Windows-1252 name", "leader_names = { K\xE5rl }", "/name_pools/leader_names/0",
                          "K\u00E5rl"}));

// As for the country file values, but the text is that of the history file.
struct HistoryCase {
    const char* behaviour;
    const char* history;
    const char* pointer;
    Json expected;
};

class CountryHistoryTable : public ::testing::TestWithParam<HistoryCase> {};

// The world holds a history file and no tag table, so the values asked for come from the history
// and the view date alone.
TEST_P(CountryHistoryTable, values_at_the_view_date) {
    const HistoryCase& c = GetParam();
    // The world is a temporary that lives to the end of this whole expression, long enough for
    // details() to read its file.
    EXPECT_EQ(Json(history(c.history).details()).at(Json::json_pointer(c.pointer)), c.expected) << c.behaviour;
}

// Undated entries and dated blocks follow different rules. Undated, the first entry of a key
// decides and list items may repeat; dated, a readable value overrides, an unreadable capital or
// mercantilism leaves the old one, and an item already present is not added again. Blocks apply in
// file order, so the 1430 block after the 1440 one gives religion c. In the removal case the list
// starts as a, b, a: the undated removal of b has no effect, and the dated removal of a takes both
// copies and leaves b.
INSTANTIATE_TEST_SUITE_P(
    load_country_details, CountryHistoryTable,
    ::testing::Values(
        HistoryCase{"undated capital that is not a number", "capital = x", "/capital", nullptr},
        HistoryCase{"dated capital that is not a number keeps the earlier",
                    "capital = 1\n1400.1.1 = { capital = x }", "/capital", 1},
        HistoryCase{"first undated entry decides", "government = { x }\ngovernment = monarchy", "/government",
                    nullptr},
        HistoryCase{"block at the view date applies", "religion = a\n1444.11.11 = { religion = b }", "/religion",
                    "b"},
        HistoryCase{"block a day later does not", "religion = a\n1444.11.12 = { religion = b }", "/religion", "a"},
        HistoryCase{"blocks apply in file order, not by date",
                    "1440.1.1 = { religion = b }\n1430.1.1 = { religion = c }", "/religion", "c"},
        HistoryCase{"a later block's post_start", "1444.11.12 = { religion = b }", "/dated_blocks/0/post_start",
                    true},
        HistoryCase{"undated elector yes", "elector = yes", "/elector", true},
        HistoryCase{"dated elector with another text", "elector = yes\n1400.1.1 = { elector = true }", "/elector",
                    false},
        HistoryCase{"undated accepted cultures twice", "add_accepted_culture = a\nadd_accepted_culture = a",
                    "/accepted_cultures", Json::array({"a", "a"})},
        HistoryCase{"dated accepted cultures twice",
                    "1400.1.1 = { add_accepted_culture = a }\n1401.1.1 = { add_accepted_culture = a }",
                    "/accepted_cultures", Json::array({"a"})},
        HistoryCase{"dated removal takes every copy",
                    "add_accepted_culture = a\nadd_accepted_culture = b\nadd_accepted_culture = a\n"
                    "remove_accepted_culture = b\n1400.1.1 = { remove_accepted_culture = a }",
                    "/accepted_cultures", Json::array({"b"})},
        HistoryCase{"reforms added once when dated",
                    "add_government_reform = a\n1400.1.1 = { add_government_reform = a add_government_reform = b }",
                    "/government_reforms", Json::array({"a", "b"})},
        HistoryCase{"mercantilism that does not parse is ignored when dated",
                    "mercantilism = 0.25\n1400.1.1 = { mercantilism = x }", "/mercantilism", 0.25},
        HistoryCase{"non-finite mercantilism is null", "mercantilism = inf", "/mercantilism", nullptr},
        HistoryCase{"government rank", "government_rank = 1\n1400.1.1 = { government_rank = +3 }",
                    "/government_rank", 3},
        HistoryCase{"rivals and friends undated only",
                    "historical_rival = DAN\nhistorical_friend = NOR\n1400.1.1 = { historical_rival = RUS }",
                    "/historical_rivals", Json::array({"DAN"})},
        HistoryCase{"two monarch blocks of one date",
                    "1400.1.1 = { monarch = { name = A } }\n1400.1.1 = { monarch = { name = B } }", "/ruler/name",
                    "B"},
        HistoryCase{"no ruler yet",
                    "1500.1.1 = { monarch = { name = A } }", "/ruler_reason",
                    "No monarch is defined at 1444.11.11 \u2014 the earliest ruler is dated after the selected date "
                    "(e.g. a junior partner in a personal union). Create a starting ruler to override."}));

// A key with no localisation is turned into a readable name, monarchy into Monarchy, while a value
// the history does not set has no name at all.
TEST(load_country_details, names_from_the_localisation) {
    CountryWorld w = history("government = monarchy\nreligion = catholic\nprimary_culture = swedish");
    // The empty SWE_ADJ is deliberate: an entry that exists but is empty must be given as an empty
    // string and not as missing.
    const LocMap loc{{"SWE", "Sweden"}, {"SWE_ADJ", ""}, {"catholic", "Catholic"}};
    const CountryDetails d = w.details("SWE", kStart, loc);
    EXPECT_EQ(d.localized_name, "Sweden");
    EXPECT_EQ(d.adjective, "");
    EXPECT_EQ(d.government_name, "Monarchy");
    EXPECT_EQ(d.religion_name, "Catholic");
    EXPECT_EQ(d.primary_culture_name, "Swedish");
    EXPECT_EQ(d.technology_group_name, std::nullopt);
    // The counterpart of the empty adjective above: with no entry in the map there is no value.
    EXPECT_EQ(w.details("SWE").adjective, std::nullopt);
}

// Without definitions no definition file is written, which differs from a file that has no
// matching line.
struct CapitalNameCase {
    const char* behaviour;
    LocMap loc;
    std::optional<std::string> definitions;
    std::optional<std::string> expected;
};

class CapitalNameTable : public ::testing::TestWithParam<CapitalNameCase> {};

// The capital is province 1 in each case, so the name is looked for first under PROV1 and then in
// the lines of definition.csv whose id is 1.
TEST_P(CapitalNameTable, the_localisation_else_the_last_definition_line) {
    const CapitalNameCase& c = GetParam();
    CountryWorld w = history("capital = 1");
    // Written after the world is built but before details() opens it, so the loader sees the file.
    if (c.definitions) w.write("game/map/definition.csv", *c.definitions);
    EXPECT_EQ(w.details("SWE", kStart, c.loc).capital_name, c.expected) << c.behaviour;
}

// In the second case three lines have the id 1. The first names Old; the next, with id +1, names
// Stockholm, and neither its unreadable colours nor the spaces around the name matter; the third
// has an empty name and does not replace it. The line of province 2 is ignored, so Stockholm
// remains. A line with four fields has no name field at all.
INSTANTIATE_TEST_SUITE_P(
    load_country_details, CapitalNameTable,
    ::testing::Values(
        CapitalNameCase{"an empty localisation counts", {{"PROV1", ""}}, "1;1;2;3;Stockholm;x\n", ""},
        CapitalNameCase{"the last line of the id with a name", {},
                        "province;r;g;b;x;y\r\n1;1;2;3;Old;x\r\n+1;a;b;c; Stockholm \r\n1;1;2;3;;x\r\n2;1;2;3;B\n",
                        "Stockholm"},
        CapitalNameCase{"a line with four fields does not count", {}, "1;1;2;3\n", std::nullopt},
        CapitalNameCase{"no table", {}, std::nullopt, std::nullopt}));

// A reason is given only when a history file exists but has no ruler yet. With no file, the ruler
// reason stays empty too, and the name falls back to the tag.
TEST(load_country_details, without_a_history_file_no_ruler_reason) {
    const CountryDetails d = CountryWorld().details();
    EXPECT_EQ(d.history_file, std::nullopt);
    EXPECT_EQ(d.ruler_reason, std::nullopt);
    EXPECT_EQ(d.name, "SWE");
    EXPECT_FALSE(d.elector);
}

// The world has no tag table, country file or history, only an ideas file. The search for
// SWE_ideas must not depend on any of the others.
TEST(load_country_details, ideas_are_searched_without_any_country_file) {
    CountryWorld w(Files{{"common/ideas/a.txt", "SWE_ideas = { }"}});
    EXPECT_TRUE(w.details().ideas.has_value());
}

// A small world for the whole answer: a tag table, a country file, a
// history with a dated block before and one after the view date.
const Files kSmallWorld = {
    {"common/country_tags/00_countries.txt", "SWE = \"countries/Sweden.txt\"\n"},
    {"common/countries/Sweden.txt",
     "graphical_culture = westerngfx\ncolor = { 5 80 160 }\nrevolutionary_colors = { 1 x 2 3 }\n"
     "historical_idea_groups = { offensive_ideas }\nhistorical_units = { western_medieval_infantry }\n"
     "monarch_names = { \"Erik #1\" = 100 \"Karl #0\" = -10 }\nleader_names = { Horn }\n"
     "ship_names = { \"Kronan\" }\n"},
    {"history/countries/SWE - Sweden.txt",
     "government = monarchy\ngovernment_rank = 1\nprimary_culture = swedish\nreligion = catholic\n"
     "technology_group = western\ncapital = 1\nadd_accepted_culture = finnish\nhistorical_rival = DAN\n"
     "1440.1.1 = {\n\tmonarch = { name = Erik dynasty = Pommern adm = 3 dip = 4 mil = 2 }\n"
     "\tadd_ruler_personality = kind_personality\n\tqueen = { name = Anna female = yes }\n}\n"
     "1448.1.1 = {\n\tmonarch = { name = Karl adm = 4.5 }\n\tcapital = 2\n\tremove_accepted_culture = finnish\n"
     "\their = { name = Sten claim = 90 leader = { fire = 1 shock = 2 manuever = 3 siege = 0 } }\n}\n"},
    {"common/ideas/00_country_ideas.txt",
     "SWE_ideas = { start = { army_tradition = 1 } bonus = { discipline = 0.05 } great_navy = { navy_size = 0.1 } }\n"},
    {"map/definition.csv", "province;red;green;blue;x;x\n1;1;2;3;Stockholm;x\n2;1;2;4;Uppsala;x\n"},
};

// The file is the name of the stored text that the whole answer must equal at this date.
struct GoldenCase {
    GameDate view_date;
    const char* file;
};

class CountryGoldenTable : public ::testing::TestWithParam<GoldenCase> {};

// Covers what the tables above leave out: the order of the keys, the layout and the presence of
// every field in one answer.
TEST_P(CountryGoldenTable, whole_answer_matches_its_golden_text) {
    CountryWorld w(kSmallWorld);
    // Only province 2 has a localised name. The capital of the later date takes its name from
    // here, while that of the start date, province 1, takes it from definition.csv.
    const LocMap loc{{"SWE", "Sweden"}, {"SWE_ADJ", "Swedish"}, {"PROV2", "Uppsala län"}};
    // Two spaces of indentation and a closing newline are part of the compared text, so the stored
    // files must have both.
    const std::string answer = Json(w.details("SWE", GetParam().view_date, loc)).dump(2) + "\n";
    // The whole answer is printed on a mismatch, which lets it be compared with the stored text or
    // taken over after an intended change.
    EXPECT_EQ(answer, test::golden(GetParam().file)) << answer;
}

// The start date lies between the blocks of 1440 and 1448, so only the first has taken effect. At
// 1450.1.1 both have: Karl follows Erik, the capital moves from 1 to 2 and finnish leaves the
// accepted cultures.
INSTANTIATE_TEST_SUITE_P(load_country_details, CountryGoldenTable,
                         ::testing::Values(GoldenCase{kStart, "country_details_at_start.json"},
                                           GoldenCase{{1450, 1, 1}, "country_details_after_block.json"}));

}  // namespace
}  // namespace rk::gamedata
