// Tests of the terrain map: the palette and override tables of terrain.txt,
// the checks of the terrain.bmp header, the row orders and the majority vote
// per province.
#include "map/src/terrain_map.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "gamefiles/tests/temp_tree.hpp"
#include "map/src/map_image.hpp"
#include "map/tests/test_bitmaps.hpp"
#include "map/tests/testdata_install.hpp"
#include "province_maps.hpp"

namespace rk::map {
namespace {

using gamefiles::test::GameTree;

using test::put_le;

// An 8-bit BMP of palette indices given top row first, with a full grey
// palette: the terrain map reads indices only.
std::string terrain_bmp(std::uint32_t width, const std::vector<std::uint8_t>& top_first, bool top_down = false) {
    test::Palette grey;
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never end the
    // loop.
    for (int i = 0; i < 256; ++i) grey.push_back({std::uint8_t(i), std::uint8_t(i), std::uint8_t(i)});
    // The height follows from the pixel count, so top_first must hold whole rows: 8 indices at
    // width 4 give 2 rows.
    return test::bmp_indexed(width, static_cast<std::uint32_t>(top_first.size() / width), top_first, grey, 8,
                             top_down);
}

using test::map_of;

// The default tables behind most tests here. Index 3 is plains, 5 marsh, 7 and 8 both hills, and 9
// has no type. Province ids 2 and 900 are overridden to wetlands, so a test that uses id 2 sees
// its bitmap class in auto_classes but not in classes.
constexpr const char* kTerrainTxt = R"(
terrain = {
    plains = { type = plains color = { 3 } }
    hills = { type = hills color = { 7 8 } }
    marsh = { type = marsh color = { 5 } }
}
categories = {
    wetlands = { terrain_override = { 2 900 } }
    empty = { }
}
)";

// Writes both terrain files into a fresh tree and loads them against a province map built in
// memory, so no provinces.bmp is needed. An error comes back unchanged for the caller to check.
Result<ProvinceTerrainMap> terrain_of(const ProvinceMap& map, const std::string& bmp,
                                      const std::string& txt = kTerrainTxt) {
    GameTree t;
    t.write("game/map/terrain.txt", txt);
    t.write("game/map/terrain.bmp", bmp);
    return load_terrain_map(t.open(false), map);
}

std::vector<std::uint8_t> repeat(std::size_t n, std::uint8_t index) { return std::vector<std::uint8_t>(n, index); }

// The first list is taken by value and extended, so the caller's list stays as it was and calls
// can be nested.
template <class T>
std::vector<T> joined(std::vector<T> a, const std::vector<T>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(terrain_map, the_majority_index_gives_the_class_ties_to_the_highest_index) {
    struct Case {
        const char* behaviour;
        std::vector<std::uint8_t> pixels;
        std::optional<std::string> auto_class;
    };
    // Each case spreads 120 pixels over two indices. The 60 to 60 ties come in both orders, so the
    // result cannot hang on which index is met first. In the last case index 9 wins 70 to 50
    // without a type, and the runner-up plains must not step in.
    const Case cases[] = {
        {"60 of index 3 against 60 of index 7", joined(repeat(60, 3), repeat(60, 7)), "hills"},
        {"a tie with the higher index first", joined(repeat(60, 7), repeat(60, 3)), "hills"},
        {"a clear majority of the lower index", joined(repeat(61, 3), repeat(59, 7)), "plains"},
        {"two indices of one type", joined(repeat(70, 7), repeat(50, 8)), "hills"},
        {"a winner without a type", joined(repeat(70, 9), repeat(50, 3)), std::nullopt},
    };
    for (const Case& c : cases) {
        // One row of 120 pixels, all of province 1, which is not on the override list.
        const ProvinceMap map = map_of(120, std::vector<std::uint32_t>(120, 1));
        auto terrain = terrain_of(map, terrain_bmp(120, c.pixels));
        ASSERT_TRUE(terrain.ok()) << c.behaviour << ": " << terrain.error();
        if (c.auto_class) {
            EXPECT_EQ(terrain->auto_classes.at(1), *c.auto_class) << c.behaviour;
            // The flag is false because the class comes from the bitmap and not from
            // terrain_override.
            EXPECT_EQ(terrain->classes.at(1), (TerrainClass{*c.auto_class, false})) << c.behaviour;
        } else {
            // A province without a class has no entry at all, rather than an entry with an empty
            // name.
            EXPECT_FALSE(terrain->auto_classes.contains(1)) << c.behaviour;
            EXPECT_FALSE(terrain->classes.contains(1)) << c.behaviour;
        }
    }
}

// Rows are counted in pieces: a province taller than a piece is judged on
// all its pixels, here plains although each piece alone is mostly marsh or
// hills, and ids keep to their own counters across the pieces.
TEST(terrain_map, a_province_across_pieces_of_rows_is_judged_on_all_its_pixels) {
    // At width 1 each pixel is a row of its own: 129 rows of province 1, then a single one of
    // province 2.
    std::vector<std::uint32_t> ids(130, 1);
    ids.back() = 2;
    // Plains gets 24 + 25 = 49 rows against 40 of marsh and 40 of hills. In the first 64 rows
    // marsh leads 40 to 24, and in the next 65 hills leads 40 to 25, so a vote taken piece by
    // piece could not arrive at plains.
    std::vector<std::uint8_t> pixels = joined(joined(repeat(40, 5), repeat(24, 3)), joined(repeat(40, 7), repeat(25, 3)));
    pixels.push_back(5);
    auto terrain = terrain_of(map_of(1, ids), terrain_bmp(1, pixels));
    ASSERT_TRUE(terrain.ok()) << terrain.error();
    // Only the bitmap classes are compared, since the default tables override province 2 to
    // wetlands.
    EXPECT_EQ(terrain->auto_classes, (std::unordered_map<std::uint32_t, std::string>{{1, "plains"}, {2, "marsh"}}));
}

TEST(terrain_map, overrides_win_over_the_bitmap_and_reach_ids_no_pixel_carries) {
    // Ids 1 and 2 share one row; undefined pixels count for nobody.
    ProvinceMap map = map_of(6, {1, 1, 2, 2, kNoProvince, kNoProvince});
    // Province 2 is water and overridden at once, to show that neither affects the other.
    map.water = {2};
    // The last two pixels are marsh but belong to no province. Were they counted, a third entry
    // would appear in auto_classes.
    auto terrain = terrain_of(map, terrain_bmp(6, {3, 3, 7, 7, 5, 5}));
    ASSERT_TRUE(terrain.ok()) << terrain.error();
    EXPECT_EQ(terrain->auto_classes,
              (std::unordered_map<std::uint32_t, std::string>{{1, "plains"}, {2, "hills"}}));
    // Province 2 keeps hills in auto_classes while wetlands replaces it here. Id 900 has no pixel,
    // so it appears in this table alone.
    EXPECT_EQ(terrain->classes, (std::unordered_map<std::uint32_t, TerrainClass>{
                                    {1, {"plains", false}}, {2, {"wetlands", true}}, {900, {"wetlands", true}}}));
    EXPECT_EQ(terrain->water, map.water);
}

TEST(terrain_map, palette_and_override_lists_take_only_what_they_can) {
    struct Case {
        const char* behaviour;
        const char* txt;
        std::optional<std::string> auto_class;
        std::optional<TerrainClass> klass;
    };
    // The bitmap holds nothing but index 4 and the map nothing but province 1, so each case comes
    // down to what index 4 and id 1 end up with. In the two-category case the bitmap class stays
    // "a" while the later category y takes the final class.
    const Case cases[] = {
        {"an index of 300", "terrain = { a = { type = a color = { 300 } } }", std::nullopt, std::nullopt},
        {"an index of -1", "terrain = { a = { type = a color = { -1 } } }", std::nullopt, std::nullopt},
        {"a scalar colour", "terrain = { a = { type = a color = 4 } }", std::nullopt, std::nullopt},
        {"a plus sign", "terrain = { a = { type = a color = { +4 } } }", "a", TerrainClass{"a", false}},
        {"a later entry of the index replaces", "terrain = { a = { type = a color = { 4 } } b = { type = b color = { 4 } } }",
         "b", TerrainClass{"b", false}},
        {"a block type is skipped", "terrain = { a = { type = { x } color = { 4 } } }", std::nullopt, std::nullopt},
        {"no type is skipped", "terrain = { a = { color = { 4 } } }", std::nullopt, std::nullopt},
        {"only the first terrain block", "terrain = { } terrain = { a = { type = a color = { 4 } } }", std::nullopt,
         std::nullopt},
        {"a later category replaces",
         "terrain = { a = { type = a color = { 4 } } } categories = { x = { terrain_override = { 1 } } y = { "
         "terrain_override = { 1 } } }",
         "a", TerrainClass{"y", true}},
        {"a scalar override list", "categories = { x = { terrain_override = 1 } }", std::nullopt, std::nullopt},
        {"no terrain.txt at all", "", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const ProvinceMap map = map_of(4, {1, 1, 1, 1});
        auto terrain = terrain_of(map, terrain_bmp(4, repeat(4, 4)), c.txt);
        // A list or entry that cannot be used is skipped; it must not make the load fail.
        ASSERT_TRUE(terrain.ok()) << c.behaviour << ": " << terrain.error();
        // at() throws for a missing key, so the lookup is guarded and a missing entry becomes
        // nullopt. One comparison then covers both a wrong class and an unexpected one.
        EXPECT_EQ(terrain->auto_classes.contains(1) ? std::optional(terrain->auto_classes.at(1)) : std::nullopt,
                  c.auto_class)
            << c.behaviour;
        EXPECT_EQ(terrain->classes.contains(1) ? std::optional(terrain->classes.at(1)) : std::nullopt, c.klass)
            << c.behaviour;
    }
}

TEST(terrain_map, both_row_orders_give_rows_top_first) {
    // Rows of 5 pixels pad to 8 bytes; the top row is province 1, the lower
    // province 2.
    const ProvinceMap map = map_of(5, {1, 1, 1, 1, 1, 2, 2, 2, 2, 2});
    // Index 3 lies over province 1 and index 7 over province 2, so rows read upside down would
    // swap plains and hills.
    const std::vector<std::uint8_t> pixels = joined(repeat(5, 3), repeat(5, 7));
    // The same picture is stored bottom-up with a positive height, then top-down with a negative
    // one, and must give the same result.
    for (bool top_down : {false, true}) {
        auto terrain = terrain_of(map, terrain_bmp(5, pixels, top_down));
        ASSERT_TRUE(terrain.ok()) << terrain.error();
        EXPECT_EQ(terrain->auto_classes,
                  (std::unordered_map<std::uint32_t, std::string>{{1, "plains"}, {2, "hills"}}))
            << "top_down " << top_down;
    }
}

TEST(terrain_map, an_id_of_four_billion_costs_one_set_of_counters) {
    // The id fits 32 bits, but a table indexed by it would need four billion sets of counters. Id
    // 0 is an ordinary province here, unlike kNoProvince, and gets plains from its two pixels.
    const ProvinceMap map = map_of(4, {4000000000u, 4000000000u, 0, 0});
    auto terrain = terrain_of(map, terrain_bmp(4, {7, 7, 3, 3}));
    ASSERT_TRUE(terrain.ok()) << terrain.error();
    EXPECT_EQ(terrain->auto_classes,
              (std::unordered_map<std::uint32_t, std::string>{{4000000000u, "hills"}, {0, "plains"}}));
}

TEST(terrain_map, a_damaged_bitmap_fails_with_its_cause) {
    // Two rows of 4 pixels, the size that the bitmap has to match.
    const ProvinceMap map = map_of(4, {1, 1, 1, 1, 1, 1, 1, 1});
    // The intact file is 54 + 4 * 256 = 1078 bytes of headers and palette plus 2 rows of 4 bytes,
    // 1086 in all.
    const std::string good = terrain_bmp(4, repeat(8, 3));
    // Returns a copy of the intact file with one little-endian field replaced, so the cases do not
    // affect each other. The offsets used are 10 for the pixel offset, 18 for the width, 22 for
    // the height, 28 for the bits per pixel, 30 for the compression and 46 for the palette size.
    auto with = [&](std::size_t at, std::uint64_t value, int size) {
        std::string bytes = good;
        put_le(bytes, at, value, size);
        return bytes;
    };
    // A size mismatch carries no "Failed to load" prefix: the file itself is readable and merely
    // does not fit the province map.
    const std::string size_error = " does not match provinces.bmp 4x2";
    const std::string failed = "Failed to load map/terrain.bmp: ";
    struct Case {
        const char* behaviour;
        std::string bytes;
        std::string error;
    };
    const std::size_t pixels_at = 54 + 4 * 256;
    // At 24 bits a row of 4 pixels takes 12 bytes, so 1078 + 2 * 12 = 1102 bytes are needed and
    // 1086 are there. The top-down file of three rows is reported as 4x3, without the sign of its
    // stored height. A height of -2^31 has no positive counterpart in 32 bits, so it counts as
    // having no pixels. The offset 0xFFFFFFF0 is 4294967280, and the 8 bytes of the two rows bring
    // the need to 4294967288.
    const Case cases[] = {
        {"shorter than a header", good.substr(0, 53),
         failed + "the BMP header is truncated: 53 bytes of the 54 it needs"},
        {"another magic", "XM" + good.substr(2), failed + "not a BMP file"},
        {"24 bits per pixel", test::bmp_rgb(4, 2, std::vector<std::uint8_t>(24, 0)),
         failed + "the BMP has 24-bit pixels, expected 8-bit palette indices"},
        {"a depth that no longer fits the rows", with(28, 24, 2),
         failed + "BMP pixel data is truncated: 2 rows of 12 bytes from offset 1078 need 1102 bytes, the file has 1086"},
        {"another width", terrain_bmp(5, repeat(10, 3)), "map/terrain.bmp 5x2" + size_error},
        {"a top-down file of another height", terrain_bmp(4, repeat(12, 3), true), "map/terrain.bmp 4x3" + size_error},
        {"a width of 0", with(18, 0, 4), failed + "the BMP size 0x2 has no pixels"},
        {"a negative width", with(18, static_cast<std::uint32_t>(-4), 4), failed + "the BMP size -4x2 has no pixels"},
        {"a height of 0", with(22, 0, 4), failed + "the BMP size 4x0 has no pixels"},
        {"a height of -2^31", with(22, 0x80000000u, 4), failed + "the BMP size 4x-2147483648 has no pixels"},
        {"a data offset past the end", with(10, 0xFFFFFFF0u, 4),
         failed + "BMP pixel data is truncated: 2 rows of 4 bytes from offset 4294967280 need 4294967288 bytes, the "
                  "file has " + std::to_string(good.size())},
        {"the last row cut short", good.substr(0, good.size() - 1),
         failed + "BMP pixel data is truncated: 2 rows of 4 bytes from offset " + std::to_string(pixels_at) +
             " need " + std::to_string(good.size()) + " bytes, the file has " + std::to_string(good.size() - 1)},
        {"pixels at offset 0", with(10, 0, 4), failed + "the BMP pixel offset 0 lies inside the headers, which end at 54"},
        {"compressed", with(30, 1, 4), failed + "run-length encoded BMP files are not supported"},
        {"a palette of 2 colours and index 3", with(46, 2, 4),
         failed + "BMP colour index 3 lies outside its palette of 2 colours"},
    };
    for (const Case& c : cases) {
        auto terrain = terrain_of(map, c.bytes);
        // The error may be read only once the load is known to have failed.
        ASSERT_FALSE(terrain.ok()) << c.behaviour;
        EXPECT_EQ(terrain.error(), c.error) << c.behaviour;
    }
}

TEST(terrain_map, a_bitmap_the_terrain_mode_refuses_is_refused_with_the_same_error) {
    // Pixels at offset 0 would read the headers as indices.
    std::string bytes = terrain_bmp(4, repeat(8, 3));
    // Offset 10 holds the start of the pixel data.
    put_le(bytes, 10, 0, 4);
    GameTree t;
    t.write("game/map/terrain.txt", kTerrainTxt);
    t.write("game/map/terrain.bmp", bytes);
    // Both loaders work on one context, so they judge the same bytes.
    const gamefiles::GameContext context = t.open(false);
    const Result<ProvinceTerrainMap> terrain = load_terrain_map(context, map_of(4, {1, 1, 1, 1, 1, 1, 1, 1}));
    const Result<EncodedImage> mode = render_mode_image(context, "terrain", gamefiles::GameDate{1444, 11, 11});
    ASSERT_FALSE(terrain.ok());
    ASSERT_FALSE(mode.ok());
    // Comparing the two errors ties the loaders together; the check after it also fixes the text,
    // so they cannot change in step unnoticed.
    EXPECT_EQ(terrain.error(), mode.error());
    EXPECT_EQ(terrain.error(),
              "Failed to load map/terrain.bmp: the BMP pixel offset 0 lies inside the headers, which end at 54");
}

TEST(terrain_map, a_missing_bitmap_fails_with_the_read_message) {
    // The tree gets terrain.txt but no bitmap. The error is then the plain read message, without
    // the prefix used for a damaged file.
    GameTree t;
    t.write("game/map/terrain.txt", kTerrainTxt);
    auto terrain = load_terrain_map(t.open(false), map_of(1, {1}));
    ASSERT_FALSE(terrain.ok());
    EXPECT_EQ(terrain.error(), "File not found: map/terrain.bmp");
}

TEST(terrain_map, random_and_cut_headers_give_an_error_or_a_map) {
    // Three rows of 6 pixels, the size of the intact bitmap, so a round whose changes do no harm
    // can still load.
    const ProvinceMap map = map_of(6, std::vector<std::uint32_t>(18, 1));
    const std::string good = terrain_bmp(6, repeat(18, 7));
    GameTree t;
    // The context is opened before the bitmap exists; each round then writes its own version under
    // the same path. No terrain.txt is written.
    const gamefiles::GameContext context = t.open(false);
    // A fixed seed gives the same sequence on every run, so a failing round can be repeated.
    std::mt19937 random(20261216);
    for (int round = 0; round < 200; ++round) {
        std::string bytes = good;
        // Overwrite a few header fields with random words, sometimes near
        // the limits, then sometimes cut the file.
        for (int n = random() % 4; n >= 0; --n) {
            // The file size, the pixel offset, the width, the height or the bits per pixel.
            const std::size_t at = std::vector<std::size_t>{2, 10, 18, 22, 28}[random() % 5];
            // Half of the words are arbitrary; the rest run from -8 to 7, the negative ones
            // wrapped to 32 bits, so 0 - 8 becomes 0xFFFFFFF8. These reach the edges around zero
            // that a purely random word would hardly ever hit.
            const std::uint32_t word = random() % 2 ? random() : static_cast<std::uint32_t>(random() % 16) - 8;
            // The bits per pixel take 2 bytes; writing 4 would run into the compression field at
            // offset 30.
            put_le(bytes, at, word, at == 28 ? 2 : 4);
        }
        // The new length runs from 0 up to the full size, so an empty file and an uncut one are
        // both possible.
        if (random() % 2) bytes.resize(random() % (bytes.size() + 1));
        t.write("game/map/terrain.bmp", bytes);
        auto terrain = load_terrain_map(context, map);
        // Either outcome is accepted. A map that loads must have no classes, since without
        // terrain.txt no index has a type and no id an override; a refusal must name a cause.
        if (terrain.ok()) EXPECT_TRUE(terrain->classes.empty());
        else EXPECT_FALSE(terrain.error().empty());
    }
}

TEST(terrain_map, the_small_installation_through_the_cached_province_map) {
    auto terrain = load_province_terrain(test::testdata_install());
    ASSERT_TRUE(terrain.ok()) << terrain.error();
    // Seven provinces have a class. Ids 5 and 9 are left out on purpose.
    const std::unordered_map<std::uint32_t, std::string> expected{{1, "grasslands"}, {2, "forest"}, {3, "grasslands"},
                                                                  {4, "forest"},     {6, "forest"}, {7, "ocean"},
                                                                  {8, "ocean"}};
    EXPECT_EQ(terrain->auto_classes, expected) << "5 and 9 win indices without a type";
    // With equal sizes, no override has added an id beyond those the bitmap gives.
    EXPECT_EQ(terrain->classes.size(), expected.size());
    EXPECT_EQ(terrain->classes.at(2), (TerrainClass{"forest", false}));
    // The water set holds the same two ids that the bitmap classes as ocean.
    EXPECT_EQ(terrain->water, (WaterSet{7, 8}));
}

}  // namespace
}  // namespace rk::map
