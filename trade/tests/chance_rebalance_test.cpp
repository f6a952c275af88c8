// Tests of the spawn-chance rebalancing: the factor texts, which goods get an
// edit and in which order, and the edit records as the views read them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "gamefiles/tests/temp_tree.hpp"
#include "trade/src/chance_rebalance.hpp"

namespace rk::trade {
namespace {

using gamefiles::test::GameTree;
using gamefiles::test::InstallTree;
using gamefiles::test::TreeFiles;

// Checks how wanted percentages become edits of the goods' chance factors. The first test pins the
// number texts; the others write small trade-good files to a temporary tree and run the
// rebalancing on them, or feed it malformed input. A helper decodes the shares, opens the tree
// with or without the mod and returns the edits, and a second one shortens these to a line of
// text. That line keeps the order of the edits, so a change of order fails a test too.
TEST(factor_text, writes_a_whole_number_or_three_decimals) {
    // Rounding to three decimals can end in a whole number: 99.9996 gives "100" and 0.0004 gives
    // "0". Ties show the even rule: 0.0625 is 62.5 thousandths and goes down to 62, 0.1875 is
    // 187.5 and goes up to 188. Values beyond the signed 64-bit range, infinities included, stop
    // at its ends, and NaN gives "0".
    const struct {
        double p;
        const char* text;
    } cases[] = {
        {25.0000000001, "25"},
        {25, "25"},
        {12.5, "12.5"},
        {33.33333, "33.333"},
        {7.25, "7.25"},
        {0, "0"},
        {-0.0, "0"},
        {0.0004, "0"},
        {99.9996, "100"},
        {0.0625, "0.062"},  // an exact tie in binary goes to the even digit
        {0.1875, "0.188"},
        {2.5, "2.5"},
        {10.0004, "10"},
        {1.0000000011, "1"},
        {100.25, "100.25"},
        {-3.5, "-3.5"},
        {-7, "-7"},
        {1e20, "9223372036854775807"},
        {-1e20, "-9223372036854775808"},
        {std::numeric_limits<double>::infinity(), "9223372036854775807"},
        {-std::numeric_limits<double>::infinity(), "-9223372036854775808"},
        {std::nan(""), "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(factor_text(c.p), c.text) << c.p;
}

// Each good has its own shape of chance block. Grain, wine and spice have a scalar factor directly
// in it. Fish has one only inside a modifier, salt has no chance, silk's factor is a block, tea's
// chance is empty and cloth's is a scalar.
constexpr const char* kGoods =
    "grain = { chance = { factor = 25 modifier = { factor = 2 climate = tropical } } }\n"
    "wine = { chance = { factor = 25.0 } }\n"
    "fish = { chance = { modifier = { factor = 3 } } }\n"
    "salt = { color = { 1 2 3 } }\n"
    "silk = { chance = { factor = { a = 1 } } }\n"
    "tea = { chance = { } }\n"
    "cloth = { chance = 5 }\n"
    "spice = { chance = { factor = 10 factor = 20 } }\n";

std::vector<Json> rebalance(const GameTree& tree, const Json& shares, bool with_mod = false) {
    // A failed decode is reported with EXPECT because ASSERT can't be used in a function that
    // returns a value; the run then goes on with empty percentages.
    Result<ChancePercentages> percentages = ChancePercentages::decode_arg(shares);
    EXPECT_TRUE(percentages.ok()) << (percentages.ok() ? "" : percentages.error());
    return rebalance_trade_good_chances(tree.open(with_mod), percentages.ok() ? *percentages : ChancePercentages{});
}

// "file:key=value" of each edit.
std::string summary_of(const std::vector<Json>& edits) {
    std::string out;
    for (const Json& edit : edits)
        out += (out.empty() ? "" : " ") + edit["file"].get<std::string>() + ":" + edit["path"][0].get<std::string>() +
               "=" + edit["value"].get<std::string>();
    return out;
}

TEST(rebalance_chances, edits_only_goods_with_a_scalar_factor_that_changes) {
    InstallTree tree(TreeFiles{{"common/tradegoods/00_goods.txt", kGoods}});
    // Texts decide, not numbers: wine's "25.0" is rewritten for a share of 25, while grain's "25"
    // is left alone, even for 25.0000000001. For spice the first factor, 10, is compared, so 20
    // gives an edit and 10 none. "Grain" matches nothing, as keys are case-sensitive. The last row
    // passes wine first, yet the edits follow the file's order.
    const struct {
        Json shares;
        const char* edits;
    } cases[] = {
        {Json::object(), ""},
        {{{"grain", 25}}, ""},
        {{{"wine", 25}}, "common/tradegoods/00_goods.txt:wine=25"},
        {{{"grain", 25.0000000001}, {"wine", 12.5}}, "common/tradegoods/00_goods.txt:wine=12.5"},
        {{{"fish", 10}, {"salt", 10}, {"silk", 10}, {"tea", 10}, {"cloth", 10}}, ""},
        {{{"spice", 20}}, "common/tradegoods/00_goods.txt:spice=20"},
        {{{"spice", 10}}, ""},
        {{{"Grain", 50}, {"barley", 50}}, ""},
        {{{"wine", 40}, {"grain", 33.33333}, {"spice", 0.0004}},
         "common/tradegoods/00_goods.txt:grain=33.333 common/tradegoods/00_goods.txt:wine=40 "
         "common/tradegoods/00_goods.txt:spice=0"},
    };
    for (const auto& c : cases) EXPECT_EQ(summary_of(rebalance(tree, c.shares)), c.edits) << c.shares.dump();
}

TEST(rebalance_chances, writes_plain_set_scalar_records) {
    InstallTree tree(TreeFiles{{"common/tradegoods/00_goods.txt", kGoods}});
    const std::vector<Json> edits = rebalance(tree, {{"grain", 12.5}});
    ASSERT_EQ(edits.size(), 1u);
    // The whole record is compared, so an added field or a value written as a number instead of a
    // string would fail.
    EXPECT_EQ(edits[0].dump(),
              R"({"file":"common/tradegoods/00_goods.txt","kind":"setScalar","path":["grain","chance","factor"],)"
              R"("quoted":false,"value":"12.5"})");
}

TEST(rebalance_chances, edits_the_kept_definition_only) {
    GameTree tree;
    tree.write("game/common/tradegoods/00_a.txt", "wine = { chance = { factor = 5 } }");
    tree.write("game/common/tradegoods/01_b.txt", "wine = { chance = { factor = 7 } } grain = { chance = { factor = 1 } }");
    tree.write("mod/common/tradegoods/00_a.txt", "fish = { chance = { factor = 3 } }");
    // Without the mod, wine from 00_a.txt is the first definition and the one in 01_b.txt is
    // dropped. No fish is defined, so its share has no effect.
    EXPECT_EQ(summary_of(rebalance(tree, {{"wine", 9}, {"grain", 2}, {"fish", 4}})),
              "common/tradegoods/00_a.txt:wine=9 common/tradegoods/01_b.txt:grain=2");
    // The mod's 00_a.txt takes the place of the game's file of that name, and wine's first
    // definition goes with it. The one in 01_b.txt is now kept and gets the edit.
    EXPECT_EQ(summary_of(rebalance(tree, {{"wine", 9}, {"grain", 2}, {"fish", 4}}, true)),
              "common/tradegoods/00_a.txt:fish=4 common/tradegoods/01_b.txt:wine=9 common/tradegoods/01_b.txt:grain=2");
}

TEST(rebalance_chances, reads_only_an_object_of_numbers) {
    const struct {
        Json value;
        const char* error;
    } cases[] = {
        {Json::array({1, 2}), "invalid type: sequence, expected a map"},
        {"x", "invalid type: string \"x\", expected a map"},
        {{{"grain", "12"}}, "invalid type: string \"12\", expected f64"},
        {{{"grain", nullptr}}, "invalid type: null, expected f64"},
    };
    for (const auto& c : cases) {
        Result<ChancePercentages> read = ChancePercentages::decode_arg(c.value);
        // Stops here if the decode succeeded, since there would be no error to read below.
        ASSERT_FALSE(read.ok()) << c.value.dump();
        EXPECT_EQ(read.error(), c.error) << c.value.dump();
    }
}

}  // namespace
}  // namespace rk::trade
