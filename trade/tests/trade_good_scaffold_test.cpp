// Tests of the new trade good: its key, the four edits byte for byte, the
// placeholder frames for the pending goods and the new one, and the strip's
// sources and refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/src/key_color.hpp"
#include "gamefiles/tests/temp_tree.hpp"
#include "map/src/icon_strips.hpp"
#include "map/tests/test_dds.hpp"
#include "trade/src/trade_good_scaffold.hpp"

namespace rk::trade {
namespace {

using gamefiles::test::GameTree;
using map::test::numbered_strip;
using map::test::rgba_at;
using map::test::Rgba;

constexpr const char* kStrip = "gfx/interface/resources.dds";

// The name is lower-cased, every run of characters other than ASCII letters and digits becomes one
// underscore, and underscores at the ends are dropped: Tea & Coffee! gives tea_coffee and Café
// gives caf. If nothing is left, new_good is used. A taken key gets the lowest free number from 2
// on, so with grain and grain_3 taken the result is grain_2. Taken keys compare with their case.
TEST(derive_good_key, slugs_the_name_and_takes_the_first_free_key) {
    const struct {
        const char* name;
        std::vector<std::string> taken;
        const char* key;
    } cases[] = {
        {"Spice Wine", {}, "spice_wine"},
        {"  Tea & Coffee!  ", {}, "tea_coffee"},
        {"Caf\xC3\xA9", {}, "caf"},
        {"!!!", {}, "new_good"},
        {"", {}, "new_good"},
        {" \t ", {"new_good"}, "new_good_2"},
        {"Grain", {"grain"}, "grain_2"},
        {"Grain", {"grain", "grain_2"}, "grain_3"},
        {"Grain", {"grain", "grain_3"}, "grain_2"},
        {"Grain", {"Grain"}, "grain"},
        {"__a__b__", {}, "a_b"},
        {"a_-_b", {}, "a_b"},
        {"Wine 2", {}, "wine_2"},
        // Full lower-casing: the dotted capital I becomes "i" and a combining dot.
        {"\xC4\xB0stanbul", {}, "i_stanbul"},
        // The Kelvin sign lower-cases to an ASCII k.
        {"\xE2\x84\xAA" "ELVIN", {}, "kelvin"},
        {"\xE3\x80\x80Grain\xC2\xA0", {}, "grain"},
        {"\xFF\xFE" "bad", {}, "bad"},
    };
    for (const auto& c : cases) EXPECT_EQ(derive_good_key(c.name, c.taken), c.key) << c.name;
}

// 128 / 255 is 0.502 and gives 0.50; 2 / 255 is 0.008 and gives 0.01. The rounding loses detail:
// 254 and 255 both give 1.00, and 0 and 1 both give 0.00.
TEST(color_float_text, writes_a_channel_over_255_with_two_decimals) {
    const struct {
        std::uint8_t channel;
        const char* text;
    } cases[] = {{255, "1.00"}, {128, "0.50"}, {0, "0.00"}, {1, "0.00"}, {2, "0.01"}, {3, "0.01"}, {254, "1.00"},
                 {64, "0.25"}, {191, "0.75"}};
    for (const auto& c : cases) EXPECT_EQ(color_float_text(c.channel), c.text) << int(c.channel);
}

// An installation with `goods` goods and a strip of `frames` frames of side 16.
struct ScaffoldTree : GameTree {
    // The strip is as high as one frame is wide, so its width divided by its height gives the
    // frame count. In frame n the pixels the tests read are n, 100, 200, which tells the original
    // frames apart in the new strip.
    ScaffoldTree(unsigned goods, unsigned frames) {
        std::string text;
        for (unsigned i = 0; i < goods; ++i) text += "good" + std::to_string(i) + " = { }\n";
        write("game/common/tradegoods/00_goods.txt", text);
        write(std::string("game/") + kStrip, numbered_strip(16 * frames, 16));
    }
};

Result<TradeGoodScaffold> scaffold(const GameTree& tree, std::string_view name,
                                   const std::vector<PendingGood>& pending = {}, bool with_mod = false) {
    return prepare_trade_good_files(tree.open(with_mod), name, pending);
}

// A strip that does not decode is reported and replaced by an empty picture, so the caller's size
// checks fail as well.
map::DecodedImage strip_of(const TradeGoodScaffold& s) {
    Result<map::DecodedImage> image =
        map::read_dds_bgra(std::string_view(reinterpret_cast<const char*>(s.strip.data()), s.strip.size()));
    EXPECT_TRUE(image.ok()) << (image.ok() ? "" : image.error());
    return image.ok() ? std::move(*image) : map::DecodedImage{};
}

Rgba opaque(const gamefiles::Rgb& c) { return {c.r, c.g, c.b, 255}; }

TEST(prepare_trade_good_scaffold, writes_the_four_edits) {
    ScaffoldTree tree(3, 3);
    Result<TradeGoodScaffold> s = scaffold(tree, "  Spice Wine ");
    ASSERT_TRUE(s.ok()) << s.error();
    const gamefiles::Rgb rgb = gamedata::unpack_rgb(gamedata::key_color("spice_wine"));
    const std::string floats =
        color_float_text(rgb.r) + " " + color_float_text(rgb.g) + " " + color_float_text(rgb.b);
    EXPECT_EQ(s->key, "spice_wine");
    EXPECT_EQ(s->index, 3u);
    const Json answer = Json::parse(trade_good_scaffold_json(*s));
    std::vector<std::string> answer_keys;
    for (const auto& item : answer.items()) answer_keys.push_back(item.key());
    EXPECT_EQ(answer_keys, (std::vector<std::string>{"key", "index", "rgb", "colorFloats", "edits"}));
    EXPECT_EQ(answer["key"], "spice_wine");
    EXPECT_EQ(answer["index"], 3);
    EXPECT_EQ(answer["rgb"], Json::array({rgb.r, rgb.g, rgb.b}));
    EXPECT_EQ(answer["colorFloats"],
              Json::array({color_float_text(rgb.r), color_float_text(rgb.g), color_float_text(rgb.b)}));
    const Json& edits = answer["edits"];
    // Stops here if an edit is missing, since the lines below read the edits by position: the
    // good, its price, its name and the strip.
    ASSERT_EQ(edits.size(), 4u);
    // Compared as dumped text, so tabs, line breaks and key order all count. The appended text
    // begins with a line break, so it starts on a fresh line even if the file before it ends
    // without one.
    EXPECT_EQ(edits[0].dump(),
              Json({{"file", "common/tradegoods/zz_rktoolkit_tradegoods.txt"},
                    {"kind", "appendText"},
                    {"text", "\nspice_wine = {\n\tcolor = { " + floats +
                                 " }\n\tmodifier = {\n\t}\n\tprovince = {\n\t}\n\tchance = {\n\t\tfactor = 0\n\t}\n}\n"}})
                  .dump());
    EXPECT_EQ(edits[1].dump(),
              R"({"file":"common/prices/zz_rktoolkit_prices.txt","kind":"appendText",)"
              R"("text":"\nspice_wine = {\n\tbase_price = 1\n}\n"})");
    EXPECT_EQ(edits[2].dump(), R"({"key":"spice_wine","kind":"locOverride","value":"Spice Wine"})");
    std::vector<std::string> strip_keys;
    for (const auto& item : edits[3].items()) strip_keys.push_back(item.key());
    EXPECT_EQ(strip_keys, (std::vector<std::string>{"bytes", "file", "kind"}));
    EXPECT_EQ(edits[3]["file"], kStrip);
    EXPECT_EQ(edits[3]["kind"], "binaryAsset");
    // The edit model reads the strip's record back as the queued edit.
    Result<edits::TypedEdit> queued = edits::TypedEdit::decode_arg(edits[3]);
    ASSERT_TRUE(queued.ok()) << queued.error();
    EXPECT_EQ(*queued, (edits::TypedEdit{edits::BinaryAsset{kStrip, s->strip}}));
    const map::DecodedImage strip = strip_of(*s);
    EXPECT_EQ(strip.width, 4u * 16);
    // The three goods hold frames 0 to 2, so the new frame starts at x = 48 and the pixel read is
    // at 52, inside it.
    EXPECT_EQ(rgba_at(strip, 3 * 16 + 4, 4), opaque(rgb));
}

// White space at the ends is cut from the displayed name, the ideographic space included, but
// inner blanks, accents and punctuation stay. The key is derived separately, so Café Noir typed
// with two blanks keeps both in its text while its key is caf_noir.
TEST(prepare_trade_good_scaffold, keeps_the_typed_name_for_its_localisation) {
    ScaffoldTree tree(1, 1);
    for (const auto& [name, key, value] : {std::tuple{"  Tea & Coffee!  ", "tea_coffee", "Tea & Coffee!"},
                                           std::tuple{"Caf\xC3\xA9  Noir", "caf_noir", "Caf\xC3\xA9  Noir"},
                                           std::tuple{"\xE3\x80\x80!!!", "new_good", "!!!"}}) {
        Result<TradeGoodScaffold> s = scaffold(tree, name);
        ASSERT_TRUE(s.ok()) << s.error();
        EXPECT_EQ(s->edits.at(2), Json({{"key", key}, {"kind", "locOverride"}, {"value", value}})) << name;
    }
}

// All 256 letters survive into the key, one byte over the limit of 255. The message quotes the
// first 60 and then dots, so a long name does not flood it.
TEST(prepare_trade_good_scaffold, refuses_a_name_whose_key_is_too_long_for_a_word) {
    ScaffoldTree tree(1, 1);
    Result<TradeGoodScaffold> s = scaffold(tree, std::string(256, 't'));
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error(), "Invalid trade good key \"" + std::string(60, 't') +
                             "...\": a word written into a script cannot be longer than 255 bytes");
}

// The new good comes after the 30 installed and the 2 pending ones, so its index is 32 and the
// strip has 33 frames. Pending goods keep their order, taking frames 30 and 31 in their own
// colours.
TEST(prepare_trade_good_scaffold, paints_a_frame_for_each_pending_good_and_the_new_one) {
    ScaffoldTree tree(30, 30);
    const std::vector<PendingGood> pending = {{{200, 10, 10}, std::nullopt}, {{10, 200, 10}, std::nullopt}};
    Result<TradeGoodScaffold> s = scaffold(tree, "Amber", pending);
    ASSERT_TRUE(s.ok()) << s.error();
    EXPECT_EQ(s->index, 32u);
    const map::DecodedImage strip = strip_of(*s);
    ASSERT_EQ(strip.width, 33u * 16);
    ASSERT_EQ(strip.height, 16u);
    const struct {
        unsigned frame;
        Rgba inside;
    } frames[] = {
        {0, {0, 100, 200, 255}},
        {29, {29, 100, 200, 255}},
        {30, {200, 10, 10, 255}},
        {31, {10, 200, 10, 255}},
        {32, opaque(gamedata::unpack_rgb(gamedata::key_color("amber")))},
    };
    for (const auto& f : frames) EXPECT_EQ(rgba_at(strip, f.frame * 16 + 4, 4), f.inside) << f.frame;
}

// A pending good without a key still takes up an index but blocks no name. With spice_wine and
// spice_wine_2 pending, the new key is spice_wine_3 and its index 1 + 2 = 3.
TEST(prepare_trade_good_scaffold, counts_the_keys_of_pending_goods_as_taken) {
    ScaffoldTree tree(1, 1);
    const struct {
        std::vector<PendingGood> pending;
        const char* key;
    } cases[] = {
        {{}, "spice_wine"},
        {{{{1, 2, 3}, std::nullopt}}, "spice_wine"},
        {{{{1, 2, 3}, "spice_wine"}}, "spice_wine_2"},
        {{{{1, 2, 3}, "spice_wine"}, {{4, 5, 6}, "spice_wine_2"}}, "spice_wine_3"},
    };
    for (const auto& c : cases) {
        Result<TradeGoodScaffold> s = scaffold(tree, "Spice Wine", c.pending);
        ASSERT_TRUE(s.ok()) << s.error();
        EXPECT_EQ(s->key, std::string(c.key));
        EXPECT_EQ(s->index, 1 + c.pending.size());
    }
    // Here one key is taken by an installed good and the next by a pending one: grain and grain_2
    // together lead to grain_3.
    tree.write("game/common/tradegoods/00_goods.txt", "good0 = { } grain = { }");
    Result<TradeGoodScaffold> grain = scaffold(tree, "Grain", {{{1, 2, 3}, "grain_2"}});
    ASSERT_TRUE(grain.ok()) << grain.error();
    EXPECT_EQ(grain->key, "grain_3");
}

// As the mod's copy does not decode, the base strip with its two frames is used, and frame 1 still
// has its own pixels beside the new third frame.
TEST(prepare_trade_good_scaffold, reads_the_base_strip_when_the_mod_copy_does_not_decode) {
    ScaffoldTree tree(2, 2);
    tree.write(std::string("mod/") + kStrip, "not a picture");
    Result<TradeGoodScaffold> s = scaffold(tree, "Amber", {}, true);
    ASSERT_TRUE(s.ok()) << s.error();
    const map::DecodedImage strip = strip_of(*s);
    EXPECT_EQ(strip.width, 3u * 16);
    EXPECT_EQ(rgba_at(strip, 16 + 4, 4), (Rgba{1, 100, 200, 255}));
}

TEST(prepare_trade_good_scaffold, answers_the_strip_errors) {
    GameTree no_strip;
    Result<TradeGoodScaffold> missing = scaffold(no_strip, "Amber");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), "File not found: gfx/interface/resources.dds");

    GameTree flat;
    // This picture gets past decoding, but with height 0 there is no frame side to work with, so
    // the call ends with an error of its own.
    flat.write(std::string("game/") + kStrip, map::test::dds_of({}, 0, 0));
    Result<TradeGoodScaffold> zero = scaffold(flat, "Amber");
    ASSERT_FALSE(zero.ok());
    EXPECT_EQ(zero.error(), "resources strip has zero height");
}

}  // namespace
}  // namespace rk::trade
