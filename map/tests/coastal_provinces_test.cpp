// Tests of the coastal scan: land touching water left and right across the
// map's edges, never across the top and bottom, and its cache.
#include "map/src/coastal_provinces.hpp"

#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/tests/temp_tree.hpp"
#include "test_bitmaps.hpp"
#include "testdata_install.hpp"
#include "province_maps.hpp"

namespace rk::map {
namespace {

// Runs the coastal scan on tiny maps written as rows of province ids with a set of water ids, then
// on maps read from files. The table covers the neighbour rules alone; the later tests go through
// the bitmap, the definitions and default.map, first by way of the cache and then directly. U
// marks a pixel that belongs to no province.
constexpr std::uint32_t U = kNoProvince;

using test::map_of;

// In {1, 2, 3, 7} with width 4, province 3 touches 7 directly and 1 reaches it by wrapping left,
// while 2 has just 1 and 3 beside it. In the one-pixel-wide {7, 2, 1}, province 1 would join the
// coast if the scan also wrapped from bottom to top.
TEST(CoastalProvinces, land_touching_water_is_coastal) {
    const struct {
        const char* name;
        std::uint32_t width;
        std::vector<std::uint32_t> ids;
        WaterSet water;
        ProvinceIdSet coastal;
    } cases[] = {
        {"beside the sea", 3, {1, 7, 2}, {7}, {1, 2}},
        {"water only across the left edge", 4, {1, 2, 3, 7}, {7}, {1, 3}},
        {"water only across the right edge", 4, {7, 2, 3, 1}, {7}, {1, 2}},
        {"water only across the bottom edge", 1, {7, 2, 1}, {7}, {2}},
        {"water below and above", 2, {7, 7, 1, 2, 3, 4, 7, 7}, {7}, {1, 2, 3, 4}},
        {"lake counts as water", 2, {8, 1}, {7, 8}, {1}},
        {"water beside water is no coast", 3, {7, 8, 1}, {7, 8}, {1}},
        {"unknown pixel is neither", 4, {1, U, 7, U}, {7}, {}},
        {"no water set, no coast", 3, {1, 7, 2}, {}, {}},
        {"diagonal is no touch", 2, {7, 1, 1, 2}, {7}, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(coastal_provinces_of(map_of(c.width, c.ids, c.water)), c.coastal);
    }
}

TEST(CoastalProvinces, cache_holds_the_scan_of_the_province_map) {
    gamefiles::test::GameTree t;
    // Three pixels in one row, 1, 7 and 2, each painted in the colour that definition.csv gives to
    // that id.
    t.write("game/map/provinces.bmp", test::bmp_rgb(3, 1, {1, 1, 1, 7, 7, 7, 2, 2, 2}));
    t.write("game/map/definition.csv", "1;1;1;1\n7;7;7;7\n2;2;2;2\n");
    t.write("game/map/default.map", "sea_starts = { 7 }\n");
    const gamefiles::GameContext context = t.open(false);
    Result<std::shared_ptr<const ProvinceIdSet>> coastal = cached_coastal_provinces(gamefiles::cache_key(context), context);
    ASSERT_TRUE(coastal.ok()) << coastal.error();
    // The first star opens the Result, the second the shared pointer to the set.
    EXPECT_EQ(**coastal, (ProvinceIdSet{1, 2}));
    // An empty tree lacks all three map files; the error names the province bitmap, and the scan
    // passes that message on unchanged.
    gamefiles::test::GameTree other;
    Result<ProvinceIdSet> failed = find_coastal_provinces(other.open(false));
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error(), "File not found: map/provinces.bmp");
}

// The small installation's map: 9 meets the sea only across the vertical
// edges, 4 only across the top and bottom ones.
TEST(CoastalProvinces, testdata_map_wraps_left_and_right_only) {
    const gamefiles::GameContext context = test::testdata_install();
    Result<ProvinceIdSet> coastal = find_coastal_provinces(context);
    ASSERT_TRUE(coastal.ok()) << coastal.error();
    EXPECT_EQ(*coastal, (ProvinceIdSet{1, 2, 3, 5, 6, 9}));
}

}  // namespace
}  // namespace rk::map
