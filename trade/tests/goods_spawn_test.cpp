// Tests of the goods-spawn model: the province profiles read from a small
// tree, the weight hash, the grouping with and without the adjacency, the
// label texts, and the model and the trade-goods mode data it feeds.
#include "trade/src/goods_spawn.hpp"

#include <cmath>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/src/command_table.hpp"
#include "core/tests/no_app.hpp"
#include "gamefiles/tests/temp_tree.hpp"
#include "map/src/commands.hpp"
#include "map/tests/headered_answer.hpp"
#include "province_strip.hpp"

namespace rk::trade {
namespace {

using gamefiles::GameDate;
using gamefiles::test::GameTree;

// Follows the goods-spawn prediction from script files to the answer of a map command. The early
// tests take the steps one at a time: profiles of provinces, a hash of their weights, groups of
// provinces with equal hashes, and the label of a group. The later ones run all steps together on
// a small tree and compare the model as text, then read the same model back out of the binary mode
// data. The helpers that write trees and flatten results are shared, so a change to a tree shifts
// the expected values of several tests. This date is the one used unless a case sets its own.
constexpr GameDate kDate{1444, 11, 11};

std::string text_or_dash(const std::optional<std::string>& text) { return text ? *text : "-"; }

// One line per profile in a fixed order: terrain, climate, winter, area, region, continent,
// culture group, religion group, native size, development. The expected strings rely on this
// order, with "-" for a missing text.
std::string described(const SpawnProfile& p) {
    std::ostringstream out;
    out << text_or_dash(p.terrain) << " " << text_or_dash(p.climate) << " " << text_or_dash(p.winter) << " "
        << text_or_dash(p.area) << " " << text_or_dash(p.region) << " " << text_or_dash(p.continent) << " "
        << text_or_dash(p.culture_group) << " " << text_or_dash(p.religion_group) << " " << p.native_size << " "
        << p.development;
    return out.str();
}

void write_profile_tree(const GameTree& t) {
    // Province 2 stands under two climates and the test expects the later one, tropical. "+4"
    // counts as 4, while the word x and the nested block are passed over, so 3 gets no climate;
    // being impassable gives it none either.
    t.write("game/map/climate.txt",
            "arid = { 1 2 }\ntropical = { 2 +4 x { 3 } }\nmild_winter = { 1 }\nimpassable = { 3 }\n"
            "equator_y_on_province_image = 656\n");
    // Province 2 is in both areas. Its area is expected to be the later one, south_area, but its
    // region is still north_region, which lists north_area alone.
    t.write("game/map/area.txt", "north_area = { 1 2 }\nsouth_area = { 2 3 }\n");
    t.write("game/map/region.txt", "north_region = { areas = { north_area } }\n");
    t.write("game/map/continent.txt", "europe = { 1 4 }\n");
    // The culture sami is in two groups, and the later one, finno_ugric, is expected for province
    // 1.
    t.write("game/common/cultures/00_cultures.txt",
            "scandinavian = { swedish = { } sami = { } }\nfinno_ugric = { sami = { } }\n");
    t.write("game/common/religions/00_religions.txt", "christian = { catholic = { color = { 1 1 1 } } }\n");
    // Development is 1 + 2 + 0.5 = 3.5. The native size is 4 at first, 7 from 1444.11.11 and 9 a
    // day later, so the two dates of the test give 4 and 7.
    t.write("game/history/provinces/1 - One.txt",
            "trade_goods = unknown\nculture = sami\nreligion = catholic\nbase_tax = 1\nbase_production = 2\n"
            "base_manpower = 0.5\nnative_size = 4\n1444.11.11 = { native_size = 7 }\n1444.11.12 = { native_size = 9 }\n");
    // The dated blocks stand out of order on purpose for the check: the expected size is 2, from
    // the block written last, not 5 from the later date. The unknown culture leaves the group
    // empty.
    t.write("game/history/provinces/2 - Two.txt",
            "trade_goods = unknown\nculture = nobody\n1400.1.1 = { native_size = 5 }\n1300.1.1 = { native_size = 2 }\n");
    // A block as native size is ignored, so the 6 stays.
    t.write("game/history/provinces/3 - Three.txt",
            "trade_goods = unknown\nnative_size = 6\n1400.1.1 = { native_size = { 1 } }\n");
    // Province 4 has two files and both count: the size 3 comes from this one and the culture from
    // the next, whose block value for the size changes nothing.
    t.write("game/history/provinces/4 - Four.txt", "native_size = 3\n");
    t.write("game/history/provinces/4 - Four2.txt", "trade_goods = unknown\nculture = swedish\nnative_size = { 1 }\n");
    // Unlike a block, a scalar that is no number does replace the earlier value: the 8 becomes 0.
    t.write("game/history/provinces/5 - Five.txt", "trade_goods = unknown\nnative_size = 8\n1400.1.1 = { native_size = x }\n");
}

TEST(load_spawn_profiles, each_field_from_its_input) {
    GameTree t;
    write_profile_tree(t);
    const gamefiles::GameContext context = t.open(false);
    const struct {
        // The two cases differ in province 1 alone, whose dated size of 7 starts on the second
        // day.
        GameDate date;
        std::map<std::uint32_t, std::string> profiles;
    } cases[] = {
        {kDate,
         {{1, "- arid mild_winter north_area north_region europe finno_ugric christian 7 3.5"},
          {2, "- tropical - south_area north_region - - - 2 0"},
          {3, "- - - south_area - - - - 6 0"},
          {4, "- tropical - - - europe scandinavian - 3 0"},
          {5, "- - - - - - - - 0 0"}}},
        {{1444, 11, 10},
         {{1, "- arid mild_winter north_area north_region europe finno_ugric christian 4 3.5"},
          {2, "- tropical - south_area north_region - - - 2 0"},
          {3, "- - - south_area - - - - 6 0"},
          {4, "- tropical - - - europe scandinavian - 3 0"},
          {5, "- - - - - - - - 0 0"}}},
    };
    for (const auto& c : cases) {
        const gamedata::ProvinceStates states = gamedata::province_state_at_date(context, c.date);
        const std::vector<std::uint32_t> open = {1, 2, 3, 4, 5};
        const std::vector<SpawnProfile> profiles = load_spawn_profiles(context, {}, c.date, states, open);
        // Checked before the map is filled, because a repeated id would overwrite its entry there
        // and a surplus profile could go unnoticed.
        ASSERT_EQ(profiles.size(), open.size());
        std::map<std::uint32_t, std::string> got;
        for (const SpawnProfile& profile : profiles) got[profile.province_id] = described(profile);
        EXPECT_EQ(got, c.profiles) << c.date.year << "." << c.date.month << "." << c.date.day;
    }
}

// Bits and values disagree in two rows: 0.0 equals -0.0 as a number but has other bits, and a NaN
// never equals itself but has the same bits here. Order and length count as well, so a trailing
// zero weight changes the hash.
TEST(spawn_weights_hash, compares_bit_patterns) {
    const struct {
        std::vector<double> a;
        std::vector<double> b;
        bool equal;
    } cases[] = {
        {{}, {}, true},
        {{1, 2}, {1, 2}, true},
        {{0.0}, {-0.0}, false},
        {{1, 2}, {2, 1}, false},
        {{1}, {1, 0}, false},
        {{std::nan("")}, {std::nan("")}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(spawn_weights_hash(c.a) == spawn_weights_hash(c.b), c.equal) << testing::PrintToString(c.a);
}

TEST(group_spawn_provinces, connected_through_open_neighbours_of_the_same_hash) {
    using Groups = std::vector<std::vector<std::uint32_t>>;
    // 1 - 2 - 3 - 4 in a line, 5 touching 1; 9 is not open.
    const map::ProvinceAdjacency line = {{1, {2, 5}}, {2, {1, 3}}, {3, {2, 4}}, {4, {3}}, {5, {1}}};
    // Both 1 and 2 touch 9, but 9 is not open and so makes no link between them.
    const map::ProvinceAdjacency through_closed = {{1, {9}}, {9, {1, 2}}, {2, {9}}};
    // When 3 has another hash, 4 loses its only way to the rest and stands alone despite its equal
    // hash, while 5 still joins through 1. Without an adjacency, distance plays no part and 1 and
    // 3 group by hash. Groups are expected in the order of their first province.
    const struct {
        const char* name;
        std::vector<std::uint32_t> open;
        std::unordered_map<std::uint32_t, std::uint64_t> hashes;
        const map::ProvinceAdjacency* adjacency;
        Groups groups;
    } cases[] = {
        {"one hash, all connected", {1, 2, 3, 4, 5}, {{1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}}, &line, {{1, 2, 3, 4, 5}}},
        {"another hash cuts the line", {1, 2, 3, 4, 5}, {{1, 7}, {2, 7}, {3, 8}, {4, 7}, {5, 7}}, &line,
         {{1, 2, 5}, {3}, {4}}},
        {"a province that is not open joins nothing", {1, 2}, {{1, 7}, {2, 7}}, &through_closed, {{1}, {2}}},
        {"no neighbour list", {6, 7}, {{6, 1}, {7, 1}}, &line, {{6}, {7}}},
        {"without the adjacency, by hash alone", {1, 2, 3, 4, 5}, {{1, 7}, {2, 8}, {3, 7}, {4, 9}, {5, 8}}, nullptr,
         {{1, 3}, {2, 5}, {4}}},
        {"nothing open", {}, {}, &line, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(group_spawn_provinces(c.open, c.hashes, c.adjacency), c.groups) << c.name;
}

TEST(spawn_label, the_three_largest_shares_of_the_total) {
    // NaN and infinity still have to give a label. A NaN total, or infinity divided by itself,
    // yields no usable share, and the rows expect the 1% floor; a lone NaN weight is not above
    // zero and leaves nothing to list.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Shares are taken of the sum of all weights, negative ones included: 2 and -1 sum to 1, so A
    // has 200%. Weights not above zero are not listed, and a sum of zero means no data. Halves
    // round up, so 7 of 8 is 88% and 1 of 8 is 13%. Tiny shares show as 1%, huge ones stop at the
    // largest 32-bit number, and equal shares keep the order of the names.
    const struct {
        std::vector<double> weights;
        const char* label;
    } cases[] = {
        {{3, 1, 0}, "likely A 75%, B 25%"},
        {{10, 0.001}, "likely A 100%, B 1%"},
        {{1, 1, 1, 1}, "likely A 25%, B 25%, C 25%"},
        {{1, 2, 3, 4}, "likely D 40%, C 30%, B 20%"},
        {{1, 7}, "likely B 88%, A 13%"},
        {{2, -1}, "likely A 200%"},
        {{1, -1}, "no spawn data"},
        {{0, 0}, "no spawn data"},
        {{}, "no spawn data"},
        {{1e10, -9999999999}, "likely A 4294967295%"},
        {{1, nan}, "likely A 1%"},
        {{inf, 1}, "likely A 1%, B 1%"},
        {{nan}, "no spawn data"},
    };
    const std::vector<std::string> names = {"A", "B", "C", "D"};
    for (const auto& c : cases) EXPECT_EQ(spawn_label(c.weights, names), c.label) << testing::PrintToString(c.weights);
}

// Open provinces 1 and 2 side by side and 4 apart, all three weighed alike,
// and 3 in the dry area where wine counts twice; 9 grows grain.
void write_model_tree(const GameTree& t, bool with_map) {
    // Province 9 lies between the others as a gap: 1 and 2 touch, while 3 and 4 each have 9 on
    // both sides. As 9 already has a good, it can't link them.
    if (with_map) test::write_province_map(t, 7, {1, 2, 9, 3, 9, 4, 9}, {});
    // Grain 4 and wine 1 give 80% and 20%. In dry_area wine becomes 1 x 2 = 2, so the shares are 4
    // of 6 and 2 of 6, shown as 67% and 33%.
    t.write("game/common/tradegoods/00_goods.txt",
            "grain = { chance = { factor = 4 } }\n"
            "wine = { chance = { factor = 1 modifier = { factor = 2 area = dry_area } } }\n");
    t.write("game/map/area.txt", "dry_area = { 3 }\n");
    t.write("game/localisation/goods_l_english.yml", "l_english:\n grain: \"Grain\"\n wine: \"Wine\"\n");
    for (std::uint32_t id : {1, 2, 3, 4})
        t.write("game/history/provinces/" + std::to_string(id) + " - P.txt", "trade_goods = unknown\n");
    t.write("game/history/provinces/9 - P.txt", "trade_goods = grain\n");
}

std::string model_text(const map::GoodsSpawnModel& model) {
    std::string out;
    for (const std::string& label : model.labels) out += "[" + label + "]";
    // Copying into an ordered map lists the provinces by ascending id, so the text doesn't depend
    // on the order of the model's own container.
    for (const auto& [id, index] : std::map<std::uint32_t, std::uint32_t>(model.province_label.begin(),
                                                                         model.province_label.end()))
        out += " " + std::to_string(id) + ":" + std::to_string(index);
    return out;
}

TEST(compute_goods_spawn_model, groups_neighbours_and_labels_each_group) {
    // The first and third labels are equal in the first case: 4 has the weights of 1 and 2 but no
    // open neighbour, so it gets an entry of its own. Without a map it falls back into group 0.
    const struct {
        const char* name;
        bool with_map;
        std::string model;
    } cases[] = {
        {"with the adjacency, 4 is a group of its own", true,
         "[likely Grain 80%, Wine 20%][likely Grain 67%, Wine 33%][likely Grain 80%, Wine 20%] 1:0 2:0 3:1 4:2"},
        {"without it, equal weights group by hash alone", false,
         "[likely Grain 80%, Wine 20%][likely Grain 67%, Wine 33%] 1:0 2:0 3:1 4:0"},
    };
    for (const auto& c : cases) {
        GameTree t;
        write_model_tree(t, c.with_map);
        const gamefiles::GameContext context = t.open(false);
        EXPECT_EQ(model_text(compute_goods_spawn_model(context, gamefiles::load_localisation(context), kDate)), c.model)
            << c.name;
    }
}

TEST(compute_goods_spawn_model, no_rules_give_one_label_per_connected_set) {
    GameTree t;
    write_model_tree(t, true);
    // Replaces the goods file with one that has no chance block. All provinces then weigh alike,
    // so the gaps at 9 are the sole reason for three groups.
    t.write("game/common/tradegoods/00_goods.txt", "grain = { color = { 1 1 1 } }\n");
    const gamefiles::GameContext context = t.open(false);
    EXPECT_EQ(model_text(compute_goods_spawn_model(context, {}, kDate)),
              "[no spawn data][no spawn data][no spawn data] 1:0 2:0 3:1 4:2");
}

TEST(compute_goods_spawn_model, no_unknown_province_gives_an_empty_model) {
    GameTree t;
    write_model_tree(t, true);
    // The capital letter matters: "Unknown" is not the word "unknown", so after this rewrite no
    // province is open for a prediction.
    for (std::uint32_t id : {1, 2, 3, 4})
        t.write("game/history/provinces/" + std::to_string(id) + " - P.txt", "trade_goods = Unknown\n");
    const gamefiles::GameContext context = t.open(false);
    EXPECT_EQ(model_text(compute_goods_spawn_model(context, {}, kDate)), "");
}

// The "trade_goods" mode data as the command answers it, with the map
// handed the model's compute step as the application does.
TEST(get_mode_data, trade_goods_groups_unknown_provinces_by_their_prediction) {
    GameTree t;
    write_model_tree(t, true);
    core::CommandTable table;
    map::register_map_commands(table, compute_goods_spawn_model, {});
    const Result<core::Answer> answer = core::test::run_row(
        table, "get_mode_data", {{"installPath", t.path("game")}, {"mode", "trade_goods"}});
    ASSERT_TRUE(answer.ok()) << answer.error();
    const auto* binary = std::get_if<core::BinaryResponse>(&*answer);
    ASSERT_NE(binary, nullptr);
    const Result<map::test::HeaderedAnswer> parts = map::test::split_headered(binary->bytes());
    ASSERT_TRUE(parts.ok()) << parts.error();
    const Json header = Json::parse(parts->header);
    // Key and label are joined in answer order, because the position of a group in this list is
    // the number the payload refers to.
    std::string groups;
    for (const Json& group : header["groups"])
        groups += group["key"].get<std::string>() + "=" + group["label"].get<std::string>() + ";";
    EXPECT_EQ(groups,
              "unknown#0=Unknown \u2014 likely Grain 80%, Wine 20%;unknown#1=Unknown \u2014 likely Grain 67%, Wine 33%;"
              "unknown#2=Unknown \u2014 likely Grain 80%, Wine 20%;grain=Grain;")
        << parts->header;
    std::vector<std::uint16_t> values;
    const std::vector<std::uint8_t>& bytes = binary->bytes();
    // Each value is two bytes, low byte first. Testing at + 1 keeps the read inside the buffer if
    // a single byte is left at the end.
    for (std::size_t at = parts->payload_start; at + 1 < bytes.size(); at += 2)
        values.push_back(static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8));
    // The position is the province id, from 0 to 9. Provinces 1 and 2 point to group 0, 3 to group
    // 1, 4 to group 2 and 9 to grain, the fourth group. 0xFFFF stands at ids without a group, here
    // 0 and 5 to 8, which the tree doesn't define.
    EXPECT_EQ(values, (std::vector<std::uint16_t>{0xFFFF, 0, 0, 1, 2, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 3}));
}

}  // namespace
}  // namespace rk::trade
