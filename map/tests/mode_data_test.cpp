// Tests of the mode data: its binary form, and the groups, values and stripes
// each map mode gives on small game trees.
#include "map/src/mode_data.hpp"
#include "map/src/map_modes.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <utility>
#include <string>
#include <vector>

#include "gamedata/src/key_color.hpp"
#include "gamefiles/tests/temp_tree.hpp"
#include "map/src/terrain_map.hpp"
#include "map/tests/testdata_install.hpp"
#include "view_date.hpp"

namespace rk::map {
namespace {

using gamefiles::GameDate;
using gamefiles::LocMap;
using gamefiles::Rgb;
using gamefiles::test::GameTree;

using test::kDate;
// Marks a slot whose province has no value. It encodes as FF FF, that is 65535, so real values and
// group indices have to end at 65534. Value tables are indexed by province id, and the expected
// tables here hold this mark in slot 0.
constexpr std::uint16_t kNone = kNoValue;

// The colour expected for a key without a colour of its own. It is computed rather than written
// out, so the tests check that the fallback is used, not which colour a key gives.
Rgb key_colour(std::string_view key) { return gamedata::unpack_rgb(gamedata::key_color(key)); }

// ---- encode_mode_data ----------------------------------------------------------

struct EncodeCase {
    // Becomes part of the test's name through the generator lambda, so it has to be unique and
    // hold only letters, digits and underscores.
    const char* name;
    ModeData data;
    // JSON text compared byte for byte, so key order, spacing and number format count as well as
    // the content.
    const char* header;
    // The 16-bit values as they follow the header, low byte first; empty when the data holds no
    // values.
    std::vector<std::uint8_t> value_bytes;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in failures;
// without it the parameter would appear as raw bytes. It has to stay in the namespace of its type.
void PrintTo(const EncodeCase& c, std::ostream* os) { *os << c.name; }

class EncodeTable : public ::testing::TestWithParam<EncodeCase> {};

// Assembles the expected bytes by hand: a four-byte little-endian length that counts the header
// alone, the header, then the values with no padding between. A 72-byte header gives 72, 0, 0, 0.
TEST_P(EncodeTable, writes_header_length_header_then_values) {
    const EncodeCase& c = GetParam();
    const std::string header = c.header;
    // Only the two low bytes of the length are computed, so a header in this table has to stay
    // below 65536 bytes.
    std::vector<std::uint8_t> expected = {static_cast<std::uint8_t>(header.size()),
                                          static_cast<std::uint8_t>(header.size() >> 8), 0, 0};
    expected.insert(expected.end(), header.begin(), header.end());
    expected.insert(expected.end(), c.value_bytes.begin(), c.value_bytes.end());
    EXPECT_EQ(encode_mode_data(c.data), expected);
}

// Three slots for ids 0 to 2, because the table runs up to and including max_id. The two bytes of
// 0x0201 differ, so a swapped byte order would show; 123 at scale 10 stands for 12.3.
ModeData gradient_up_to_2() {
    ModeData data;
    data.kind = MapModeKind::Gradient;
    data.max_id = 2;
    data.value_scale = 10.0f;
    data.values = {kNone, 123, 0x0201};
    return data;
}

// The 0 in slot 1 is an index into groups, so province 1 belongs to ABC. value_scale keeps its
// default, which the header writes as null.
ModeData categorical_with_stripe() {
    ModeData data;
    data.kind = MapModeKind::Categorical;
    data.max_id = 1;
    data.groups = {{"ABC", "Gävle", {1, 2, 3}}};
    data.stripes = {{1, {80, 80, 80}}};
    data.values = {kNone, 0};
    return data;
}

// The default ModeData has maxId 0 but no values at all, so nothing follows its header. The
// categorical header is an ordinary literal, not a raw one, because the two UTF-8 bytes of the
// umlaut are written as escapes. The values 123 and 0x0201 become 123, 0 and 0x01, 0x02.
INSTANTIATE_TEST_SUITE_P(
    encode_mode_data, EncodeTable,
    ::testing::Values(
        EncodeCase{"raster", ModeData{},
                   R"({"kind":"raster","groups":[],"maxId":0,"valueScale":null,"stripes":[]})", {}},
        EncodeCase{"gradient", gradient_up_to_2(),
                   R"({"kind":"gradient","groups":[],"maxId":2,"valueScale":10.0,"stripes":[]})",
                   {0xFF, 0xFF, 123, 0, 0x01, 0x02}},
        EncodeCase{"categorical", categorical_with_stripe(),
                   "{\"kind\":\"categorical\",\"groups\":[{\"key\":\"ABC\",\"label\":\"G\xC3\xA4vle\",\"color\":[1,2,3]}"
                   "],\"maxId\":1,\"valueScale\":null,\"stripes\":[{\"id\":1,\"color\":[80,80,80]}]}",
                   {0xFF, 0xFF, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Pins the size as a number, independent of the header text in the table above. The size is
// asserted first because the next line reads four bytes from the start.
TEST(encode_mode_data, raster_is_the_seventy_byte_header_alone) {
    const std::vector<std::uint8_t> bytes = encode_mode_data(ModeData{});
    ASSERT_EQ(bytes.size(), 4u + 70u);
    EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4)), (std::vector<std::uint8_t>{70, 0, 0, 0}));
}

// The word gradient is two letters longer than raster, and 10.0 is as long as null, so 70 becomes
// 72, or 0x48. Three values of two bytes add the last 6.
TEST(encode_mode_data, gradient_header_length_is_72) {
    const std::vector<std::uint8_t> bytes = encode_mode_data(gradient_up_to_2());
    ASSERT_EQ(bytes.size(), 4u + 72u + 6u);
    EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4)), (std::vector<std::uint8_t>{0x48, 0, 0, 0}));
}

TEST(encode_mode_data, length_counts_bytes_of_a_non_ascii_label) {
    ModeData data = categorical_with_stripe();
    const std::size_t with_umlaut = encode_mode_data(data).size();
    data.groups[0].label = "Gavle";
    EXPECT_EQ(with_umlaut, encode_mode_data(data).size() + 1);
}

// A lone E4 byte starts a three-byte UTF-8 sequence, but the v after it cannot continue one. The
// encoder has to put U+FFFD, the bytes EF BF BD, in its place and keep the rest of the label.
TEST(encode_mode_data, invalid_utf8_label_is_replaced_not_fatal) {
    ModeData data = categorical_with_stripe();
    data.groups[0].label = "G\xE4vle";
    const std::vector<std::uint8_t> bytes = encode_mode_data(data);
    // Cuts off the four length bytes in front and the two 16-bit values at the end, which leaves
    // the JSON.
    const std::string text(bytes.begin() + 4, bytes.end() - 4);
    EXPECT_NE(text.find("G\xEF\xBF\xBDvle"), std::string::npos) << text;
}

// ---- build_mode_data -----------------------------------------------------------

// A game folder holding what a test writes; the mode data of one mode.
struct ModeTree : GameTree {
    // Puts the column line in front, so a test passes data rows only, each as id;r;g;b;name;x.
    // Empty rows give a file that has just the column line, which differs from having no file.
    void definitions(std::string_view rows) const { write("game/map/definition.csv", "province;r;g;b;x;x\n" + std::string(rows)); }
    // The province id stands only in the file name, so that is where the reader has to take it
    // from.
    void history(std::uint32_t id, std::string_view text) const {
        write("game/history/provinces/" + std::to_string(id) + " - P.txt", text);
    }
    // Opens the tree without its mod folder on each call, so a test writes its files before it
    // builds. The date is fixed, and the last argument stays empty, which leaves unknown goods
    // without a spawn model.
    Result<ModeData> build(std::string_view mode, const LocMap& loc = {},
                           const std::map<std::string, Rgb>& overrides = {}) const {
        return build_mode_data(open(false), loc, mode, overrides, kDate, {});
    }
};

// Uses EXPECT because the ASSERT macros return without a value and do not compile in a function
// that returns one. On an error it hands back empty data, so the caller's comparisons still run
// without touching a missing value.
ModeData built(const Result<ModeData>& result) {
    EXPECT_TRUE(result.ok()) << result.error();
    return result.ok() ? *result : ModeData{};
}

// No definition.csv exists here, which makes other modes fail, so success shows that these modes
// do not need it. Comparing the encoded bytes covers the fields in one check.
TEST(build_mode_data, raster_modes_read_nothing) {
    ModeTree tree;
    for (const char* mode : {"province_colors", "heightmap", "terrain"}) {
        const ModeData data = built(tree.build(mode));
        EXPECT_EQ(encode_mode_data(data), encode_mode_data(ModeData{})) << mode;
    }
}

struct ErrorCase {
    const char* name;
    // An empty string is a different case: the file exists but has only its column line.
    const char* definitions;  // nullptr: no map/definition.csv
    const char* mode;
    const char* error;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class BuildErrorTable : public ::testing::TestWithParam<ErrorCase> {};

// Each case gets its own tree. The result is asserted to be a failure before its message is read.
TEST_P(BuildErrorTable, answers_the_message) {
    const ErrorCase& c = GetParam();
    ModeTree tree;
    if (c.definitions) tree.definitions(c.definitions);
    const Result<ModeData> result = tree.build(c.mode);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), c.error);
}

// The pair of foo cases fixes the order of the checks: an empty province table is reported before
// an unknown mode. A row whose id is x is skipped rather than reported. The id limit is 2^24 - 1
// and holds for both kinds of mode; 4000000000 still fits in 32 unsigned bits, so it reaches the
// limit check and appears whole in the message.
INSTANTIATE_TEST_SUITE_P(
    build_mode_data, BuildErrorTable,
    ::testing::Values(
        ErrorCase{"unknown_mode_with_rows", "1;1;2;3;A;x\n", "foo", "Unknown map mode: foo"},
        ErrorCase{"unknown_mode_without_rows", "", "foo", "map/definition.csv contained no province definitions"},
        ErrorCase{"no_definition_file", nullptr, "political",
                  "map/definition.csv contained no province definitions"},
        ErrorCase{"no_acceptable_row", "x;1;2;3;A;x\n", "development",
                  "map/definition.csv contained no province definitions"},
        ErrorCase{"mode_ids_are_exact", "1;1;2;3;A;x\n", "Political", "Unknown map mode: Political"},
        ErrorCase{"id_too_large_categorical", "1;1;2;3;A;x\n16777216;1;2;3;B;x\n", "areas",
                  "map/definition.csv lists province id 16777216 above 16777215"},
        ErrorCase{"id_too_large_gradient", "4000000000;1;2;3;B;x\n", "development",
                  "map/definition.csv lists province id 4000000000 above 16777215"}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit itself is allowed, and slot 0 makes the table one longer than the largest id. At two
// bytes a value this takes 32 MiB. No area file is written, which is not an error for this mode.
TEST(build_mode_data, largest_allowed_id_is_allocated) {
    ModeTree tree;
    tree.definitions("16777215;1;2;3;A;x\n");
    const ModeData data = built(tree.build("areas"));
    EXPECT_EQ(data.max_id, 16777215u);
    EXPECT_EQ(data.values.size(), 16777216u);
}

struct DevelopmentCase {
    const char* history;
    // Slot 1 of the table: ten times the development, or kNone when the history names none of its
    // parts.
    std::uint16_t expected;
};

void PrintTo(const DevelopmentCase& c, std::ostream* os) { *os << c.history; }

class DevelopmentTable : public ::testing::TestWithParam<DevelopmentCase> {};

// Province 2 has a row but no history file, so its slot stays kNone beside the value under test.
TEST_P(DevelopmentTable, ten_times_rounded_away_from_zero_below_none) {
    ModeTree tree;
    tree.definitions("1;1;2;3;A;x\n2;1;2;4;B;x\n");
    tree.history(1, GetParam().history);
    const ModeData data = built(tree.build("development"));
    EXPECT_EQ(data.kind, MapModeKind::Gradient);
    EXPECT_EQ(data.value_scale, 10.0f);
    EXPECT_EQ(data.values, (std::vector<std::uint16_t>{kNone, GetParam().expected, kNone}));
}

// 12.34 becomes 123.4 and rounds to 123, while 0.25 becomes 2.5 and rounds up to 3. Zero is a real
// value, distinct from kNone. 6553.5 would give 65535, which is kNone, so it is held at 65534. The
// three base values add up before scaling: (1 + 2 + 3) * 10 = 60. A negative sum is raised to 0.
INSTANTIATE_TEST_SUITE_P(build_mode_data, DevelopmentTable,
                         ::testing::Values(DevelopmentCase{"base_tax = 12.34", 123},
                                           DevelopmentCase{"base_tax = 0.25", 3},
                                           DevelopmentCase{"base_tax = 0", 0},
                                           DevelopmentCase{"base_tax = 6553.5", 65534},
                                           DevelopmentCase{"base_tax = 1 base_production = 2 base_manpower = 3", 60},
                                           DevelopmentCase{"base_tax = -4", 0},
                                           DevelopmentCase{"owner = SWE", kNone}));

// Province 5 has a history but no row, and the table ends at id 1. Its entry must neither write
// past the two slots nor leave a group for DAN. The group count is checked for the categorical
// mode only, since a gradient has no groups.
TEST(build_mode_data, ids_above_the_table_are_not_set) {
    ModeTree tree;
    tree.definitions("1;1;2;3;A;x\n");
    tree.history(1, "owner = SWE base_tax = 1");
    tree.history(5, "owner = DAN base_tax = 1");
    for (const char* mode : {"development", "political"}) {
        const ModeData data = built(tree.build(mode));
        EXPECT_EQ(data.values.size(), 2u) << mode;
        if (data.kind == MapModeKind::Categorical) {
            EXPECT_EQ(data.groups.size(), 1u);
        }
    }
}

// Groups follow the rows, not the ids, so 42 gets index 1 and 7 gets index 2. The second row for
// id 1 changes nothing. A label comes from the PROV7 localisation first, then from the row's name,
// then from the id, as in Province 42.
TEST(build_mode_data, provinces_labels_and_colours_from_the_rows) {
    ModeTree tree;
    tree.definitions("1;10;20;30;Uppsala;x\n42;1;2;3;;x\n7;4;5;6;Named;x\n1;99;99;99;Again;x\n");
    const ModeData data = built(tree.build("provinces", LocMap{{"PROV7", "Loc Seven"}}));
    EXPECT_EQ(data.groups, (std::vector<ModeGroup>{{"1", "Uppsala", {10, 20, 30}},
                                                   {"42", "Province 42", {1, 2, 3}},
                                                   {"7", "Loc Seven", {4, 5, 6}}}));
    EXPECT_EQ(data.max_id, 42u);
    ASSERT_EQ(data.values.size(), 43u);
    EXPECT_EQ(data.values[0], kNone);
    EXPECT_EQ(data.values[1], 0);
    EXPECT_EQ(data.values[7], 2);
    EXPECT_EQ(data.values[42], 1);
    // An id between two defined ones has a slot but no group.
    EXPECT_EQ(data.values[2], kNone);
}

// The game loads the ids below max_provinces: the reserve rows past it are
// in no mode, and the mode's ids end below the bound.
TEST(build_mode_data, reserve_rows_past_max_provinces_are_left_out) {
    ModeTree tree;
    tree.definitions("1;10;20;30;Uppsala;x\n2;1;2;3;Visby;x\n3;4;5;6;RESERVE;x\n40;7;8;9;RESERVE;x\n");
    // The bound is exclusive: 3 keeps ids 1 and 2 and drops the row whose id is 3 itself.
    tree.write("game/map/default.map", "max_provinces = 3\n");
    tree.history(1, "owner = SWE base_tax = 1");
    // Gives a dropped province an owner, so a DAN group would appear in the political mode if
    // history were not held to the same bound.
    tree.history(40, "owner = DAN base_tax = 1");
    const ModeData provinces = built(tree.build("provinces"));
    EXPECT_EQ(provinces.groups, (std::vector<ModeGroup>{{"1", "Uppsala", {10, 20, 30}}, {"2", "Visby", {1, 2, 3}}}));
    EXPECT_EQ(provinces.max_id, 2u);
    const ModeData political = built(tree.build("political"));
    ASSERT_EQ(political.values.size(), 3u);
    ASSERT_EQ(political.groups.size(), 1u);
    EXPECT_EQ(political.groups[0].key, "SWE");
}

// The group order follows the provinces, not the alphabet, so swedish comes before old_norse.
// Without a localisation the label is made from the key: underscores become spaces and each word
// starts with a capital.
TEST(build_mode_data, culture_takes_user_colours_first) {
    ModeTree tree;
    tree.definitions("1;1;1;1;A;x\n2;2;2;2;B;x\n");
    tree.history(1, "culture = swedish");
    tree.history(2, "culture = old_norse");
    const ModeData data = built(tree.build("culture", {}, {{"swedish", Rgb{1, 2, 3}}}));
    EXPECT_EQ(data.groups, (std::vector<ModeGroup>{{"swedish", "Swedish", {1, 2, 3}},
                                                   {"old_norse", "Old Norse", key_colour("old_norse")}}));
    EXPECT_EQ(data.values, (std::vector<std::uint16_t>{kNone, 0, 1}));
}

// In the provinces mode each row is a group of its own, so the row count sets the group count.
// 65535 groups use indices 0 to 65534; one more would need index 65535, which already means no
// value, so the build has to fail instead.
TEST(build_mode_data, group_indices_stop_below_none) {
    struct Case {
        std::uint32_t rows;
        bool ok;
    };
    for (const Case c : {Case{65535, true}, Case{65536, false}}) {
        ModeTree tree;
        std::string rows;
        for (std::uint32_t id = 1; id <= c.rows; ++id) rows += std::to_string(id) + ";1;2;3;P;x\n";
        tree.definitions(rows);
        const Result<ModeData> result = tree.build("provinces");
        ASSERT_EQ(result.ok(), c.ok) << c.rows;
        if (result.ok())
            EXPECT_EQ(result->values.back(), 65534);
        else
            EXPECT_EQ(result.error(), "Map mode provinces has more than 65535 groups");
    }
}

// One mode on a table of ids 1 to 4 with the files its source reads; ABC
// alone is localised.
struct SourceCase {
    const char* name;
    const char* mode;
    // Pairs of a path below game/ and the text to write there.
    std::vector<std::pair<std::string, std::string>> files;
    // Compared in order, because values point into this list by index. Trade nodes and areas come
    // sorted by key, colonial regions in file order.
    std::vector<ModeGroup> groups;
    std::vector<std::uint16_t> values;
    // Provinces whose controller differs from their owner, with the controller's colour; modes
    // without stripes leave the default.
    std::vector<ModeStripe> stripes = {};
};

void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.name; }

class SourceTable : public ::testing::TestWithParam<SourceCase> {};

TEST_P(SourceTable, groups_values_and_stripes) {
    const SourceCase& c = GetParam();
    ModeTree tree;
    tree.definitions("1;1;1;1;A;x\n2;2;2;2;B;x\n3;3;3;3;C;x\n4;4;4;4;D;x\n");
    for (const auto& [rel, text] : c.files) tree.write("game/" + rel, text);
    const ModeData data = built(tree.build(c.mode, LocMap{{"ABC", "Abcland"}}));
    EXPECT_EQ(data.kind, MapModeKind::Categorical);
    EXPECT_EQ(data.groups, c.groups);
    EXPECT_EQ(data.values, c.values);
    EXPECT_EQ(data.stripes, c.stripes);
}

// Provinces 9 and 10 lie beyond the table, yet b_node keeps its group. In the climate case arid
// loses province 3 to the later arctic and so gets no group, and monsoon is not a zone of this
// mode. Province 4 stands in both colonial regions and goes to the later one, index 1. In the
// occupation case a REB controller gives the fixed grey stripe and XYZ its key colour; province 2
// is held by its owner and province 3 has none, so neither is striped.
INSTANTIATE_TEST_SUITE_P(
    build_mode_data, SourceTable,
    ::testing::Values(
        SourceCase{"trade_node_out_of_range_keeps_its_group",
                   "trade_nodes",
                   {{"common/tradenodes/00.txt",
                     "b_node = { members = { 9 10 } }\na_node = { color = { 1 2 3 } members = { 1 2 } }"}},
                   {{"a_node", "A Node", {1, 2, 3}}, {"b_node", "B Node", key_colour("b_node")}},
                   {kNone, 0, 0, kNone, kNone}},
        SourceCase{"climate_ignores_other_zones",
                   "climate",
                   {{"map/climate.txt", "tropical = { 1 }\nmonsoon = { 2 }\narid = { 3 }\narctic = { 3 }"}},
                   {{"tropical", "Tropical", {64, 142, 63}}, {"arctic", "Arctic", {235, 235, 238}}},
                   {kNone, 0, kNone, 1, kNone}},
        SourceCase{"winter_zones",
                   "winter",
                   {{"map/climate.txt", "mild_winter = { 2 }\ntropical = { 1 }\nsevere_winter = { 4 }"}},
                   {{"mild_winter", "Mild Winter", {176, 206, 224}}, {"severe_winter", "Severe Winter", {72, 92, 148}}},
                   {kNone, kNone, 0, kNone, 1}},
        SourceCase{"areas",
                   "areas",
                   {{"map/area.txt", "b_area = { 2 3 }\na_area = { 1 }"}},
                   {{"a_area", "A Area", key_colour("a_area")}, {"b_area", "B Area", key_colour("b_area")}},
                   {kNone, 0, 1, 1, kNone}},
        SourceCase{"regions",
                   "regions",
                   {{"map/area.txt", "b_area = { 2 3 }\na_area = { 1 }"},
                    {"map/region.txt", "r_region = { areas = { a_area b_area } }"}},
                   {{"r_region", "R Region", key_colour("r_region")}},
                   {kNone, 0, 0, 0, kNone}},
        SourceCase{"colonial_regions_in_file_order",
                   "colonial_regions",
                   {{"common/colonial_regions/00.txt",
                     "colonial_z = { color = { 9 9 9 } provinces = { 4 } }\ncolonial_a = { provinces = { 1 4 } }"}},
                   {{"colonial_z", "Colonial Z", {9, 9, 9}}, {"colonial_a", "Colonial A", key_colour("colonial_a")}},
                   {kNone, 1, kNone, kNone, 1}},
        SourceCase{"religion_colours_else_key_colour",
                   "religion",
                   {{"common/religions/00.txt", "christian = { catholic = { color = { 10 20 30 } } odd = { icon = 1 } }"},
                    {"history/provinces/1 - A.txt", "religion = catholic"},
                    {"history/provinces/2 - B.txt", "religion = odd"}},
                   {{"catholic", "Catholic", {10, 20, 30}}, {"odd", "Odd", key_colour("odd")}},
                   {kNone, 0, 1, kNone, kNone}},
        SourceCase{"trade_good_colours_and_the_unknown_colour",
                   "trade_goods",
                   {{"common/tradegoods/00.txt", "unknown = { color = { 0.5 0.5 0.5 } }\ngrain = { color = { 1 2 3 } }"},
                    {"history/provinces/1 - A.txt", "trade_goods = unknown"},
                    {"history/provinces/2 - B.txt", "trade_goods = grain"},
                    {"history/provinces/3 - C.txt", "trade_goods = fish"}},
                   {{"unknown", "Unknown", {128, 128, 128}}, {"grain", "Grain", {1, 2, 3}}, {"fish", "Fish", key_colour("fish")}},
                   {kNone, 0, 1, 2, kNone}},
        SourceCase{"political_occupations",
                   "political",
                   {{"history/provinces/1 - A.txt", "owner = ABC controller = REB"},
                    {"history/provinces/2 - B.txt", "owner = ABC controller = ABC"},
                    {"history/provinces/3 - C.txt", "controller = ABC"},
                    {"history/provinces/4 - D.txt", "owner = DEF controller = XYZ"}},
                   {{"ABC", "Abcland", key_colour("ABC")}, {"DEF", "DEF", key_colour("DEF")}},
                   {kNone, 0, 0, kNone, 1},
                   {{1, {80, 80, 80}}, {4, key_colour("XYZ")}}},
        SourceCase{"political_country_colours",
                   "political",
                   {{"common/country_tags/00.txt", "ABC = \"countries/A.txt\"\nDEF = \"countries/D.txt\""},
                    {"common/countries/A.txt", "color = { 7 8 9 }"},
                    {"common/countries/D.txt", "color = { 4 5 6 }"},
                    {"history/provinces/1 - A.txt", "owner = ABC controller = DEF"},
                    {"history/provinces/2 - B.txt", "owner = GHI controller = ABC"}},
                   {{"ABC", "Abcland", {7, 8, 9}}, {"GHI", "GHI", key_colour("GHI")}},
                   {kNone, 0, 1, kNone, kNone},
                   {{1, {4, 5, 6}}, {2, {7, 8, 9}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(build_mode_data, simple_terrain_leaves_water_without_a_group) {
    const gamefiles::GameContext context = test::testdata_install();
    // Loaded separately to prove the precondition of the test: if ids 7 and 8 had no class, the
    // expected result would say nothing about the water set.
    auto terrain = load_province_terrain(context);
    ASSERT_TRUE(terrain.ok()) << terrain.error();
    // The sea and the lake do have a class: only the water set keeps them out.
    ASSERT_TRUE(terrain->classes.contains(7) && terrain->classes.contains(8));
    const ModeData data = built(build_mode_data(context, {}, "simple_terrain", {}, kDate, {}));
    EXPECT_EQ(data.groups, (std::vector<ModeGroup>{{"grasslands", "Grasslands", {124, 186, 78}},
                                                   {"forest", "Forest", {42, 96, 48}}}));
    // Slots 7 and 8, the two water provinces, are kNone although their classes exist. The other
    // indices point to grasslands (0) and forest (1).
    EXPECT_EQ(data.values, (std::vector<std::uint16_t>{kNone, 0, 1, 0, 1, kNone, 1, kNone, kNone, kNone}));
}

// The spawn model comes from the compute step the application hands in.
TEST(build_mode_data, unknown_trade_goods_grouped_by_spawn_model) {
    ModeTree tree;
    tree.definitions("1;1;1;1;A;x\n2;2;2;2;B;x\n3;3;3;3;C;x\n4;4;4;4;D;x\n");
    tree.history(1, "trade_goods = unknown");
    tree.history(2, "trade_goods = unknown");
    tree.history(3, "trade_goods = unknown");
    tree.history(4, "trade_goods = grain");
    GoodsSpawnModel model;
    // province_label holds indices into labels, so provinces 1 and 2 both mean label 3, Silk or
    // Dyes. Province 3 is left out on purpose to reach the plain unknown group, and labels that no
    // province uses make no group.
    model.labels = {"a", "b", "c", "Silk or Dyes"};
    model.province_label = {{1, 3}, {2, 3}};
    // Calls the trade goods builder directly, because ModeTree::build has no way to pass a model.
    auto result = build_trade_goods_mode_data(tree.open(false), LocMap{{"grain", "Grain"}}, kDate, model);
    const ModeData data = built(result);
    const Rgb unknown = key_colour("unknown");
    // The label's index goes into the key, unknown#3, which keeps the group apart from plain
    // unknown. Both share the unknown colour, here the key colour since no goods file defines one.
    EXPECT_EQ(data.groups, (std::vector<ModeGroup>{{"unknown#3", "Unknown \u2014 Silk or Dyes", unknown},
                                                   {"unknown", "Unknown", unknown},
                                                   {"grain", "Grain", key_colour("grain")}}));
    EXPECT_EQ(data.values, (std::vector<std::uint16_t>{kNone, 0, 0, 1, 2}));
}

// Without a model the province still gets a group, so unknown goods do not turn into empty slots.
TEST(build_mode_data, trade_goods_without_model_entries_fall_into_unknown) {
    ModeTree tree;
    tree.definitions("1;1;1;1;A;x\n");
    tree.history(1, "trade_goods = unknown");
    const ModeData data = built(tree.build("trade_goods"));
    EXPECT_EQ(data.groups, (std::vector<ModeGroup>{{"unknown", "Unknown", key_colour("unknown")}}));
    EXPECT_EQ(data.values, (std::vector<std::uint16_t>{kNone, 0}));
}

}  // namespace
}  // namespace rk::map
