// Tests of the goods reader and the goods listing: which definition wins
// across files and layers, the fields each good is read into, the prices,
// and the answer's keys in their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamefiles/tests/temp_tree.hpp"
#include "trade/src/trade_goods.hpp"

namespace rk::trade {
namespace {

using gamefiles::test::GameTree;
using gamefiles::test::InstallTree;
using gamefiles::test::TreeFiles;

// The localisation map is empty, so display names fall back to one made from the key, wine giving
// Wine.
TradeGoodsSummary listing(const GameTree& tree, bool with_mod = false) {
    return load_trade_goods(tree.open(with_mod), gamefiles::LocMap{});
}

// One good defined by `body`, read back as JSON.
Json good_of(const std::string& body) {
    // The body is placed between the braces of wine, so it must balance its own braces.
    InstallTree tree({{"common/tradegoods/00_goods.txt", "wine = {\n" + body + "\n}\n"}});
    const TradeGoodsSummary summary = listing(tree);
    // Any other count than one comes back as a text, which the caller's is_object check turns into
    // a readable failure.
    if (summary.goods.size() != 1) return "goods: " + std::to_string(summary.goods.size());
    return Json(summary.goods[0]);
}

// An entry reads index:key@file, for example 0:grain@common/tradegoods/00_a.txt, so one text
// checks the order, the numbering and which definition was taken.
std::string keys_and_files(const std::vector<TradeGoodDefinition>& goods) {
    std::string out;
    for (const TradeGoodDefinition& good : goods)
        out += (out.empty() ? "" : " ") + std::to_string(good.index) + ":" + good.key + "@" + good.source_file;
    return out;
}

// Files are read in the order of their names, and a key keeps the place and source file of its
// first definition. In the last case the mod's 00_a.txt replaces the base one, so its grain and
// wine vanish and grain comes back from 01_m.txt with index 1. Entries that are no definitions use
// up no index: fish after a scalar and a keyless block gets 0. Keys compare with their case, while
// .TXT is read like .txt.
TEST(read_trade_goods, first_definition_wins_across_files_and_layers) {
    const struct {
        const char* what;
        TreeFiles base;
        TreeFiles mod;
        const char* goods;
    } cases[] = {
        {"a key defined again in a later file",
         {{"00_a.txt", "grain = { color = { 1 2 3 } }"}, {"01_b.txt", "grain = { color = { 4 5 6 } } wine = { }"}},
         {},
         "0:grain@common/tradegoods/00_a.txt 1:wine@common/tradegoods/01_b.txt"},
        {"a key defined twice in one file, and keys differing in case",
         {{"00_a.txt", "grain = { } Grain = { } grain = { }"}},
         {},
         "0:grain@common/tradegoods/00_a.txt 1:Grain@common/tradegoods/00_a.txt"},
        {"scalars, keyless blocks and other extensions are no definitions",
         {{"00_a.txt", "version = 2\n{ stray = 1 }\nfish = { }"}, {"01_B.TXT", "salt = { }"}, {"02_c.md", "tea = { }"},
          {"03_d.txt.bak", "silk = { }"}},
         {},
         "0:fish@common/tradegoods/00_a.txt 1:salt@common/tradegoods/01_B.TXT"},
        {"a mod file of the base file's name replaces it whole; another name sorts in",
         {{"00_a.txt", "grain = { } wine = { }"}, {"02_c.txt", "fish = { }"}},
         {{"00_a.txt", "cloth = { }"}, {"01_m.txt", "grain = { } salt = { }"}},
         "0:cloth@common/tradegoods/00_a.txt 1:grain@common/tradegoods/01_m.txt 2:salt@common/tradegoods/01_m.txt "
         "3:fish@common/tradegoods/02_c.txt"},
    };
    for (const auto& c : cases) {
        GameTree tree;
        for (const auto& [name, text] : c.base) tree.write("game/common/tradegoods/" + name, text);
        for (const auto& [name, text] : c.mod) tree.write("mod/common/tradegoods/" + name, text);
        EXPECT_EQ(keys_and_files(read_trade_goods(tree.open(!c.mod.empty()))), c.goods) << c.what;
    }
}

// A file that cannot be read is passed over without an error, and the numbering closes up: wine
// gets index 1.
TEST(read_trade_goods, skips_an_unreadable_file_and_keeps_the_others) {
    GameTree tree;
    tree.write("game/common/tradegoods/00_a.txt", "grain = { }");
    tree.unreadable("game/common/tradegoods/01_b.txt");
    tree.write("game/common/tradegoods/02_c.txt", "wine = { }");
    EXPECT_EQ(keys_and_files(read_trade_goods(tree.open(false))),
              "0:grain@common/tradegoods/00_a.txt 1:wine@common/tradegoods/02_c.txt");
}

// Neither a missing folder nor an empty file is an error. The listing then has an empty list, and
// its counts are written as 0 and not left out.
TEST(read_trade_goods, a_missing_or_empty_folder_gives_no_goods) {
    GameTree missing;
    EXPECT_EQ(listing(missing).goods.size(), 0u);
    InstallTree empty(TreeFiles{{"common/tradegoods/00_a.txt", ""}});
    const TradeGoodsSummary summary = listing(empty);
    EXPECT_EQ(Json(summary).dump(), R"({"goods":[],"total":0,"latentCount":0,"withPriceCount":0})");
}

// Prices, factors and raw colours keep the text of the script, so 2.5 and 12 appear in quotes. The
// rgb channels are computed: a fraction is multiplied by 255 and rounded, 0.5 giving 127.5 and so
// 128, 0.1 giving 25.5 and so 26. A key with no field of its own, here trade_goods_size, goes to
// rawExtra.
TEST(get_trade_goods, writes_every_field_in_its_order) {
    InstallTree tree({{"common/tradegoods/00_goods.txt",
                       "wine = {\n\tcolor = { 0.5 0.2 0.1 }\n\tmodifier = { trade_efficiency = 0.1 }\n"
                       "\tprovince = { local_x = 2 }\n\tchance = { factor = 12 modifier = { factor = 2 } }\n"
                       "\tis_latent = yes\n\ttrade_goods_size = 2\n}\n"},
                      {"common/prices/00_prices.txt", "wine = { base_price = 2.5 }"}});
    const TradeGoodsSummary summary = load_trade_goods(tree.open(false), gamefiles::LocMap{{"wine", "Fine Wine"}});
    EXPECT_EQ(Json(summary).dump(),
              R"({"goods":[{"key":"wine","index":0,"localizedName":"Fine Wine","colorRaw":["0.5","0.2","0.1"],)"
              R"("colorIsFloat":true,"rgb":[128,51,26],"basePrice":"2.5","priceFile":"common/prices/00_prices.txt",)"
              R"("modifierRows":[{"key":"trade_efficiency","value":"0.1","kind":"percent"}],)"
              R"("provinceRows":[{"key":"local_x","value":"2","kind":"unknown"}],)"
              R"("chance":{"base_factor":"12","has_conditional_modifiers":true,"conditional_count":1},)"
              R"("isLatent":true,"isValuable":false,)"
              R"("rawExtra":[{"key":"trade_goods_size","kind":"scalar","value":"2"}],)"
              R"("sourceFile":"common/tradegoods/00_goods.txt"}],"total":1,"latentCount":1,"withPriceCount":1})");
}

// The first entry of a field decides, even when it cannot be used: color = red before a full
// colour leaves rgb null, and is_valuable = no before yes stays false. YES in capitals does not
// count as yes. With two colour values there is no rgb, and a fourth value is dropped.
TEST(get_trade_goods, reads_each_field_of_a_good) {
    const struct {
        const char* body;
        const char* field;
        // In chance, modifier blocks are counted and scalars are not, so modifier = 2 beside
        // modifier = { factor = 3 } counts 1. A block as factor, or a scalar as chance, leaves
        // base_factor null but still gives the object. Modifier rows take scalar entries and mark
        // keys they do not know as unknown, leaving out nested blocks and bare values. A repeated
        // known field goes neither into the rows nor into rawExtra, where an unknown block is
        // shortened to braces around an ellipsis.
        Json expected;
    } cases[] = {
        {"", "localizedName", "Wine"},
        {"is_latent = YES", "isLatent", false},
        {"is_latent = yes is_latent = no", "isLatent", true},
        {"is_latent = { yes }", "isLatent", false},
        {"is_valuable = yes", "isValuable", true},
        {"is_valuable = no is_valuable = yes", "isValuable", false},
        {"color = { 0.5 0.2 0.1 }", "colorRaw", {"0.5", "0.2", "0.1"}},
        {"color = { 0.5 0.2 0.1 }", "colorIsFloat", true},
        {"color = { 10 20 }", "colorRaw", {"10", "20"}},
        {"color = { 10 20 }", "rgb", nullptr},
        {"color = { 10 20 30 40 }", "colorRaw", {"10", "20", "30"}},
        {"color = { 10 20 30 40 }", "rgb", {10, 20, 30}},
        {"color = { 10 20 30 }", "colorIsFloat", false},
        {"color = red", "colorRaw", Json::array()},
        {"color = red color = { 1 2 3 }", "rgb", nullptr},
        {"chance = { factor = 12 modifier = { factor = 2 } modifier = { factor = 0 } }", "chance",
         {{"base_factor", "12"}, {"has_conditional_modifiers", true}, {"conditional_count", 2}}},
        {"chance = { factor = { } }", "chance",
         {{"base_factor", nullptr}, {"has_conditional_modifiers", false}, {"conditional_count", 0}}},
        {"chance = { modifier = 2 modifier = { factor = 3 } }", "chance",
         {{"base_factor", nullptr}, {"has_conditional_modifiers", true}, {"conditional_count", 1}}},
        {"chance = 5", "chance",
         {{"base_factor", nullptr}, {"has_conditional_modifiers", false}, {"conditional_count", 0}}},
        {"modifier = { trade_efficiency = 0.1 merchants = 1 may_explore = yes my_modifier = 2 Merchants = 1 }",
         "modifierRows",
         Json::parse(R"([{"key":"trade_efficiency","value":"0.1","kind":"percent"},)"
                     R"({"key":"merchants","value":"1","kind":"flat"},)"
                     R"({"key":"may_explore","value":"yes","kind":"boolean"},)"
                     R"({"key":"my_modifier","value":"2","kind":"unknown"},)"
                     R"({"key":"Merchants","value":"1","kind":"unknown"}])")},
        {"modifier = { nested = { a = 1 } 5 merchants = 2 }", "modifierRows",
         Json::parse(R"([{"key":"merchants","value":"2","kind":"flat"}])")},
        {"modifier = { merchants = 1 } modifier = { merchants = 3 }", "modifierRows",
         Json::parse(R"([{"key":"merchants","value":"1","kind":"flat"}])")},
        {"modifier = { merchants = 1 } modifier = { merchants = 3 }", "rawExtra", Json::array()},
        {"province = { local_x = 2 } province = { local_y = 3 }", "provinceRows",
         Json::parse(R"([{"key":"local_x","value":"2","kind":"unknown"}])")},
        {"trade_goods_size = 2 custom = { a = b } 7 color = { 1 2 3 } color = 4 chance = 1 is_latent = no "
         "is_valuable = no province = 1",
         "rawExtra",
         Json::parse(R"([{"key":"trade_goods_size","kind":"scalar","value":"2"},)"
                     R"({"key":"custom","kind":"block","value":"{ \u2026 }"}])")},
        {"", "basePrice", nullptr},
        {"", "priceFile", nullptr},
    };
    for (const auto& c : cases) {
        const Json good = good_of(c.body);
        ASSERT_TRUE(good.is_object()) << good.dump();
        EXPECT_EQ(good[c.field], c.expected) << c.body << " -> " << c.field;
    }
}

// The first scalar base_price found for a key wins; an empty block or a definition without
// base_price leaves the price open for a later one. So { } in 00_a.txt and 3 in 01_b.txt give 3
// with 01_b.txt as its file. The text is kept as written, 2.50 with its last zero.
TEST(get_trade_goods, takes_the_first_scalar_base_price_of_a_key) {
    const struct {
        const char* what;
        TreeFiles prices;
        Json base_price;
        Json price_file;
        // Counts goods that have a price and not price entries, so a price for fish, which is no
        // good here, leaves it at 0.
        unsigned with_price;
    } cases[] = {
        {"an empty block gives no price; a later definition's scalar does",
         {{"00_a.txt", "wine = { base_price = { } }"}, {"01_b.txt", "wine = { base_price = 3 }"}},
         "3",
         "common/prices/01_b.txt",
         1},
        {"the first scalar wins over a later one",
         {{"00_a.txt", "wine = { base_price = 2.50 } wine = { base_price = 9 }"}},
         "2.50",
         "common/prices/00_a.txt",
         1},
        {"a definition without base_price leaves it open",
         {{"00_a.txt", "wine = { other = 1 } wine = { base_price = 4 }"}},
         "4",
         "common/prices/00_a.txt",
         1},
        {"an upper-case extension is read", {{"PRICES.TXT", "wine = { base_price = 5 }"}}, "5",
         "common/prices/PRICES.TXT", 1},
        {"a file of another extension is not", {{"readme.md", "wine = { base_price = 5 }"}}, nullptr, nullptr, 0},
        {"a price of a key that is no good counts nothing", {{"00_a.txt", "fish = { base_price = 5 }"}}, nullptr,
         nullptr, 0},
        {"keys compare with their case", {{"00_a.txt", "Wine = { base_price = 5 }"}}, nullptr, nullptr, 0},
    };
    for (const auto& c : cases) {
        GameTree tree;
        // grain gets no price in any case, which shows that a price stays with its own key.
        tree.write("game/common/tradegoods/00_goods.txt", "wine = { }\ngrain = { }");
        for (const auto& [name, text] : c.prices) tree.write("game/common/prices/" + name, text);
        const TradeGoodsSummary summary = listing(tree);
        ASSERT_EQ(summary.goods.size(), 2u) << c.what;
        const Json wine = summary.goods[0];
        EXPECT_EQ(wine["basePrice"], c.base_price) << c.what;
        EXPECT_EQ(wine["priceFile"], c.price_file) << c.what;
        EXPECT_EQ(Json(summary.goods[1])["basePrice"], nullptr) << c.what;
        EXPECT_EQ(summary.with_price_count, c.with_price) << c.what;
    }
}

// Five definitions give four goods, as the second a is a repeat. a and c are latent, while YES
// does not make d latent. b and c are priced; the price of x counts nothing, since x is no good.
TEST(get_trade_goods, counts_goods_latent_goods_and_priced_goods) {
    InstallTree tree({{"common/tradegoods/00_goods.txt",
                       "a = { is_latent = yes } b = { } c = { is_latent = yes } d = { is_latent = YES } a = { }"},
                      {"common/prices/00_prices.txt", "b = { base_price = 1 } c = { base_price = 2 } x = { base_price = 3 }"}});
    const TradeGoodsSummary summary = listing(tree);
    EXPECT_EQ(summary.total, 4u);
    EXPECT_EQ(summary.latent_count, 2u);
    EXPECT_EQ(summary.with_price_count, 2u);
}

}  // namespace
}  // namespace rk::trade
