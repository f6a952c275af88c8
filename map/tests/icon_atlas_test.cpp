// Tests of the icon atlases: the religion and trade-goods indexes, the strip
// cut, the fixed key lists, the file-list layout and the header of the answer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gamefiles/tests/temp_tree.hpp"
#include "map/src/icon_atlas.hpp"
#include "test_dds.hpp"

namespace rk::map {
namespace {

using gamefiles::test::GameTree;
using test::decoded_png;
using test::numbered_strip;
using test::rgba_at;
using test::Rgba;

// Checks the binary answer of build_icon_atlas by taking it apart: atlas_of splits it into the
// parsed JSON header and the decoded PNG, and the tests compare frame sizes, counts, key indexes
// and single pixels. Each test first writes a small game tree for the build to read.
// numbered_strip puts a frame's number in the red channel, so one pixel tells which frame it came
// from.
struct AtlasAnswer {
    Json header;
    DecodedImage image;
};

// A failed build keeps its own error, so the refusal tests can compare that text.
Result<AtlasAnswer> atlas_of(const GameTree& tree, std::string_view kind, bool with_mod = false) {
    Result<std::vector<std::uint8_t>> bytes = build_icon_atlas(tree.open(with_mod), kind);
    if (!bytes) return bytes.failure();
    const std::vector<std::uint8_t>& b = *bytes;
    // Little-endian: bytes 2C 01 00 00 give 44 + 1 × 256 = 300, so the PNG starts at 4 + 300. The
    // last byte is widened first because a uint8_t is promoted to int, where shifting 0x80 or more
    // by 24 would reach the sign bit.
    const std::uint32_t length = b[0] | b[1] << 8 | b[2] << 16 | std::uint32_t{b[3]} << 24;
    const std::string header(b.begin() + 4, b.begin() + 4 + length);
    // This has to look at the raw text: parsing drops the spacing and dump() writes it compact
    // again, so a later comparison could not see it.
    if (header.find_first_of(" \n") != std::string::npos) return fail("header not compact: " + header);
    return AtlasAnswer{Json::parse(header), decoded_png(std::vector<std::uint8_t>(b.begin() + 4 + length, b.end()))};
}

std::vector<std::string> member_names(const Json& object) {
    std::vector<std::string> names;
    for (const auto& [name, value] : object.items()) names.push_back(name);
    return names;
}

TEST(IconAtlas, religion_icons_become_frames) {
    GameTree tree;
    tree.write("game/gfx/interface/icon_religion.dds", numbered_strip(320, 32));
    tree.write("game/common/religions/00_a.txt", R"(
christian = {
    catholic = { icon = 0 color = { 1 2 3 } }
    orthodox = { icon = 1 }
    coptic = { color = { 1 2 3 } icon = 5 }
    signed = { icon = +3 }
    negative = { icon = -1 }
    word = { icon = cross }
    fraction = { icon = 2.0 }
    too_big = { icon = 4294967296 }
    nested = { icon = { 4 } }
    twice = { icon = 7 icon = 9 }
    defender_of_faith = yes
}
loose = 3
)");
    tree.write("game/common/religions/01_b.txt", "muslim = { sunni = { icon = 8 } catholic = { icon = 10 } }");
    tree.write("game/common/religions/notes.md", "x = { y = { icon = 2 } }");

    // icon counts from 1 and frames from 0, so 5 becomes 4, while 0 stays 0. twice keeps its first
    // icon, 7, as frame 6. Negative, word, fraction, nested and 2^32 values are left out, and so
    // is the .md file. The list keeps both catholic entries; in the header the later one, 9, wins.
    const IconIndex expected{{"catholic", 0}, {"orthodox", 0}, {"coptic", 4}, {"signed", 2},
                             {"twice", 6},   {"sunni", 7},    {"catholic", 9}};
    EXPECT_EQ(religion_icon_index(tree.open(false)), expected);

    Result<AtlasAnswer> atlas = atlas_of(tree, "religions");
    ASSERT_TRUE(atlas.ok()) << atlas.error();
    EXPECT_EQ(atlas->header.dump(),
              R"({"kind":"religions","frameW":32,"frameH":32,"count":10,"index":{"catholic":9,"coptic":4,)"
              R"("orthodox":0,"signed":2,"sunni":7,"twice":6}})");
}

TEST(IconAtlas, trade_goods_number_keyed_blocks_across_files) {
    GameTree tree;
    tree.write("game/gfx/interface/resources.dds", numbered_strip(64, 16));
    tree.write("game/common/tradegoods/00_goods.txt", "wine = { color = { 1 1 1 } } unknown = {} gold = { }");
    // Numbering runs on from the first file: wine 0, unknown 1, gold 2, then Beer 3 and wine 4,
    // with loose skipped since it is no block. The second wine replaces the first. The strip has
    // 64 / 16 = 4 frames, so 4 lies past the last one, and the index still carries it.
    tree.write("game/common/tradegoods/01_more.txt", "loose = 2\nBeer = { }\nwine = { }");
    Result<AtlasAnswer> atlas = atlas_of(tree, "trade_goods");
    ASSERT_TRUE(atlas.ok()) << atlas.error();
    EXPECT_EQ(member_names(atlas->header["index"]), (std::vector<std::string>{"Beer", "gold", "unknown", "wine"}));
    EXPECT_EQ(atlas->header["index"], (Json{{"Beer", 3}, {"gold", 2}, {"unknown", 1}, {"wine", 4}}));
    EXPECT_EQ(atlas->header["count"], 4);
}

TEST(IconAtlas, strip_kinds_cut_frames_of_the_strip_height) {
    struct Case {
        const char* kind;
        const char* file;
        std::uint32_t width, height;
        // Width divided by height, rounded down: 1000 / 32 gives 31 and leaves 8 pixels over.
        std::uint32_t count;
        // The religions row has none, as the tree holds no religion files. idea_modifiers has 18
        // keys even with 3 frames, while the estates keys follow the frame count: 200 / 40 gives
        // 5, 40 / 40 gives 1.
        std::size_t keys;
        const char* last_key;
    };
    const Case cases[] = {
        {"religions", "icon_religion.dds", 1000, 32, 31, 0, nullptr},
        {"idea_modifiers", "modifiers.dds", 96, 32, 3, 18, "modifier_17"},
        {"estates", "estates_icons.dds", 200, 40, 5, 5, "estate_4"},
        {"estates", "estates_icons.dds", 40, 40, 1, 1, "estate_0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.width));
        GameTree tree;
        tree.write(std::string("game/gfx/interface/") + c.file, numbered_strip(c.width, c.height));
        Result<AtlasAnswer> atlas = atlas_of(tree, c.kind);
        ASSERT_TRUE(atlas.ok()) << atlas.error();
        EXPECT_EQ(atlas->header["kind"], c.kind);
        EXPECT_EQ(atlas->header["frameW"], c.height);
        EXPECT_EQ(atlas->header["frameH"], c.height);
        EXPECT_EQ(atlas->header["count"], c.count);
        EXPECT_EQ(atlas->header["index"].size(), c.keys);
        if (c.last_key) {
            EXPECT_EQ(atlas->header["index"][c.last_key], c.keys - 1);
        }
        EXPECT_EQ(atlas->image.width, c.width);
        EXPECT_EQ(atlas->image.height, c.height);
        // The last column shows that the leftover is not cut off: at width 1000, x = 999 gives 999
        // / 32 = 31, one past the last whole frame, number 30.
        EXPECT_EQ(rgba_at(atlas->image, c.width - 1, 0), (Rgba{static_cast<std::uint8_t>((c.width - 1) / c.height), 100, 200, 255}));
    }
}

TEST(IconAtlas, refusals_name_the_kind) {
    struct Case {
        const char* kind;
        std::string strip;
        std::string error;
    };
    const Case cases[] = {
        {"religions", numbered_strip(16, 32), "religions strip too narrow (16\u00d732) for a 32px frame"},
        {"religions", numbered_strip(0, 32), "religions strip has zero dimensions"},
        {"estates", numbered_strip(32, 0), "estates strip has zero dimensions"},
        {"religions", "", "not a DDS file (bad magic)"},
        {"Religions", numbered_strip(64, 32), "Unknown icon atlas kind: Religions"},
        {"idea_modifiers", numbered_strip(64, 32), "File not found: gfx/interface/modifiers.dds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        GameTree tree;
        tree.write("game/gfx/interface/icon_religion.dds", c.strip);
        // The strip goes under two names but not under modifiers.dds, which the idea_modifiers row
        // relies on.
        tree.write("game/gfx/interface/estates_icons.dds", c.strip);
        Result<AtlasAnswer> atlas = atlas_of(tree, c.kind);
        ASSERT_FALSE(atlas.ok());
        EXPECT_EQ(atlas.error(), c.error);
    }
}

TEST(IconAtlas, a_compressed_mod_strip_gives_way_to_the_base_strip) {
    GameTree tree;
    tree.write("game/gfx/interface/modifiers.dds", numbered_strip(64, 32));
    // Three frames here against two in the base strip, so the count tells which one was used.
    tree.write("mod/gfx/interface/modifiers.dds", test::dxt5_of(96, 32, 0xF800));
    Result<AtlasAnswer> atlas = atlas_of(tree, "idea_modifiers", true);
    ASSERT_TRUE(atlas.ok()) << atlas.error();
    EXPECT_EQ(atlas->header["count"], 2);
    EXPECT_EQ(atlas->image.width, 64u);
}

TEST(IconAtlas, file_lists_centre_each_icon_in_a_square_of_the_largest_side) {
    GameTree tree;
    const auto solid = [](std::uint32_t w, std::uint32_t h, std::uint8_t red) {
        return test::dds_of(test::rgba_pixels(w, h, [red](auto, auto) { return Rgba{red, 1, 2, 255}; }), w, h);
    };
    tree.write("game/gfx/interface/development_button_base_tax.dds", solid(48, 48, 10));
    tree.write("game/gfx/interface/development_button_base_production.dds", solid(40, 52, 20));
    // One icon lies in the mod and two in the game, so each file of the list has to be looked up
    // on its own.
    tree.write("mod/gfx/interface/development_button_base_manpower.dds", solid(48, 48, 30));
    Result<AtlasAnswer> atlas = atlas_of(tree, "development", true);
    ASSERT_TRUE(atlas.ok()) << atlas.error();
    EXPECT_EQ(atlas->header.dump(),
              R"({"kind":"development","frameW":52,"frameH":52,"count":3,)"
              R"("index":{"base_manpower":2,"base_production":1,"base_tax":0}})");
    ASSERT_EQ(atlas->image.width, 156u);
    ASSERT_EQ(atlas->image.height, 52u);
    const Rgba clear{0, 0, 0, 0};
    struct Pixel {
        std::uint32_t x, y;
        Rgba color;
    };
    // The cells are 52 wide, the largest side, and start at 0, 52 and 104. A 48 × 48 icon is
    // offset by (52 - 48) / 2 = 2 and covers 2 to 49; the 40 × 52 one is offset by 6 across and 0
    // down, so its x runs from 58 to 97; the third icon's x runs from 106 to 153. The points lie
    // on both sides of these edges.
    const Pixel pixels[] = {
        {2, 2, {10, 1, 2, 255}},    {1, 2, clear},  {2, 1, clear},          {49, 49, {10, 1, 2, 255}},
        {50, 50, clear},            {57, 0, clear}, {58, 0, {20, 1, 2, 255}}, {97, 51, {20, 1, 2, 255}},
        {98, 51, clear},            {106, 2, {30, 1, 2, 255}}, {105, 2, clear}, {106, 1, clear},
        {153, 49, {30, 1, 2, 255}}, {154, 49, clear},
    };
    for (const Pixel& p : pixels) EXPECT_EQ(rgba_at(atlas->image, p.x, p.y), p.color) << p.x << "," << p.y;
}

TEST(IconAtlas, a_missing_listed_file_is_the_answer) {
    GameTree tree;
    // This icon exists, but a single missing file fails the whole atlas instead of leaving a gap,
    // and the error names that file.
    tree.write("game/gfx/interface/cot_icons/cot_inland_1.dds", test::dds_of(test::numbered_frames(8, 8), 8, 8));
    Result<AtlasAnswer> atlas = atlas_of(tree, "trade_details");
    ASSERT_FALSE(atlas.ok());
    EXPECT_EQ(atlas.error(), "File not found: gfx/interface/cot_icons/cot_inland_2.dds");
}

}  // namespace
}  // namespace rk::map
