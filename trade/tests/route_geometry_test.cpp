// Tests of the route geometry: the proposed straight route (centres, the
// east-west wrap, its water path), the path under a route's curve, the
// curve itself, the raster's checks, and the command-level error order.
#include "trade/src/route_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/tests/temp_tree.hpp"
#include "province_strip.hpp"

namespace rk::trade {
namespace {

using gamefiles::test::GameTree;
using gamefiles::test::loaded;
using test::write_province_map;

using Ids = std::vector<std::uint32_t>;

// A width × 2 strip: both rows alike.
Ids two_rows(const Ids& row) {
    // The second half is appended from row and not from ids itself, because growing a vector may
    // invalidate iterators into its own range.
    Ids ids = row;
    ids.insert(ids.end(), row.begin(), row.end());
    return ids;
}

// The 5632 pixel wide strip: node a's location 1 at x = 100, node b's 2 at
// x = 5500, sea 10 at the left edge and sea 11 at the right one.
Ids wrap_strip() {
    // Id 3 is the land filler, as the test lists just 10 and 11 as water. The seas cover columns 0
    // to 50 and 5560 to 5631, so they lie outside the stretch from 100 to 5500 and are met just by
    // a route that goes over the edge.
    Ids row(5632, 3);
    for (std::uint32_t x = 0; x <= 50; ++x) row[x] = 10;
    for (std::uint32_t x = 5560; x < 5632; ++x) row[x] = 11;
    row[100] = 1;
    row[5500] = 2;
    return two_rows(row);
}

// On a map 5632 wide, 100 to 5500 is 5400 pixels one way and 232 the other. Four steps of -58 give
// 100, 42, -16, -74 and -132, and the negative columns come out raised by the width: 5616, 5558
// and 5500. Each location fills one column of both rows, which puts its centre at y = 0.5.
TEST(compute_route_geometry, the_line_crosses_the_edge_when_that_way_is_shorter) {
    GameTree t;
    write_province_map(t, 5632, wrap_strip(), {10, 11});
    t.write("game/common/tradenodes/00_t.txt", "a = { location = 1 }\nb = { location = 2 }");
    const Result<RouteGeometry> geometry = compute_route_geometry(t.open(false), "a", "b");
    ASSERT_TRUE(geometry.ok()) << geometry.error();
    EXPECT_EQ(geometry->control,
              (std::vector<Point>{{100, 0.5}, {42, 0.5}, {5616, 0.5}, {5558, 0.5}, {5500, 0.5}}));
    // File y counts from the bottom edge: the height 2 minus the image y 0.5 gives 1.5, while x
    // stays as it is.
    EXPECT_EQ(geometry->control_file,
              (std::vector<Point>{{100, 1.5}, {42, 1.5}, {5616, 1.5}, {5558, 1.5}, {5500, 1.5}}));
    // Going left from column 100, sea 10 begins at column 50 and sea 11 follows past the edge at
    // 5631. The way back meets them in the opposite order.
    EXPECT_EQ(geometry->path, (Ids{10, 11}));
    const Result<RouteGeometry> back = compute_route_geometry(t.open(false), "b", "a");
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back->control.back(), (Point{100, 0.5}));
    EXPECT_EQ(back->path, (Ids{11, 10}));
}

// A centre is the mean of a province's pixel positions, so it can fall outside the province or
// between pixels. In the first case province 1 holds columns 0 to 2 and 6 to 8, whose mean 24 / 6
// = 4 lies in water 7. In the last one, columns 0 and 3 give 1.5, which rounds to column 2, so 8
// enters the path and 7 does not.
TEST(route_geometry_on_grid, centres_and_paths) {
    const struct {
        const char* name;
        // The width decides the direction. In the strips 10 wide, 4 columns straight beat 6 round
        // the edge. In the strip 5 wide the way over the edge is a single column, walked in steps
        // of -0.25, and never comes near the water in columns 1 to 3.
        std::uint32_t width;
        Ids ids;
        map::WaterSet water;
        std::uint32_t from, to;
        std::vector<Point> control;
        Ids path;
    } cases[] = {
        {"from == to: the water under a centre outside its province", 9, {1, 1, 1, 7, 7, 7, 1, 1, 1}, {7}, 1, 1,
         {{4, 0}, {4, 0}, {4, 0}, {4, 0}, {4, 0}}, {7}},
        {"the locations never enter the path, even as water", 10, {1, 7, 8, 7, 2, 5, 5, 5, 5, 5}, {1, 2, 7, 8}, 1, 2,
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, {7, 8}},
        {"land is passed over", 10, {1, 5, 7, 5, 2, 5, 5, 5, 5, 5}, {7}, 1, 2,
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, {7}},
        {"no water set, no path", 10, {1, 7, 7, 7, 2, 5, 5, 5, 5, 5}, {}, 1, 2,
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, {}},
        {"the short way round", 5, {1, 7, 8, 9, 2}, {7, 8, 9}, 1, 2,
         {{0, 0}, {4.75, 0}, {4.5, 0}, {4.25, 0}, {4, 0}}, {}},
        {"a column", 1, {1, 7, 8, 9, 2}, {7, 8, 9}, 1, 2, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}, {7, 8, 9}},
        {"a centre between pixels", 4, {1, 7, 8, 1, 2, 2, 2, 2}, {7, 8}, 1, 2,
         {{1.5, 0}, {1.5, 0.25}, {1.5, 0.5}, {1.5, 0.75}, {1.5, 1}}, {8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameTree t;
        // The files name no water, because route_geometry_on_grid is handed its water set
        // directly.
        write_province_map(t, c.width, c.ids, {});
        const Result<ProvinceGrid> grid = decode_province_raster(t.open(false));
        ASSERT_TRUE(grid.ok()) << grid.error();
        const Result<RouteGeometry> geometry = route_geometry_on_grid(*grid, c.water, c.from, c.to);
        ASSERT_TRUE(geometry.ok()) << geometry.error();
        EXPECT_EQ(geometry->control, c.control);
        EXPECT_EQ(geometry->path, c.path);
    }
}

// Where both ends are at fault the message has to name the from end: x before y, a before b, 99
// before 98. Node names come first, then their locations, and the map last.
TEST(compute_route_geometry, errors_come_in_order) {
    const struct {
        const char* name;
        const char* nodes;
        // False leaves the bitmap unwritten, so the file error shows that both nodes and both
        // locations had already been accepted.
        bool with_map;
        const char* from;
        const char* to;
        const char* error;
    } cases[] = {
        {"unknown from", "a = { location = 1 }", true, "x", "y", "unknown trade node: x"},
        {"unknown to", "a = { location = 1 }", true, "a", "y", "unknown trade node: y"},
        {"from without location", "a = { members = { } }\nb = { members = { } }", true, "a", "b",
         "node a has no location"},
        {"to without location", "a = { location = 1 }\nb = { members = { } }", true, "a", "b",
         "node b has no location"},
        {"before the map is read", "a = { location = 1 }\nb = { location = 2 }", false, "a", "b",
         "File not found: map/provinces.bmp"},
        {"from off the map", "a = { location = 99 }\nb = { location = 98 }", true, "a", "b",
         "location province 99 not found on map"},
        {"to off the map", "a = { location = 1 }\nb = { location = 98 }", true, "a", "b",
         "location province 98 not found on map"},
        {"a location the raster cannot carry", "a = { location = 1 }\nb = { location = 70000 }", true, "a", "b",
         "location province 70000 not found on map"},
    };
    for (const auto& c : cases) {
        GameTree t;
        // Id 70000 really is painted and defined here. The raster keeps 16 bits per id, where
        // 70000 would shrink to 4464, so the location has to count as absent and must not match a
        // shortened id.
        if (c.with_map) write_province_map(t, 4, {1, 7, 70000, 2}, {7});
        t.write("game/common/tradenodes/00_t.txt", c.nodes);
        const Result<RouteGeometry> geometry = compute_route_geometry(t.open(false), c.from, c.to);
        ASSERT_FALSE(geometry.ok()) << c.name;
        EXPECT_EQ(geometry.error(), c.error) << c.name;
    }
}

// The grid of ids row by row, read straight from its raster.
ProvinceGrid grid_of(std::uint32_t width, std::uint32_t height, const Ids& ids) {
    // The raster starts with width and height as 32-bit little-endian numbers, 8 bytes together,
    // followed by two bytes per id, low byte first. Ids above 65535 would lose their upper bits
    // here.
    auto raster = std::make_shared<std::vector<std::uint8_t>>(8, 0);
    for (int i = 0; i < 4; ++i) {
        (*raster)[i] = static_cast<std::uint8_t>(width >> (8 * i));
        (*raster)[4 + i] = static_cast<std::uint8_t>(height >> (8 * i));
    }
    for (std::uint32_t id : ids) {
        raster->push_back(static_cast<std::uint8_t>(id));
        raster->push_back(static_cast<std::uint8_t>(id >> 8));
    }
    Result<ProvinceGrid> grid = province_grid_of_raster(raster);
    EXPECT_TRUE(grid.ok());
    // ASSERT macros cannot be used in a function that returns a value, so a refused raster is
    // recorded as a failure and the caller goes on with a grid of no rows, in which no id is
    // looked up.
    return grid.ok() ? *grid : ProvinceGrid{width, 0, raster};
}


// The path under the image points on a map whose rows all hold these ids.
Result<Ids> path_on_row(const Ids& row, std::uint32_t height, const map::WaterSet& water,
                        std::vector<Point> points, ExcludedIds excluded = {}) {
    // A height of 0 leaves ids empty while the width still comes from the row, which is how the
    // test of grids without rows gets its input.
    Ids ids;
    for (std::uint32_t y = 0; y < height; ++y) ids.insert(ids.end(), row.begin(), row.end());
    return route_path_on_grid(grid_of(static_cast<std::uint32_t>(row.size()), height, ids), water,
                              std::move(points), excluded);
}

TEST(route_path_on_grid, water_under_the_curve_in_the_order_first_crossed) {
    // Water 7 stands in columns 0, 1 and 4, 8 in 5 and 6, 9 in 7 and 19. Column 9 holds 0, no
    // province, so lines ending there add nothing at their last point.
    const Ids row = {7, 7, 5, 5, 7, 8, 8, 9, 5, 0, 5, 5, 5, 5, 5, 5, 5, 5, 5, 9};
    const map::WaterSet water = {7, 8, 9};
    const struct {
        const char* name;
        // Image coordinates. Rounding decides the row: 1.49 is still row 1, 1.5 becomes row 2 and
        // is off the map. From 18 to 1 the direct way is -17, so the walk takes +3 and passes
        // columns 18, 19, 0 and 1. The line from y -1e9 to 1e9 crosses the two rows at x just
        // about 4.5, which rounds to column 5, water 8.
        std::vector<Point> points;
        ExcludedIds excluded;
        Ids path;
    } cases[] = {
        {"a province crossed twice is listed once", {{0, 0}, {9, 0}}, {}, {7, 8, 9}},
        {"backwards", {{9, 0}, {0, 0}}, {}, {9, 8, 7}},
        {"excluded ids stay out", {{0, 0}, {9, 0}}, {7, 9}, {8}},
        {"one excluded", {{0, 0}, {9, 0}}, {std::nullopt, 8}, {7, 9}},
        {"above the top row adds nothing", {{0, -0.6}, {9, -0.6}}, {}, {}},
        {"just above the top row adds nothing", {{0, -0.01}, {9, -0.01}}, {}, {}},
        {"below the last row adds nothing", {{0, 1.5}, {9, 1.5}}, {}, {}},
        {"within half a pixel of the last row", {{0, 1.49}, {3, 1.49}}, {}, {7}},
        {"left of the map reads the right side", {{-3, 0}, {-1, 0}}, {}, {9}},
        {"right of the map reads the left side", {{20, 0}, {21, 0}}, {}, {7}},
        {"across the east-west edge the short way", {{18, 0}, {1, 0}}, {}, {9, 7}},
        {"far off the map in y", {{0, -1e9}, {9, 1e9}}, {}, {8}},
        {"three points make a curve through each", {{0, 0}, {5, 1}, {9, 0}}, {}, {7, 8, 9}},
        {"one point", {{5, 0}}, {}, {}},
        {"no point", {}, {}, {}},
    };
    for (const auto& c : cases) {
        const Result<Ids> path = path_on_row(row, 2, water, c.points, c.excluded);
        ASSERT_TRUE(path.ok()) << c.name << ": " << path.error();
        EXPECT_EQ(*path, c.path) << c.name;
    }
}

// The walk as written, one visit per sample of every curve segment, with
// nothing passed over: what the path must equal.
Ids every_sample_path(std::uint32_t width, std::uint32_t height, const Ids& ids, const map::WaterSet& water,
                      std::vector<Point> points) {
    const double w = width;
    // Each point moves to the copy of itself nearest to the point before it, which has already
    // been moved, so the loop must run forwards. With w = 20, 18 followed by 1 gives d = -17,
    // round(-0.85) = -1 and a new x of 21. Results may lie off the map; visit wraps them back.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double u = points[i - 1][0];
        const double d = points[i][0] - u;
        points[i][0] = u + (d - std::round(d / w) * w);
    }
    // The curve comes from the function the tested walk is about, so this comparison checks the
    // walk over the samples; the shape of the curve has a test of its own.
    const std::vector<Point> curve = catmull_rom_curve(points);
    Ids path;
    const auto visit = [&](double x, double y) {
        // The sign is tested before rounding, since -0.01 would otherwise round to row 0. This
        // also keeps negative values away from the unsigned conversion below.
        if (y < 0 || std::round(y) >= height) return;
        // fmod keeps the sign of x: on a width of 20, -3 stays -3 and needs the width added to
        // become column 17.
        double column = std::fmod(x, w);
        if (column < 0) column += w;
        // Rounding can reach the width itself, as 19.5 does on a map 20 wide, so the remainder
        // brings it back to column 0.
        const std::uint32_t id = ids[static_cast<std::uint64_t>(std::round(column)) % width +
                                     width * static_cast<std::uint64_t>(std::round(y))];
        if (id != 0 && water.contains(id) && std::find(path.begin(), path.end(), id) == path.end()) path.push_back(id);
    };
    for (std::size_t i = 0; i + 1 < curve.size(); ++i) {
        const double ex = curve[i + 1][0] - curve[i][0];
        const double ey = curve[i + 1][1] - curve[i][1];
        // As many steps as the length rounded up, so that no step is longer than a pixel: a
        // segment of (3, 4) has length 5 and is sampled at 0, 0.2, 0.4, 0.6 and 0.8. The minimum
        // of 1 keeps a segment of length 0 from dividing by zero.
        const auto m = std::max<std::uint64_t>(1, static_cast<std::uint64_t>(std::ceil(std::sqrt(ex * ex + ey * ey))));
        for (std::uint64_t j = 0; j < m; ++j) {
            const double f = static_cast<double>(j) / static_cast<double>(m);
            visit(ex * f + curve[i][0], f * ey + curve[i][1]);
        }
    }
    // The loop leaves out the end of each segment because the next one starts there, so the last
    // point of the curve is visited here. The curve must not be empty.
    visit(curve.back()[0], curve.back()[1]);
    return path;
}

// The fixed seed repeats the same engine output in each run, and the round number in the message
// tells which map failed.
TEST(route_path_on_grid, passing_over_the_samples_off_the_map_changes_no_path) {
    std::mt19937 random(39);
    for (int round = 0; round < 300; ++round) {
        const std::uint32_t width = 7 + random() % 40;
        const std::uint32_t height = 1 + random() % 25;
        Ids ids(width * height);
        // Ids 0 to 9 mix no province (0), water (1 to 6) and land (7 to 9), so a path has all
        // three kinds to tell apart.
        for (std::uint32_t& id : ids) id = random() % 10;
        const map::WaterSet water = {1, 2, 3, 4, 5, 6};
        // Points reach two map sizes beyond either side, so that columns have to wrap and long
        // stretches of the curve lie above or below the map.
        std::uniform_real_distribution<double> x(-2.0 * width, 3.0 * width);
        std::uniform_real_distribution<double> y(-2.0 * height, 3.0 * height);
        std::vector<Point> points(2 + random() % 5);
        for (Point& p : points) p = {x(random), y(random)};
        // Now and then a row exactly on a pixel's centre or edge, or a steep
        // line that enters the map from above or below.
        if (round % 3 == 0) points[0][1] = points[1][1] = static_cast<double>(random() % height) - 0.5 * (round % 2);
        // This replaces the points drawn above. Rounds 1, 9, 17 enter from above and rounds 5, 13,
        // 21 from below, with x drifting by at most 0.15 of the width.
        if (round % 4 == 1) {
            const double at = x(random);
            const double top = -1.0 * height - random() % 5;
            const double bottom = 2.0 * height + random() % 5;
            points = {{at, round % 8 == 1 ? top : bottom}, {at + x(random) / 20, round % 8 == 1 ? bottom : top}};
        }
        const Result<Ids> path = route_path_on_grid(grid_of(width, height, ids), water, points, {});
        ASSERT_TRUE(path.ok()) << path.error();
        EXPECT_EQ(*path, every_sample_path(width, height, ids, water, points)) << "round " << round;
    }
}

TEST(province_under_point, adds_a_water_province_once) {
    // Row 0 reads 7, 8, 5 and row 1 reads 9, 7, 0; 7 stands in both rows, so it can be visited at
    // two places.
    const ProvinceGrid grid = grid_of(3, 2, {7, 8, 5, 9, 7, 0});
    const map::WaterSet water = {7, 8, 9};
    const struct {
        const char* name;
        // Visits go in order into one path. (0.5, 0) rounds to column 1, and -3.4 wraps to 2.6,
        // rounds to 3 and ends in column 0.
        std::vector<Point> visits;
        ExcludedIds excluded;
        Ids path;
    } cases[] = {
        {"each once, in the order of first visit", {{1, 0}, {0, 0}, {1, 0}, {0, 1}, {1, 1}}, {}, {8, 7, 9}},
        {"land and no province add nothing", {{2, 0}, {2, 1}}, {}, {}},
        {"an excluded id, however often", {{0, 0}, {1, 0}, {0, 0}}, {7, std::nullopt}, {8}},
        {"half a pixel rounds away from zero", {{0.5, 0}, {1.49, 0.5}}, {}, {8, 7}},
        {"columns wrap both ways", {{-1, 0}, {3, 1}, {-3.4, 0}}, {}, {9, 7}},
        {"rows do not wrap", {{0, -0.1}, {0, 1.5}, {0, 2}}, {}, {}},
    };
    for (const auto& c : cases) {
        RoutePath path;
        for (const Point& point : c.visits) province_under_point(grid, 3, c.excluded, water, point, path);
        EXPECT_EQ(path.ids, c.path) << c.name;
    }
    RoutePath none;
    // Without columns there is nothing to wrap into, and a remainder by 0 is undefined, so the
    // call has to return before any lookup.
    province_under_point(grid_of(0, 2, {}), 0, {}, water, {0, 0}, none);
    EXPECT_TRUE(none.ids.empty());
}

TEST(route_path_on_grid, a_grid_without_columns_or_rows_gives_no_path) {
    // Two points are given so that the empty path comes from the missing columns or rows and not
    // from having too few points.
    EXPECT_EQ(loaded(path_on_row({}, 3, {7}, {{0, 0}, {5, 5}})), Ids{});
    EXPECT_EQ(loaded(path_on_row({7, 7}, 0, {7}, {{0, 0}, {5, 5}})), Ids{});
}

TEST(route_path_on_grid, a_point_no_map_reaches_is_refused) {
    const struct {
        Point point;
        // The message carries both coordinates with up to 17 significant digits, which is why
        // 1e300 shows a trailing 1.
        const char* error;
    } cases[] = {
        {{1e300, 0}, "control point out of range: 1.0000000000000001e+300 0"},
        {{0, -9e9}, "control point out of range: 0 -9000000000"},
        {{NAN, 0}, "control point out of range: nan 0"},
        {{0, INFINITY}, "control point out of range: 0 inf"},
    };
    for (const auto& c : cases) {
        const Result<Ids> path = path_on_row({7, 7}, 1, {7}, {{0, 0}, c.point});
        ASSERT_FALSE(path.ok()) << c.error;
        EXPECT_EQ(path.error(), c.error);
    }
    // 2^33 is still accepted in both directions, while 9e9 above is refused.
    EXPECT_TRUE(path_on_row({7, 7}, 1, {7}, {{0, 0}, {8589934592.0, -8589934592.0}}).ok());
}

// Three segments of 16 samples and the closing point make 49. A midpoint is (-p0 + 9 p1 + 9 p2 -
// p3) / 16: the inner segment gives (0 + 90 + 180 - 30) / 16 = 15. At the ends the missing
// neighbour is the end point itself, so the first gives (0 + 0 + 90 - 20) / 16 = 4.375.
TEST(catmull_rom_curve, samples_each_segment_sixteen_times_through_every_point) {
    const std::vector<Point> points = {{0, 0}, {10, 0}, {20, 0}, {30, 0}};
    const std::vector<Point> curve = catmull_rom_curve(points);
    ASSERT_EQ(curve.size(), 16u * 3 + 1);
    for (std::size_t j = 0; j < points.size(); ++j) EXPECT_EQ(curve[16 * j], points[j]) << j;
    // The first segment repeats its first point before it.
    EXPECT_EQ(curve[8], (Point{4.375, 0}));
    EXPECT_EQ(curve[16 + 8], (Point{15, 0}));
    EXPECT_EQ(curve[32 + 8], (Point{25.625, 0}));
    // Two points are a straight line and come back unsampled.
    EXPECT_EQ(catmull_rom_curve({{1, 2}, {3, 4}}), (std::vector<Point>{{1, 2}, {3, 4}}));
    EXPECT_EQ(catmull_rom_curve({{1, 2}}), (std::vector<Point>{{1, 2}}));
}

TEST(province_grid_of_raster, the_ids_must_cover_the_header_size) {
    const struct {
        // A 2 × 1 grid needs 8 + 4 bytes; fewer are refused, extra ones ignored. In the last case
        // the pixel count multiplied in 32 bits would wrap to 1, and the two bytes after the
        // header would then seem enough.
        std::vector<std::uint8_t> bytes;
        const char* answer;
    } cases[] = {
        {{}, "province id buffer too small"},
        {{2, 0, 0, 0, 1, 0, 0}, "province id buffer too small"},
        {{2, 0, 0, 0, 1, 0, 0, 0, 5, 0}, "province id buffer too small"},
        {{2, 0, 0, 0, 1, 0, 0, 0, 5, 0, 6, 0}, "5 6"},
        {{2, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0xFF, 0xFF, 9}, "5 65535"},
        {{0, 0, 0, 0, 9, 0, 0, 0}, ""},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0}, "province id buffer too small"},
    };
    for (const auto& c : cases) {
        const Result<ProvinceGrid> grid =
            province_grid_of_raster(std::make_shared<const std::vector<std::uint8_t>>(c.bytes));
        std::string answer;
        if (!grid) answer = grid.error();
        else
            for (std::uint64_t i = 0; i < grid->width * grid->height; ++i)
                answer += (i ? " " : "") + std::to_string(grid->id(i));
        EXPECT_EQ(answer, c.answer);
    }
}

TEST(compute_route_path, reads_the_header_first_and_the_map_for_two_points_or_more) {
    GameTree t;
    t.write("game/common/tradenodes/00_t.txt", "a = { location = 7 }\nb = { location = 9 }\nc = { members = { } }");
    // Opened once, before any map exists; the answers below change with each write, so the files
    // are looked up at call time.
    const gamefiles::GameContext context = t.open(false);
    const std::vector<Point> one = {{1, 1}};
    const std::vector<Point> two = {{0, 1}, {3, 1}};
    Result<Ids> missing = compute_route_path(context, one, std::nullopt, std::nullopt);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), "File not found: map/provinces.bmp");
    // A header that is no bitmap is refused as the map refuses it.
    t.write("game/map/provinces.bmp", std::string("BM") + std::string(24, '\0'));
    EXPECT_EQ(compute_route_path(context, one, std::nullopt, std::nullopt).error(),
              "Failed to load map/provinces.bmp: unknown BMP header size 0");
    // A whole bitmap with no definitions: enough for fewer than two points.
    t.write("game/map/provinces.bmp", map::test::bmp_rgb(2, 2, std::vector<std::uint8_t>(12, 0)));
    EXPECT_EQ(loaded(compute_route_path(context, one, std::nullopt, std::nullopt)), Ids{});
    EXPECT_EQ(loaded(compute_route_path(context, {}, std::nullopt, std::nullopt)), Ids{});
    EXPECT_FALSE(compute_route_path(context, two, std::nullopt, std::nullopt).ok());
    // A point no map reaches, named as written, before the map is read.
    const Result<Ids> far = compute_route_path(context, {{0, 1}, {0, -3e9}}, std::nullopt, std::nullopt);
    ASSERT_FALSE(far.ok());
    EXPECT_EQ(far.error(), "control point out of range: 0 -3000000000");
    // 2^31 passes the range check in file coordinates, so the call gets as far as the missing
    // definitions.
    EXPECT_EQ(compute_route_path(context, {{2147483648.0, -2147483648.0}, {0, 1}}, std::nullopt, std::nullopt).error(),
              "File not found: map/definition.csv");

    write_province_map(t, 8, {7, 8, 9, 5, 5, 5, 5, 5}, {7, 8, 9});
    const struct {
        // The locations of these nodes are kept out of the path: a removes 7 and b removes 9.
        // Unlike in compute_route_geometry, an unknown node such as x or one without a location
        // such as c is no error and removes nothing.
        std::optional<std::string> from, to;
        Ids path;
    } cases[] = {
        {std::nullopt, std::nullopt, {7, 8, 9}},
        {"a", std::nullopt, {8, 9}},
        {"a", "b", {8}},
        {"x", "b", {7, 8}},
        {"c", "c", {7, 8, 9}},
    };
    for (const auto& c : cases) {
        // File y 1 on a map one pixel high is image y 0: the top row.
        const Result<Ids> path = compute_route_path(context, two, c.from, c.to);
        ASSERT_TRUE(path.ok()) << path.error();
        EXPECT_EQ(*path, c.path) << c.from.value_or("-") << " " << c.to.value_or("-");
    }
}

TEST(route_geometry_json, keys_in_record_order) {
    const RouteGeometry geometry{{{1, 2}}, {{1, 3.5}}, {4}};
    // Coordinates are doubles and keep their ".0", ids are integers.
    EXPECT_EQ(Json(geometry).dump(), R"({"control":[[1.0,2.0]],"control_file":[[1.0,3.5]],"path":[4]})");
}

}  // namespace
}  // namespace rk::trade
