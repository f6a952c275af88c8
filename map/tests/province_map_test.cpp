// Tests of the province map: definition lines, colour resolution, the water
// set, the layered reads of its three files, its cache and the id raster.
#include "map/src/province_map.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/src/memo_cache.hpp"
#include "gamefiles/tests/temp_tree.hpp"
#include "province_maps.hpp"
#include "test_bitmaps.hpp"
#include "testdata_install.hpp"

namespace rk::map {
namespace {

using gamefiles::test::GameTree;

// Writes small installations into a temporary tree, loads them with load_province_map, and
// compares ids, pixels, water and error texts. A definition line ties a colour to an id, the
// bitmap gives the colours, and default.map gives the water set, so a test changes one of the
// three and keeps the others plain. Later tests take the same files through the cache and through
// the id raster. The first field of this header line is not a number, so it must give no province
// and no error.
constexpr std::string_view kHeader = "province;red;green;blue;x;x\n";
// Default for tests that are not about water; it yields the set {7, 8}, which also serves to show
// that the base default.map was read.
constexpr std::string_view kSeaLakes = "sea_starts = { 7 }\nlakes = { 8 }\n";

// One row of pixels, one colour each.
std::string bitmap_row(const std::vector<std::array<std::uint8_t, 3>>& colors) {
    // The width of the bitmap is the number of colours, so an expected id list has one entry per
    // colour, in the same order.
    std::vector<std::uint8_t> rgb;
    for (const auto& c : colors) rgb.insert(rgb.end(), c.begin(), c.end());
    return test::bmp_rgb(static_cast<std::uint32_t>(colors.size()), 1, rgb);
}

// Writes the three files a load needs, so a test of a missing file has to remove it afterwards.
// `root` is the folder of the layer inside the tree.
void write_game(const GameTree& t, std::string_view bitmap, std::string_view definitions,
                std::string_view default_map = kSeaLakes, std::string_view root = "game") {
    const std::string r(root);
    t.write(r + "/map/provinces.bmp", bitmap);
    t.write(r + "/map/definition.csv", definitions);
    t.write(r + "/map/default.map", default_map);
}

TEST(ProvinceMap, definition_lines_resolve_pixel_colours) {
    // For a rejected line, `color` is what a careless reader would have made of it: 256 cut to one
    // byte is 0, and an empty field taken as a number is 0. The pixel would then get id 9, while
    // the right answer is kNoProvince. A line needs four fields, and spaces around a field, a
    // leading plus and a CR at the end do no harm.
    const struct {
        const char* name;
        std::string line;
        std::array<std::uint8_t, 3> color;
        std::uint32_t id;
    } cases[] = {
        {"spaces around every field", " 12 ; 10 ; 20 ; 30 ; Name ; x\n", {10, 20, 30}, 12},
        {"plus sign", "+5;1;1;1;Five;x\n", {1, 1, 1}, 5},
        {"four fields", "6;2;2;2\n", {2, 2, 2}, 6},
        {"negative id", "-3;3;3;3;x\n", {3, 3, 3}, kNoProvince},
        {"lone plus", "+;4;4;4;x\n", {4, 4, 4}, kNoProvince},
        {"red above 255", "9;256;5;5;x\n", {0, 5, 5}, kNoProvince},
        {"three fields", "9;6;6\n", {6, 6, 6}, kNoProvince},
        {"empty colour", "9;;7;7;x\n", {0, 7, 7}, kNoProvince},
        {"id above 65535", "70000;8;8;8;x\n", {8, 8, 8}, 70000},
        {"CRLF line end", "11;9;9;9;x\r\n", {9, 9, 9}, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameTree t;
        // A second, valid row keeps the table from being empty.
        write_game(t, bitmap_row({c.color, {50, 50, 50}}), std::string(kHeader) + c.line + "1;50;50;50;x\n");
        Result<ProvinceMap> map = load_province_map(t.open(false));
        ASSERT_TRUE(map.ok()) << map.error();
        // The 1 comes from the second row, which shows that a bad line does not stop the reading
        // of the lines after it.
        EXPECT_EQ(test::ids_of(*map), (std::vector<std::uint32_t>{c.id, 1}));
    }
}

TEST(ProvinceMap, later_line_of_the_same_colour_wins_and_ids_may_repeat) {
    GameTree t;
    // (1, 2, 3) is claimed by 7 and then by 9, so it ends as 9. Province 4 owns two colours and
    // both pixels get its id. (9, 9, 9) has no line at all.
    write_game(t, bitmap_row({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {9, 9, 9}}),
               "7;1;2;3;a\n9;1;2;3;b\n4;4;5;6;c\n4;7;8;9;c again\n");
    Result<ProvinceMap> map = load_province_map(t.open(false));
    ASSERT_TRUE(map.ok()) << map.error();
    EXPECT_EQ(test::ids_of(*map), (std::vector<std::uint32_t>{9, 4, 4, kNoProvince}));
    EXPECT_EQ(map->width, 4u);
    EXPECT_EQ(map->height, 1u);
    // The pixels keep their own colours, also the last one, which belongs to no province.
    EXPECT_EQ(test::rgb_of(*map), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9, 9}));
}

TEST(ProvinceMap, rows_come_top_first_whatever_the_storage_order) {
    // 2 × 2: top row ids 1 2, bottom row 3 4.
    const std::vector<std::uint8_t> rgb = {1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0};
    // The red value equals the id, so a wrong order of rows can be read straight from the ids: a
    // flipped picture would give 3 4 1 2.
    const std::string table = "1;1;0;0\n2;2;0;0\n3;3;0;0\n4;4;0;0\n";
    const test::Palette palette = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    // A BMP usually stores its bottom row first, and a top-down one stores the top row first; the
    // same four ids must come out of both, and of 32-bit and palette files.
    const std::string bitmaps[] = {test::bmp_rgb(2, 2, rgb), test::bmp_rgb(2, 2, rgb, 24, true),
                                   test::bmp_rgb(2, 2, rgb, 32), test::bmp_indexed(2, 2, {0, 1, 2, 3}, palette)};
    for (const std::string& bitmap : bitmaps) {
        GameTree t;
        write_game(t, bitmap, table);
        Result<ProvinceMap> map = load_province_map(t.open(false));
        ASSERT_TRUE(map.ok()) << map.error();
        EXPECT_EQ(test::ids_of(*map), (std::vector<std::uint32_t>{1, 2, 3, 4}));
    }
}

// Taller than a piece of rows and with padded rows: every pixel is its own
// province, so a row read into the wrong place or a skipped padding shows.
TEST(ProvinceMap, tall_bitmaps_read_every_row_into_its_place) {
    // Three pixels take 9 bytes, padded to 12 in the file. The height must stay below 257, because
    // the row number is stored in one colour byte.
    constexpr std::uint32_t kW = 3, kH = 150;
    std::vector<std::uint8_t> rgb;
    std::string table;
    std::vector<std::uint32_t> expected;
    for (std::uint32_t y = 0; y < kH; ++y)
        for (std::uint32_t x = 0; x < kW; ++x) {
            // Row in red and column in green make each colour unique.
            rgb.insert(rgb.end(), {std::uint8_t(y), std::uint8_t(x), 7});
            // Ids run from 1 at the top left to 149 * 3 + 2 + 1 = 450 at the bottom right, in the
            // order of the pixels.
            const std::uint32_t id = y * kW + x + 1;
            table += std::to_string(id) + ";" + std::to_string(y) + ";" + std::to_string(x) + ";7;x\n";
            expected.push_back(id);
        }
    // Both storage orders are read, since the place of a row in the file is worked out differently
    // for each.
    for (bool top_down : {false, true}) {
        SCOPED_TRACE(top_down ? "top-down" : "bottom-up");
        GameTree t;
        write_game(t, test::bmp_rgb(kW, kH, rgb, 24, top_down), table);
        Result<ProvinceMap> map = load_province_map(t.open(false));
        ASSERT_TRUE(map.ok()) << map.error();
        EXPECT_EQ(test::ids_of(*map), expected);
        EXPECT_EQ(test::rgb_of(*map), rgb);
    }
}

TEST(ProvinceMap, failures_name_their_cause) {
    const std::string bitmap = bitmap_row({{1, 1, 1}});
    const std::string table = "1;1;1;1;x\n";
    // `skip` is the file to remove after writing, or empty for none. In the cut-off case one pixel
    // takes 3 bytes, padded to 4, so the file should have 54 + 4 = 58 bytes; dropping 2 leaves the
    // 56 that the message names.
    const struct {
        const char* name;
        const char* skip;
        std::string bitmap, table;
        const char* error;
    } cases[] = {
        {"no bitmap", "map/provinces.bmp", bitmap, table, "File not found: map/provinces.bmp"},
        {"no table", "map/definition.csv", bitmap, table, "File not found: map/definition.csv"},
        {"no default.map", "map/default.map", bitmap, table, "File not found: map/default.map"},
        {"header only", "", bitmap, std::string(kHeader),
         "map/definition.csv contained no province definitions"},
        {"text as bitmap", "", "not a picture", table,
         "Failed to load map/provinces.bmp: not a BMP file"},
        {"cut-off bitmap", "", bitmap.substr(0, bitmap.size() - 2), table,
         "Failed to load map/provinces.bmp: BMP pixel data is truncated: 1 rows of 4 bytes from offset 54 need 58 "
         "bytes, the file has 56"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameTree t;
        write_game(t, c.bitmap, c.table);
        // Tests the first character, so an empty `skip` removes nothing; without this check the
        // path would be the game folder itself.
        if (*c.skip) std::filesystem::remove(t.root / "game" / c.skip);
        Result<ProvinceMap> map = load_province_map(t.open(false));
        ASSERT_FALSE(map.ok());
        EXPECT_EQ(map.error(), c.error);
    }
}

TEST(ProvinceMap, unreadable_table_passes_the_read_message_on) {
    GameTree t;
    write_game(t, bitmap_row({{1, 1, 1}}), "");
    // The written file has to go first, so that its path is free for the unreadable one.
    std::filesystem::remove(t.root / "game/map/definition.csv");
    t.unreadable("game/map/definition.csv");
    Result<ProvinceMap> map = load_province_map(t.open(false));
    ASSERT_FALSE(map.ok());
    // Only the start is fixed here, as the rest is the message of the failed read.
    EXPECT_TRUE(map.error().starts_with("Failed to read map/definition.csv: ")) << map.error();
}

TEST(ProvinceMap, water_set_takes_the_first_sea_starts_and_lakes_blocks) {
    // Only the first block of each name counts, and in it only plain whole numbers: in { a = 6 { 7
    // } 8 -9 } the keyed 6, the nested 7 and the negative 9 drop out and 8 stays. A first
    // sea_starts that is no block still uses up its turn, so the later { 1 } is not read. Having
    // neither block gives an empty set, not an error.
    const struct {
        const char* name;
        const char* default_map;
        WaterSet water;
    } cases[] = {
        {"mixed items", "sea_starts = { 1 2 x +3 }\nlakes = { 4 }\nsea_starts = { 5 }\n", {1, 2, 3, 4}},
        {"keyed and nested items skipped", "sea_starts = { a = 6 { 7 } 8 -9 }\n", {8}},
        {"first sea_starts not a block", "sea_starts = 3\nsea_starts = { 1 }\nlakes = { 2 }\n", {2}},
        {"neither block", "max_provinces = 10\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameTree t;
        write_game(t, bitmap_row({{1, 1, 1}}), "1;1;1;1\n", c.default_map);
        Result<WaterSet> water = read_default_map(t.open(false));
        ASSERT_TRUE(water.ok()) << water.error();
        EXPECT_EQ(*water, c.water);
        // The map must carry the same set as the direct read, so the two ways to the water cannot
        // drift apart.
        Result<ProvinceMap> map = load_province_map(t.open(false));
        ASSERT_TRUE(map.ok()) << map.error();
        EXPECT_EQ(map->water, c.water);
    }
}

TEST(ProvinceMap, each_file_is_resolved_through_the_layers) {
    const std::string base_bitmap = bitmap_row({{1, 1, 1}, {1, 1, 1}});
    // Only the first pixel differs from the base bitmap, so ids {2, 1} prove that the mod's bitmap
    // was used, and together with the base table, as the mod has none.
    const std::string mod_bitmap = bitmap_row({{2, 2, 2}, {1, 1, 1}});
    const std::string base_table = "1;1;1;1\n2;2;2;2\n";
    {
        GameTree t;
        write_game(t, base_bitmap, base_table);
        t.write("mod/map/provinces.bmp", mod_bitmap);
        Result<ProvinceMap> map = load_province_map(t.open(true));
        ASSERT_TRUE(map.ok()) << map.error();
        EXPECT_EQ(test::ids_of(*map), (std::vector<std::uint32_t>{2, 1}));
        // The mod has no default.map either, so the water comes from the base file.
        EXPECT_EQ(map->water, (WaterSet{7, 8}));
    }
    {
        GameTree t;
        write_game(t, base_bitmap, base_table);
        t.write("mod/map/provinces.bmp", mod_bitmap);
        // replace_path hides the base map folder. The mod brings its own bitmap, so the first file
        // found missing is the table, although the base game has one.
        t.write("mod/descriptor.mod", "replace_path = \"map\"\n");
        Result<ProvinceMap> map = load_province_map(t.open(true));
        ASSERT_FALSE(map.ok());
        EXPECT_EQ(map.error(), "File not found: map/definition.csv");
    }
}

TEST(ProvinceMap, raster_holds_ids_below_65536_and_zero_elsewhere) {
    GameTree t;
    write_game(t, bitmap_row({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}}),
               "65535;1;1;1\n70000;2;2;2\n258;3;3;3\n");
    auto raster = province_id_raster(t.open(false));
    ASSERT_TRUE(raster.ok()) << raster.error();
    // Width 4 and height 1 come first as four bytes each, low byte first, then two bytes per
    // pixel. 65535 gives FF FF and 258 = 1 * 256 + 2 gives 2, 1. 70000 does not fit into two bytes
    // and the last colour has no province, so both give 0, 0.
    EXPECT_EQ(**raster, (std::vector<std::uint8_t>{4, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0, 0, 2, 1, 0, 0}));
}

TEST(ProvinceMap, one_pixel_map_gives_a_ten_byte_raster) {
    GameTree t;
    write_game(t, bitmap_row({{5, 6, 7}}), "3;5;6;7\n");
    auto raster = province_id_raster(t.open(false));
    ASSERT_TRUE(raster.ok()) << raster.error();
    // Eight bytes of size and two for the single id 3.
    EXPECT_EQ(**raster, (std::vector<std::uint8_t>{1, 0, 0, 0, 1, 0, 0, 0, 3, 0}));
}

TEST(ProvinceMap, failed_build_is_not_cached) {
    GameTree t;
    write_game(t, bitmap_row({{5, 6, 7}}), std::string(kHeader));
    const gamefiles::GameContext context = t.open(false);
    // Taken once and used for every request below, so changes to the files do not change the key;
    // only what the cache holds decides the answers.
    const gamefiles::CacheKey key = gamefiles::cache_key(context);
    Result<std::shared_ptr<const ProvinceMap>> first = cached_province_map(key, context);
    ASSERT_FALSE(first.ok());
    EXPECT_EQ(first.error(), "map/definition.csv contained no province definitions");
    // Repairs the table; the next request succeeds only if the failure was not kept.
    t.write("game/map/definition.csv", "3;5;6;7\n");
    Result<std::shared_ptr<const ProvinceMap>> second = cached_province_map(key, context);
    ASSERT_TRUE(second.ok()) << second.error();
    EXPECT_EQ(test::ids_of(**second), std::vector<std::uint32_t>{3});
    // Until the caches are emptied, the stored map is handed out.
    t.write("game/map/definition.csv", "4;5;6;7\n");
    Result<std::shared_ptr<const ProvinceMap>> third = cached_province_map(key, context);
    ASSERT_TRUE(third.ok());
    // Compares the pointers, not the contents: the very same object must be handed out, although
    // the file now says 4.
    EXPECT_EQ(third->get(), second->get());
    // After this the next request has to build again and sees the changed table.
    gamefiles::clear_all_caches();
    Result<std::shared_ptr<const ProvinceMap>> fourth = cached_province_map(key, context);
    ASSERT_TRUE(fourth.ok());
    EXPECT_EQ(test::ids_of(**fourth), std::vector<std::uint32_t>{4});
}

TEST(ProvinceMap, testdata_map_shows_provinces_1_to_9) {
    const gamefiles::GameContext context = test::testdata_install();
    Result<ProvinceMap> map = load_province_map(context);
    ASSERT_TRUE(map.ok()) << map.error();
    // The size is asserted before the pixels, because the lookup below uses a fixed width of 16
    // and reaches index 7 * 16 + 15 = 127, the last of 16 * 8.
    ASSERT_EQ(map->width, 16u);
    ASSERT_EQ(map->height, 8u);
    EXPECT_EQ(map->water, (WaterSet{7, 8}));
    const struct {
        std::uint32_t x, y, id;
    } pixels[] = {{0, 0, 9}, {15, 0, 9}, {4, 0, 4}, {0, 2, 9}, {15, 2, 7}, {2, 4, 8},
                  {11, 5, kNoProvince}, {10, 6, 5}, {15, 7, 3}, {5, 3, 2}, {1, 2, 1}, {12, 1, 6}};
    for (const auto& p : pixels) EXPECT_EQ(map->ids[p.y * 16 + p.x], p.id) << p.x << "," << p.y;
}

}  // namespace
}  // namespace rk::map
