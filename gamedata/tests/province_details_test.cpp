// Tests of the province details: which history file is read or proposed,
// the names, the history values at the start and at the view date, the
// statements kept as text, the geography lookups and the whole answer.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/src/province_details.hpp"
#include "gamefiles/src/white_space.hpp"
#include "gamedata/tests/golden_text.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::gamedata {
namespace {

using gamefiles::GameDate;
using gamefiles::LocMap;

// The view date that details() takes when a test names none. A block dated on this very day still
// applies.
constexpr GameDate kStart{1444, 11, 11};

using Files = gamefiles::test::TreeFiles;

// An installation for one test, built from files whose paths are relative to the game folder.
// Paths given later to write() and unreadable() begin with the layer instead, as in
// "game/history/..." or "mod/history/...".
struct ProvinceWorld : gamefiles::test::InstallTree {
    using InstallTree::InstallTree;
    // Opens the tree without the mod layer; a test that needs the mod calls build_province_details
    // itself.
    ProvinceDetails details(std::uint32_t id, GameDate date = kStart, const LocMap& loc = {}) const {
        return build_province_details(open(false), loc, id, date);
    }
};

// Reads one value of the answer through its JSON form, for example "/dated_blocks/0/date". A path
// that does not exist throws, so a null expected at "/owner" also checks that the field is
// written.
Json at(const ProvinceDetails& d, const std::string& pointer) { return Json(d).at(Json::json_pointer(pointer)); }

TEST(province_details, province_without_file_or_definition_line) {
    // The table names province 8 alone and there is no history folder, so province 7 has to get by
    // on fallbacks.
    ProvinceWorld w(Files{{"map/definition.csv", "province;red;green;blue;x;x\n8;1;2;3;Other;x\n"}});
    ProvinceDetails d = w.details(7);
    // With nothing to read, the answer proposes a file name, built from the id and the fallback
    // name.
    EXPECT_EQ(d.file, "history/provinces/7 - Province 7.txt");
    EXPECT_FALSE(d.exists);
    EXPECT_EQ(d.definition_name, "");
    EXPECT_EQ(d.localized_name, "Province 7");
    EXPECT_EQ(d.owner, std::nullopt);
    // Comparing with a default record through JSON covers all the fields that are written out, not
    // just the owner.
    EXPECT_EQ(Json(d.top_level), Json(ProvinceHistoryFields{}));
    EXPECT_EQ(Json(d.effective_1444), Json(ProvinceHistoryFields{}));
    EXPECT_TRUE(d.raw_remainder.empty());
    EXPECT_TRUE(d.dated_blocks.empty());

    // The localised name needs neither a definition line nor a history file.
    EXPECT_EQ(w.details(7, kStart, LocMap{{"PROV7", "Seven"}}).localized_name, "Seven");
}

// A set of files in the history folder and the one that should be chosen for province 123.
struct FileChoiceCase {
    const char* behaviour;
    // Name to content; a null content is a file that cannot be read.
    std::vector<std::pair<const char*, const char*>> files;
    const char* file;
    // Null means that no file was read, in which case the file field holds a proposed name.
    const char* owner;
};

// Runs each set of files in a world of its own.
class HistoryFileTable : public ::testing::TestWithParam<FileChoiceCase> {};

TEST_P(HistoryFileTable, the_last_readable_candidate_is_read) {
    const FileChoiceCase& c = GetParam();
    ProvinceWorld w;
    for (const auto& [name, content] : c.files) {
        const std::string rel = std::string("game/history/provinces/") + name;
        // A null content makes an entry that exists but cannot be read, so the choice has to move
        // on to another candidate.
        if (content) w.write(rel, content);
        else w.unreadable(rel);
    }
    ProvinceDetails d = w.details(123);
    EXPECT_EQ(d.file, c.file) << c.behaviour;
    // The expected owner also says whether a file was read, since each readable candidate in the
    // table sets one.
    EXPECT_EQ(d.exists, c.owner != nullptr) << c.behaviour;
    EXPECT_EQ(d.owner, c.owner ? std::optional<std::string>(c.owner) : std::nullopt) << c.behaviour;
}

// The leading digits of a file name are its id, read as a whole number: 0123 and 123abc match 123,
// while 12 and 1234 do not. 4294967419 is 2^32 + 123 and would wrap to 123 in 32 bits, so its
// refusal shows that overflow is checked. Among the matches the last by name wins, and an
// unreadable one passes the turn to the one before it. When none is left, the answer falls back to
// the proposed name and reports no file.
INSTANTIATE_TEST_SUITE_P(
    build_province_details, HistoryFileTable,
    ::testing::Values(
        FileChoiceCase{"Beta comes later by name", {{"123 - Alpha.txt", "owner = AAA"}, {"123 - Beta.txt", "owner = BBB"}},
                       "history/provinces/123 - Beta.txt", "BBB"},
        FileChoiceCase{"unreadable Beta falls back to Alpha", {{"123 - Alpha.txt", "owner = AAA"}, {"123 - Beta.txt", nullptr}},
                       "history/provinces/123 - Alpha.txt", "AAA"},
        FileChoiceCase{"digits then letters, extension in capitals", {{"123abc.TXT", "owner = CCC"}},
                       "history/provinces/123abc.TXT", "CCC"},
        FileChoiceCase{"leading zeros and a hyphen", {{"0123-x.Txt", "owner = DDD"}}, "history/provinces/0123-x.Txt",
                       "DDD"},
        FileChoiceCase{"a name beginning with a letter never",
                       {{"A123.txt", "owner = EEE"}, {"x 123.txt", "owner = EEE"}},
                       "history/provinces/123 - Province 123.txt", nullptr},
        FileChoiceCase{"other ids, other extensions, overflowing digits",
                       {{"1234 - X.txt", "owner = F"}, {"12 - X.txt", "owner = F"}, {"123 - X.csv", "owner = F"},
                        {"4294967419 - X.txt", "owner = F"}, {"123 - X.txt.bak", "owner = F"}},
                       "history/provinces/123 - Province 123.txt", nullptr},
        FileChoiceCase{"no candidate reads", {{"123 - Alpha.txt", nullptr}}, "history/provinces/123 - Province 123.txt",
                       nullptr}));

TEST(province_details, mod_file_shadows_the_installation_file_of_its_name) {
    ProvinceWorld w(Files{{"history/provinces/5 - A.txt", "owner = BAS"}});
    // Both layers hold a file of the same name. The relative path in the answer is therefore the
    // same for either, and the owner is what tells which one was read.
    w.write("mod/history/provinces/5 - A.txt", "owner = MOD");
    // Called directly because details() leaves the mod out.
    ProvinceDetails d = build_province_details(w.open(true), {}, 5, kStart);
    EXPECT_EQ(d.file, "history/provinces/5 - A.txt");
    EXPECT_EQ(d.owner, "MOD");
}

// A definition table and a localisation, with the three names that follow from them.
struct NameCase {
    const char* behaviour;
    // Null leaves the table out of the tree altogether.
    const char* definitions;
    LocMap loc;
    const char* definition_name;
    const char* localized_name;
    // The file name without its folder.
    const char* file;
};

class NameTable : public ::testing::TestWithParam<NameCase> {};

// There is no history file in these worlds, so the file field shows the proposed name and thereby
// which of the names it is built from.
TEST_P(NameTable, definition_line_and_localisation_name_the_province) {
    const NameCase& c = GetParam();
    Files files;
    if (c.definitions) files["map/definition.csv"] = c.definitions;
    ProvinceWorld w(files);
    ProvinceDetails d = w.details(7, kStart, c.loc);
    EXPECT_EQ(d.definition_name, c.definition_name) << c.behaviour;
    EXPECT_EQ(d.localized_name, c.localized_name) << c.behaviour;
    EXPECT_EQ(d.file, std::string("history/provinces/") + c.file) << c.behaviour;
}

// The displayed name is the PROV text if there is one, even an empty one, then the definition
// name, then "Province 7". The proposed file name ignores the localisation: with PROV7 as "Ulma"
// it is still "7 - Ulm.txt". A later line for the same id replaces an earlier one, even by an
// empty name, so "7;1;2;3;" after Ulm leads to "Province 7". A line with four fields is skipped,
// and " +007 " reads as 7.
INSTANTIATE_TEST_SUITE_P(
    build_province_details, NameTable,
    ::testing::Values(
        NameCase{"plain line", "province;r;g;b;x;x\n7;1;2;3;Ulm;x\n", {}, "Ulm", "Ulm", "7 - Ulm.txt"},
        NameCase{"PROV key localised to the empty text", "7;1;2;3;Ulm;x\n", {{"PROV7", ""}}, "Ulm", "", "7 - Ulm.txt"},
        NameCase{"PROV key localised", "7;1;2;3;Ulm;x\n", {{"PROV7", "Ulma"}}, "Ulm", "Ulma", "7 - Ulm.txt"},
        NameCase{"CRLF line ends", "7;1;2;3;Ulm;x\r\n8;1;2;3;Bern\r\n", {}, "Ulm", "Ulm", "7 - Ulm.txt"},
        NameCase{"Latin-1 byte decodes as U+FFFD", "7;1;2;3;K\xF6ln;x\r\n", {}, "K\xEF\xBF\xBDln", "K\xEF\xBF\xBDln",
                 "7 - K\xEF\xBF\xBDln.txt"},
        NameCase{"fields trimmed, plus sign, leading zeros", " +007 ;1;2;3;  Ulm \t;x\n", {}, "Ulm", "Ulm",
                 "7 - Ulm.txt"},
        NameCase{"later line replaces", "7;1;2;3;Ulm;x\n7;1;2;3;Bern;x\n", {}, "Bern", "Bern", "7 - Bern.txt"},
        NameCase{"colour fields are not read", "7;red;;-1;Ulm\n", {}, "Ulm", "Ulm", "7 - Ulm.txt"},
        NameCase{"four fields are no line", "7;1;2;3\n", {}, "", "Province 7", "7 - Province 7.txt"},
        NameCase{"empty fifth field", "7;1;2;3;Ulm\n7;1;2;3;\n", {}, "", "Province 7", "7 - Province 7.txt"},
        NameCase{"id that does not parse", "7x;1;2;3;Ulm\n-7;1;2;3;Ulm\n", {}, "", "Province 7", "7 - Province 7.txt"},
        NameCase{"no definition table", nullptr, {}, "", "Province 7", "7 - Province 7.txt"}));

// A definition name and the file name proposed for it.
struct UnsafeNameCase {
    const char* name;
    const char* file;
};

class UnsafeNameTable : public ::testing::TestWithParam<UnsafeNameCase> {};

TEST_P(UnsafeNameTable, proposed_file_name_is_safe) {
    // The name is placed in the fifth field, with a further field after it, so none of the test
    // names may hold a semicolon or a line break.
    ProvinceWorld w(Files{{"map/definition.csv", std::string("7;1;2;3;") + GetParam().name + ";x\n"}});
    ProvinceDetails d = w.details(7);
    EXPECT_EQ(d.file, std::string("history/provinces/") + GetParam().file) << GetParam().name;
    // The replacement concerns the file name alone; the definition name keeps its characters and
    // is just trimmed.
    EXPECT_EQ(d.definition_name, gamefiles::trim_unicode_space(GetParam().name));
}

// Each separator, reserved character and control character becomes one underscore, so three
// control bytes in a row give "___". Dots stay, as in ".._.._etc", but a name made of nothing but
// dots and white space, here including U+2003, gives way to "Province 7". Some literals are split
// in two because a hexadecimal escape would otherwise take the following e or b as a further
// digit.
INSTANTIATE_TEST_SUITE_P(
    build_province_details, UnsafeNameTable,
    ::testing::Values(UnsafeNameCase{"a/b\\c:d*e?f\"g<h>i|j", "7 - a_b_c_d_e_f_g_h_i_j.txt"},
                      UnsafeNameCase{"../../etc", "7 - .._.._etc.txt"},
                      UnsafeNameCase{"Tab\there\x01\x1F\x7F" "end", "7 - Tab_here___end.txt"},
                      UnsafeNameCase{"...", "7 - Province 7.txt"},
                      UnsafeNameCase{". . \xE2\x80\x83.", "7 - Province 7.txt"},
                      UnsafeNameCase{"St. Gallen.", "7 - St. Gallen..txt"},
                      UnsafeNameCase{"\xC3\x9C" "berlingen", "7 - \xC3\x9C" "berlingen.txt"}));

// The text of a history file and selected values of the resulting answer.
struct HistoryCase {
    const char* behaviour;
    const char* history;
    // JSON pointers into the answer and the values expected there.
    std::vector<std::pair<const char*, Json>> expected;
};

// Each case is read as the history of province 1, at the start date.
class HistoryTable : public ::testing::TestWithParam<HistoryCase> {};

TEST_P(HistoryTable, statements_give_the_records_at_start_and_view_date) {
    const HistoryCase& c = GetParam();
    ProvinceWorld w(Files{{"history/provinces/1 - A.txt", c.history}});
    ProvinceDetails d = w.details(1);
    // Looks at the listed pointers and no others, so a case says nothing about the rest of the
    // answer. The pointer is printed because one case may check several.
    for (const auto& [pointer, value] : c.expected) EXPECT_EQ(at(d, pointer), value) << c.behaviour << " " << pointer;
}

// The row for a statement kept as text: a block is written out on one line with its braces, and
// is_block tells it from a plain value. A key of four numbers is no date, so this row is the only
// trace of the statement.
const Json kFourNumberRow = {{"key", "1400.1.1.1"}, {"value", "{ owner = BBB }"}, {"is_block", true}};
// A real date gives the same kind of row, in addition to its entry among the dated blocks.
const Json kDatedRow = {{"key", "1400.1.1"}, {"value", "{ owner = BBB }"}, {"is_block", true}};

// Undated statements are applied first wherever they stand, then the dated blocks up to the date
// in file order. With AAA at the top, 1400.1.1 setting BBB and a following 1300.1.1 setting CCC,
// the result is CCC, although 1300 is the earlier date. The top-level record holds the undated
// statements alone. Inside a block, "fort_15th = no" takes a building away again, and "owner = { X
// }" sets nothing. A history key with a block for a value is also missing from the remainder,
// while a bare word is kept there with an empty key.
INSTANTIATE_TEST_SUITE_P(
    build_province_details, HistoryTable,
    ::testing::Values(
        HistoryCase{"block on the view date applies",
                    "owner = AAA\n1444.11.11 = { owner = BBB }",
                    {{"/owner", "BBB"}, {"/top_level/owner", "AAA"}, {"/dated_blocks/0/post_start", false}}},
        HistoryCase{"block a day later does not",
                    "owner = AAA\n1444.11.12 = { owner = BBB }",
                    {{"/owner", "AAA"}, {"/effective_1444/owner", "AAA"}, {"/dated_blocks/0/post_start", true}}},
        HistoryCase{"blocks apply in file order, not by date",
                    "owner = AAA\n1400.1.1 = { owner = BBB }\n1300.1.1 = { owner = CCC }",
                    {{"/top_level/owner", "AAA"}, {"/effective_1444/owner", "CCC"}, {"/owner", "CCC"}}},
        HistoryCase{"undated statement after the blocks counts first",
                    "1400.1.1 = { controller = BBB }\n1500.1.1 = { controller = CCC }\ncontroller = AAA",
                    {{"/top_level/controller", "AAA"}, {"/effective_1444/controller", "BBB"}}},
        HistoryCase{"undated statement after a block that does not set it",
                    "1400.1.1 = { owner = BBB }\ncontroller = AAA",
                    {{"/top_level/controller", "AAA"}, {"/effective_1444/controller", "AAA"}}},
        HistoryCase{"four-number key is no date",
                    "1400.1.1.1 = { owner = BBB }",
                    {{"/raw_remainder", Json::array({kFourNumberRow})},
                     {"/dated_blocks", Json::array()},
                     {"/owner", nullptr}}},
        HistoryCase{"every dated block is also kept as text",
                    "1400.1.1 = { owner = BBB }",
                    {{"/raw_remainder", Json::array({kDatedRow})}, {"/dated_blocks/0/date", "1400.1.1"}}},
        HistoryCase{"building flag at the top and removed by an applied block",
                    "fort_15th = yes\n1400.1.1 = { fort_15th = no }\n1500.1.1 = { temple = yes }",
                    {{"/top_level/buildings", {"fort_15th"}}, {"/effective_1444/buildings", Json::array()}}},
        HistoryCase{"block items with any key go to the field rule",
                    "1400.1.1 = { temple = yes add_core = AAA AAA owner = { X } }",
                    {{"/top_level/buildings", Json::array()},
                     {"/effective_1444/buildings", {"temple"}},
                     {"/effective_1444/cores", {"AAA"}},
                     {"/effective_1444/owner", nullptr}}},
        HistoryCase{"history key with a block value is dropped",
                    "owner = { AAA }\nculture = x",
                    {{"/raw_remainder", Json::array()}, {"/top_level/owner", nullptr}, {"/top_level/culture", "x"}}},
        HistoryCase{"other statements are kept in order",
                    "AAA\nmodifier = x\nfort = Yes\nfort_15th = yes\n1400.1.1 = BBB\nextra = { }",
                    {{"/raw_remainder",
                      Json::parse(R"([{"key":"","value":"AAA","is_block":false},)"
                                  R"({"key":"modifier","value":"x","is_block":false},)"
                                  R"({"key":"fort","value":"Yes","is_block":false},)"
                                  R"({"key":"1400.1.1","value":"BBB","is_block":false},)"
                                  R"({"key":"extra","value":"{ }","is_block":true}])")},
                     {"/top_level/buildings", {"fort_15th"}},
                     {"/dated_blocks", Json::array()}}}));

// The map files of one world and the geography expected for one of its provinces.
struct GeographyCase {
    const char* behaviour;
    Files files;
    // Mostly province 1; the nested colour case asks for 151, a number that occurs there merely as
    // a colour value and in an inner block.
    std::uint32_t id;
    // The whole geography object.
    const char* geography;
};

// Each case supplies just the map files it needs; a lookup without its file gives null, or false
// for the two flags.
class GeographyTable : public ::testing::TestWithParam<GeographyCase> {};

TEST_P(GeographyTable, lookups_name_where_the_province_lies) {
    const GeographyCase& c = GetParam();
    ProvinceWorld w(c.files);
    // Just a1 has a localised name, so the other names expected in the table are humanised keys,
    // such as "R1" for r1.
    const LocMap loc{{"a1", "First Area"}};
    // The whole object is compared, so a lookup that finds something it should not fails the case
    // as well.
    EXPECT_EQ(Json(w.details(c.id, kStart, loc).geography), Json::parse(c.geography)) << c.behaviour;
}

// Pieces of the expected geography JSON.
#define GEO(area, region, superregion, node, climate, winter, impassable, monsoon, continent, terrain, water)      \
    "{\"area\":" area ",\"region\":" region ",\"superregion\":" superregion ",\"trade_node\":" node               \
    ",\"climate\":" climate ",\"winter\":" winter ",\"impassable\":" impassable ",\"monsoon\":" monsoon            \
    ",\"continent\":" continent ",\"terrain_override\":" terrain ",\"water\":" water "}"
// The arguments of these macros must be string literals, since the JSON text is formed by the
// joining of adjacent literals.
#define KN(key, name) "{\"key\":\"" key "\",\"name\":\"" name "\"}"
// Stands for a lookup without a result. The impassable and water places take "true" or "false"
// instead, as those two are flags.
#define NONE "null"

// The lookups chain: province 1 is first listed by area a1, then r1 lists a1, then s2 lists r1. r0
// is passed over because its first areas entry is a text, and s1 because "x = r1" is a keyed entry
// and not a list item. The same first-entry rule explains n1, whose first members block holds 3,
// and the default.map case, where "sea_starts = x" hides the later block. Numbers in a nested
// color block list nothing. In climate.txt the first matching block of each kind wins, so
// mild_winter beats severe_winter.
INSTANTIATE_TEST_SUITE_P(
    build_province_details, GeographyTable,
    ::testing::Values(
        GeographyCase{"no geography files", {}, 1,
                      GEO(NONE, NONE, NONE, NONE, NONE, NONE, "false", NONE, NONE, NONE, "false")},
        GeographyCase{"area, region and superregion",
                      {{"map/area.txt", "a0 = { 2 }\na1 = { +1 3 }\na2 = { 1 }"},
                       {"map/region.txt",
                        "r0 = { areas = x areas = { a1 } }\nr1 = { areas = { a0 a1 } }\nr2 = { areas = { a1 } }"},
                       {"map/superregion.txt", "s0 = { r0 }\ns1 = { x = r1 }\ns2 = { r2 r1 }"}},
                      1,
                      GEO(KN("a1", "First Area"), KN("r1", "R1"), KN("s2", "S2"), NONE, NONE, NONE, "false", NONE,
                          NONE, NONE, "false")},
        GeographyCase{"area listed by no region",
                      {{"map/area.txt", "a1 = { 1 }"},
                       {"map/region.txt", "r1 = { areas = { a2 } a1 }"},
                       {"map/superregion.txt", "s1 = { r1 }"}},
                      1,
                      GEO(KN("a1", "First Area"), NONE, NONE, NONE, NONE, NONE, "false", NONE, NONE, NONE, "false")},
        GeographyCase{"a nested colour block lists no area",
                      {{"map/area.txt", "a1 = { color = { 7 12 151 } 1 }\nouter = { inner = { 151 } }"}},
                      151, GEO(NONE, NONE, NONE, NONE, NONE, NONE, "false", NONE, NONE, NONE, "false")},
        GeographyCase{"00_tradenodes not listing, a later file listing",
                      {{"common/tradenodes/00_tradenodes.txt", "n0 = { members = { 2 } }"},
                       {"common/tradenodes/01_more.txt", "n1 = { members = { 1 } }"}},
                      1, GEO(NONE, NONE, NONE, KN("n1", "N1"), NONE, NONE, "false", NONE, NONE, NONE, "false")},
        GeographyCase{"without 00_tradenodes every file of the folder",
                      {{"common/tradenodes/01_a.txt", "n0 = { location = 1 members = { 2 } }"},
                       {"common/tradenodes/02_b.TXT", "n1 = { members = { 3 } members = { 1 } }\nn2 = { members = { 1 } }"},
                       {"common/tradenodes/03_c.txt", "n3 = { members = { 1 } }"}},
                      1, GEO(NONE, NONE, NONE, KN("n2", "N2"), NONE, NONE, "false", NONE, NONE, NONE, "false")},
        GeographyCase{"climate blocks: the first of each kind",
                      {{"map/climate.txt",
                        "arid = { 1 }\ntropical = { 1 }\nmild_winter = { 1 }\nsevere_winter = { 1 }\n"
                        "impassable = { 1 }\nsevere_monsoon = { 1 }\nequator_y_on_province_image = 656"}},
                      1,
                      GEO(NONE, NONE, NONE, NONE, KN("arid", "Arid"), KN("mild_winter", "Mild Winter"), "true",
                          KN("severe_monsoon", "Severe Monsoon"), NONE, NONE, "false")},
        GeographyCase{"continent: any keyed block counts",
                      {{"map/continent.txt", "island_check_provinces = { 1 }\neurope = { 1 }"}},
                      1,
                      GEO(NONE, NONE, NONE, NONE, NONE, NONE, "false", NONE,
                          KN("island_check_provinces", "Island Check Provinces"), NONE, "false")},
        GeographyCase{"terrain override of a category",
                      {{"map/terrain.txt",
                        "terrain = { x = { 1 } }\ncategories = {\n grass = { terrain_override = none "
                        "terrain_override = { 1 } }\n hills = { color = { 1 } terrain_override = { 5 1 } }\n}\n"
                        "categories = { late = { terrain_override = { 1 } } }"}},
                      1, GEO(NONE, NONE, NONE, NONE, NONE, NONE, "false", NONE, NONE, KN("hills", "Hills"), "false")},
        GeographyCase{"lakes only make water",
                      {{"map/default.map", "sea_starts = { 2 3 }\nlakes = { 1 }"}},
                      1, GEO(NONE, NONE, NONE, NONE, NONE, NONE, "false", NONE, NONE, NONE, "true")},
        GeographyCase{"only the first sea_starts and lakes count",
                      {{"map/default.map", "sea_starts = x\nsea_starts = { 1 }\nlakes = { 2 }\nlakes = { 1 }"}},
                      1, GEO(NONE, NONE, NONE, NONE, NONE, NONE, "false", NONE, NONE, NONE, "false")}));

#undef GEO
#undef KN
#undef NONE

// Trade node files in either layer and the key of the node that should be found for province 7.
struct TradeNodeCase {
    const char* behaviour;
    // Paths under the tree: game/... and mod/....
    Files files;
    // No value means that the province belongs to no node.
    std::optional<std::string> node;
};

// Kept apart from the geography table because these cases need files in the mod layer too.
class TradeNodeTable : public ::testing::TestWithParam<TradeNodeCase> {};

// Province 7 throughout.
TEST_P(TradeNodeTable, the_first_merged_node_listing_the_province) {
    const TradeNodeCase& c = GetParam();
    gamefiles::test::GameTree t;
    for (const auto& [rel, text] : c.files) t.write(rel, text);
    // The mod layer is opened for all cases, also for those that write no mod file.
    const ProvinceDetails d = build_province_details(t.open(true), {}, 7, kStart);
    // Reduces the result to its key, since the displayed name is not at issue here.
    const std::optional<std::string> node =
        d.geography.trade_node ? std::optional(d.geography.trade_node->key) : std::nullopt;
    EXPECT_EQ(node, c.node) << c.behaviour;
}

// Nodes are merged by key before the search: a later definition replaces the content but keeps the
// place of the first. When a is { 6 } and then becomes { 7 } in a later file, it still stands
// ahead of b, so a wins although b listed 7 earlier. A mod redefinition without 7 takes the
// province away from a, and the search goes on to c. A mod file with the same name replaces the
// game's file before any merging. Neither "location = 7" nor a bare 7 directly in the node makes
// the province a member.
INSTANTIATE_TEST_SUITE_P(
    build_province_details, TradeNodeTable,
    ::testing::Values(
        TradeNodeCase{"a node of 00_tradenodes.txt",
                      {{"game/common/tradenodes/00_tradenodes.txt",
                        "a = { location = 6 members = { 6 } }\nb = { location = 7 members = { 8 +7 } }"}},
                      "b"},
        TradeNodeCase{"a node of a later file",
                      {{"game/common/tradenodes/00_tradenodes.txt", "a = { members = { 6 } }"},
                       {"game/common/tradenodes/01_more.txt", "b = { location = 7 members = { 7 } }"}},
                      "b"},
        TradeNodeCase{"a node of a later mod file",
                      {{"game/common/tradenodes/00_tradenodes.txt", "a = { members = { 6 } }"},
                       {"mod/common/tradenodes/01_mod.txt", "b = { members = { 7 } }"}},
                      "b"},
        TradeNodeCase{"the mod redefines the node without the province",
                      {{"game/common/tradenodes/00_tradenodes.txt", "a = { members = { 7 } }"},
                       {"mod/common/tradenodes/01_mod.txt", "a = { members = { 6 } }\nc = { members = { 7 } }"}},
                      "c"},
        TradeNodeCase{"the mod's file of the same name hides the game's",
                      {{"game/common/tradenodes/00_tradenodes.txt", "a = { members = { 7 } }"},
                       {"mod/common/tradenodes/00_tradenodes.txt", "a = { members = { 6 } }"}},
                      std::nullopt},
        TradeNodeCase{"a node redefined later keeps its first place",
                      {{"game/common/tradenodes/00_tradenodes.txt", "a = { members = { 6 } }\nb = { members = { 7 } }"},
                       {"game/common/tradenodes/01_more.txt", "a = { members = { 7 } }"}},
                      "a"},
        TradeNodeCase{"only a node's first members block counts",
                      {{"game/common/tradenodes/00_tradenodes.txt",
                        "a = { members = { 6 } members = { 7 } }\nb = { members = { 7 } }"}},
                      "b"},
        TradeNodeCase{"a province in no node",
                      {{"game/common/tradenodes/00_tradenodes.txt", "a = { location = 7 members = { 6 } }"},
                       {"game/common/tradenodes/01_more.txt", "b = { members = { 70 } }\nc = { 7 }"}},
                      std::nullopt}));

TEST(province_list_index, every_listed_id_gets_the_block_keys_in_order) {
    // Works on parsed text without a tree. Province 1 is listed twice by a. Province 2 is reached
    // through 2, +2 and 0002. The word x, the keyed "k = 3" and the nested { 3 } are no list items
    // of b, "c = 1" is no block, { 4 } has no key to record, and 4294967296 does not fit 32 bits.
    // That leaves two ids.
    auto index = province_list_index(gamefiles::parse_script(
        "a = { 1 2 1 }\nb = { +2 x k = 3 { 3 } }\nc = 1\n{ 4 }\nd = { 0002 4294967296 }"));
    EXPECT_EQ(index.size(), 2u);
    // A province listed twice in one block gets the key twice; repeats are not merged.
    EXPECT_EQ(index[1], (std::vector<std::string>{"a", "a"}));
    EXPECT_EQ(index[2], (std::vector<std::string>{"a", "b", "d"}));
}

// A small world for the whole answer: one province with a history file,
// a dated block before and one after the view date, and every geography file.
const Files kSmallWorld = {
    {"map/definition.csv", "province;red;green;blue;x;x\r\n12;10;20;30;Ulm;x\r\n13;11;20;30;Bern;x\r\n"},
    {"history/provinces/12 - Ulm.txt",
     "owner = AAA\ncontroller = AAA\nadd_core = AAA\nculture = swabian\nreligion = catholic\n"
     "base_tax = 3\nhre = yes\nfort_15th = yes\ndiscovered_by = western\n"
     "add_permanent_province_modifier = { name = \"free city\" duration = -1 }\n"
     "1444.11.1 = { base_tax = 4 }\n"
     "1450.1.1 = {\n\towner = BBB\n\tcontroller = BBB\n\tremove_core = AAA\n\tadd_core = BBB\n\tfort_15th = no\n}\n"},
    {"map/area.txt", "swabia_area = { color = { 1 2 3 } 12 13 }\n"},
    {"map/region.txt", "south_german_region = { areas = { swabia_area } }\n"},
    {"map/superregion.txt", "europe_superregion = { south_german_region }\n"},
    {"common/tradenodes/00_tradenodes.txt", "rhine = { location = 12 members = { 12 13 } }\n"},
    {"map/climate.txt", "mild_winter = { 12 }\n"},
    {"map/continent.txt", "europe = { 12 13 }\n"},
    {"map/terrain.txt", "categories = { hills = { terrain_override = { 12 } } }\n"},
    {"map/default.map", "sea_starts = { 1 }\nlakes = { 2 }\n"},
};

// A view date and the name of the golden text that holds the answer for it.
struct GoldenCase {
    GameDate view_date;
    const char* file;
};

// Both cases read the same world, so the two golden texts differ through the view date alone.
class GoldenTable : public ::testing::TestWithParam<GoldenCase> {};

// The earlier tables check single rules; this one pins the complete answer, including the order
// and layout of its fields. A change to the JSON form therefore needs both golden texts updated.
TEST_P(GoldenTable, whole_answer_matches_its_golden_text) {
    ProvinceWorld w(kSmallWorld);
    // Names the province and its area; the region, trade node and other places have no entry and
    // show humanised keys.
    const LocMap loc{{"PROV12", "Ulm an der Donau"}, {"swabia_area", "Swabia"}};
    // Indented by two spaces and ended with a line break, which the golden text has to match
    // exactly.
    const std::string answer = Json(w.details(12, GetParam().view_date, loc)).dump(2) + "\n";
    // Streams the complete answer, so a mismatch shows the text that was produced.
    EXPECT_EQ(answer, test::golden(GetParam().file)) << answer;
}

INSTANTIATE_TEST_SUITE_P(build_province_details, GoldenTable,
                         ::testing::Values(GoldenCase{kStart, "province_details_at_start.json"},
                                           GoldenCase{{1450, 1, 1}, "province_details_after_block.json"}));

}  // namespace
}  // namespace rk::gamedata
