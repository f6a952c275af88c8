// Tests of province adjacency: horizontal wrap, no vertical wrap, unknown
// pixels joining nothing, each pair once, and its cache over the map's.
#include "map/src/province_adjacency.hpp"

#include <algorithm>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/tests/temp_tree.hpp"
#include "test_bitmaps.hpp"
#include "testdata_install.hpp"
#include "province_maps.hpp"

namespace rk::map {
namespace {

// Runs small hand-made maps through compute_province_adjacency, and files on disk through
// cached_province_adjacency, and compares the neighbour lists after sorting. The hand-made maps
// are plain id grids from map_of, so they need no bitmap or definition table. The cached path goes
// through a game context and a cache key, which is where failures of the map files can show. The
// expected lists hold both directions of a pair, since a province that touches another is listed
// under both ids.
constexpr std::uint32_t U = kNoProvince;

using test::map_of;

// Sorted lists, so that the unspecified order does not matter.
std::map<std::uint32_t, std::vector<std::uint32_t>> sorted(const ProvinceAdjacency& adjacency) {
    // An ordered map compares with == whatever order the adjacency is walked in, and a failed
    // check prints its ids in rising order.
    std::map<std::uint32_t, std::vector<std::uint32_t>> out;
    for (const auto& [id, list] : adjacency) {
        std::vector<std::uint32_t> copy = list;
        std::sort(copy.begin(), copy.end());
        out[id] = copy;
    }
    return out;
}

// `count` rows of `row`, then `more` rows of `next`: taller than the pieces
// of rows the pixels are read in.
std::vector<std::uint32_t> rows_of(std::vector<std::uint32_t> row, int count, std::vector<std::uint32_t> next,
                                   int more) {
    // The ids come out row after row, top first, which is the layout map_of expects; with `more`
    // at 0 the `next` row is not used.
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < count; ++i) ids.insert(ids.end(), row.begin(), row.end());
    for (int i = 0; i < more; ++i) ids.insert(ids.end(), next.begin(), next.end());
    return ids;
}

TEST(ProvinceAdjacency, touching_pixels_make_neighbours) {
    using Expected = std::map<std::uint32_t, std::vector<std::uint32_t>>;
    // The expected map holds only provinces that have a neighbour, so a map of one province
    // expects an empty result. In {1, U, 2, 2} of width 4, 1 and 2 are apart inside the row, yet
    // its last pixel 2 wraps round to its first pixel 1, which makes the pair. The case with 32
    // rows of 1 and 38 rows of 2 has a single border, between rows 31 and 32.
    const struct {
        const char* name;
        std::uint32_t width;
        std::vector<std::uint32_t> ids;
        Expected expected;
    } cases[] = {
        {"one pixel wide: no pair from the wrap", 1, {1, 1, 1}, {}},
        {"two by one: neighbours once", 2, {1, 2}, {{1, {2}}, {2, {1}}}},
        {"first and last pixel of a row touch", 3, {1, 2, 3}, {{1, {2, 3}}, {2, {1, 3}}, {3, {1, 2}}}},
        {"top and bottom rows do not touch", 1, {1, 2, 3}, {{1, {2}}, {2, {1, 3}}, {3, {2}}}},
        {"an unknown pixel joins nothing", 4, {1, U, 2, 2}, {{1, {2}}, {2, {1}}}},
        {"unknown pixel between, no wrap path", 3, {1, U, 2, 1, U, 2}, {{1, {2}}, {2, {1}}}},
        {"long border counted once", 2, {1, 1, 1, 1, 2, 2, 2, 2}, {{1, {2}}, {2, {1}}}},
        {"diagonals do not touch", 4, {1, 3, 3, 3, 3, 2, 3, 3}, {{1, {3}}, {2, {3}}, {3, {1, 2}}}},
        {"ids above 65535 kept", 2, {70000, 4000000000u}, {{70000, {4000000000u}}, {4000000000u, {70000}}}},
        {"a border between two pieces of rows", 1, rows_of({1}, 32, {2}, 38), {{1, {2}}, {2, {1}}}},
        {"a pair in every piece of rows kept once", 2, rows_of({1, 2}, 100, {}, 0), {{1, {2}}, {2, {1}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sorted(compute_province_adjacency(map_of(c.width, c.ids))), c.expected);
    }
}

TEST(ProvinceAdjacency, cache_passes_the_map_error_on_and_stores_nothing) {
    gamefiles::test::GameTree t;
    // Two pixels side by side with the colours of provinces 1 and 2; default.map is left out on
    // purpose, so the first request fails.
    t.write("game/map/provinces.bmp", test::bmp_rgb(2, 1, {1, 1, 1, 2, 2, 2}));
    t.write("game/map/definition.csv", "1;1;1;1\n2;2;2;2\n");
    const gamefiles::GameContext context = t.open(false);
    const gamefiles::CacheKey key = gamefiles::cache_key(context);
    Result<std::shared_ptr<const ProvinceAdjacency>> missing = cached_province_adjacency(key, context);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), "File not found: map/default.map");
    t.write("game/map/default.map", "sea_starts = { }\n");
    // The same key is used again after the missing file is written. Had the first failure been
    // stored under it, this call would return the old error.
    Result<std::shared_ptr<const ProvinceAdjacency>> found = cached_province_adjacency(key, context);
    ASSERT_TRUE(found.ok()) << found.error();
    EXPECT_EQ(sorted(**found), (std::map<std::uint32_t, std::vector<std::uint32_t>>{{1, {2}}, {2, {1}}}));
}

TEST(ProvinceAdjacency, testdata_map_touches_across_the_vertical_edges) {
    const gamefiles::GameContext context = test::testdata_install();
    Result<std::shared_ptr<const ProvinceAdjacency>> adjacency =
        cached_province_adjacency(gamefiles::cache_key(context), context);
    ASSERT_TRUE(adjacency.ok()) << adjacency.error();
    // Lists are read with at(), which throws for a province without neighbours instead of quietly
    // adding an empty list.
    const auto lists = sorted(**adjacency);
    // 7 meets 9 only across the edge; 4 lies above the sea only across the
    // bottom edge; 8 the lake lies inside 1 with 3 below.
    EXPECT_EQ(lists.at(9), (std::vector<std::uint32_t>{1, 4, 6, 7}));
    EXPECT_EQ(lists.at(4), (std::vector<std::uint32_t>{1, 2, 6, 9}));
    EXPECT_EQ(lists.at(8), (std::vector<std::uint32_t>{1, 3}));
    EXPECT_EQ(lists.at(5), (std::vector<std::uint32_t>{7}));
}

}  // namespace
}  // namespace rk::map
