// The route commands' arithmetic, kept in the order the results depend on:
// the same inputs give the same samples, so the same provinces, every time.
#include "route_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "map/src/province_map.hpp"

namespace rk::trade {

namespace {

constexpr std::string_view kBufferTooSmall = "province id buffer too small";

// Negative values and NaN give 0, values beyond the range the largest.
std::uint64_t saturating_u64(double value) {
    // NaN fails every ordering test, so the negated form catches it together with zero and the
    // negatives; a plain value <= 0 would let it reach the cast, which is undefined for it.
    if (!(value > 0)) return 0;
    // The bound is 2^64, which a double holds exactly. The largest 64-bit integer, 2^64 - 1, has
    // no double of its own, and casting 2^64 or more would be undefined.
    if (value >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(value);
}

// Into [0, width) for a positive width.
double wrapped_x(double x, double width) {
    // fmod keeps the sign of x, hence the correction: with width 100, 230 gives 30, while -30
    // stays -30 and becomes 70.
    double wrapped = std::fmod(x, width);
    if (wrapped < 0) wrapped += std::abs(width);
    return wrapped;
}

void add_to_path(RoutePath& path, std::uint32_t id) {
    // insert reports whether the id was new, so ids gets each province once, at its first visit,
    // and stays in step with listed.
    if (path.listed.insert(id).second) path.ids.push_back(id);
}

bool excluded_id(const ExcludedIds& excluded, std::uint32_t id) {
    // An empty optional never equals an id, so a slot left unset excludes nothing.
    return excluded[0] == id || excluded[1] == id;
}

bool takes(const map::WaterSet& water, const ExcludedIds& excluded, std::uint32_t id) {
    return id != 0 && !excluded_id(excluded, id) && !water.empty() && water.contains(id);
}

// The pixel under an image point, when the point lies on the grid's rows;
// a grid without columns has none.
std::optional<std::uint64_t> pixel_under(const ProvinceGrid& grid, double grid_width, const Point& point) {
    // The column test has to come first, because the wrap and the modulo below both divide by the
    // width. The row test below keeps the read inside the raster: with 100 rows, y = 99.4 is row
    // 99, while 99.5 rounds to 100 and has no pixel.
    if (point[1] < 0 || grid.width == 0) return std::nullopt;
    const std::uint64_t row = saturating_u64(std::round(point[1]));
    if (row >= grid.height) return std::nullopt;
    // Rounding can reach the width itself: with width 100, x = 99.6 rounds to 100, and the modulo
    // brings it back to column 0, its neighbour across the edge.
    const std::uint64_t column = saturating_u64(std::round(wrapped_x(point[0], grid_width))) % grid.width;
    return column + grid.width * row;
}

// The walk's visits along one curve segment that can land on a row, with a
// pixel to spare either side: the others add nothing, and a segment far off
// the map would otherwise take one visit per pixel of its length.
std::pair<std::uint64_t, std::uint64_t> samples_near_rows(double ay, double ey, std::uint64_t samples,
                                                          double height) {
    const double low = -1.0;
    const double high = height + 1.0;
    // A level segment would divide by zero below. It lies wholly inside the band or wholly outside
    // it, and {samples, samples} is the empty range.
    if (ey == 0) return ay >= low && ay <= high ? std::pair{std::uint64_t{0}, samples} : std::pair{samples, samples};
    // The fractions of the segment at which it meets the band's two edges, swapped when y falls
    // along it. With ay = -65, ey = 256, 256 samples and height 100 they are 0.25 and 166/256;
    // widened by one visit each way, the range runs from 63 up to but not including 168, that is
    // from y = -2 to y = 102.
    double fa = (low - ay) / ey;
    double fb = (high - ay) / ey;
    if (fa > fb) std::swap(fa, fb);
    const double count = static_cast<double>(samples);
    const double first = std::floor(fa * count) - 1;
    const double last = std::ceil(fb * count) + 1;
    if (last < 0 || first >= count) return {samples, samples};
    // Both ends are compared as doubles before they are cast: a nearly level segment gives
    // fractions far beyond 64 bits, for which the cast would be undefined. The end is exclusive,
    // hence the + 1.
    const std::uint64_t begin = first <= 0 ? 0 : static_cast<std::uint64_t>(first);
    const std::uint64_t end = last >= count ? samples : std::min(samples, static_cast<std::uint64_t>(last) + 1);
    return {std::min(begin, end), end};
}

// Beyond 2^31 no map reaches, and far beyond it the arithmetic of a wrap
// loses its pixels. A file point within it stays within 2^33 as an image
// point, whatever the map's height.
constexpr double kFileCoordinateLimit = 2147483648.0;
constexpr double kImageCoordinateLimit = 4 * kFileCoordinateLimit;

std::optional<std::string> out_of_range(const std::vector<Point>& points, double limit) {
    for (const Point& p : points) {
        if (std::isfinite(p[0]) && std::isfinite(p[1]) && std::abs(p[0]) <= limit && std::abs(p[1]) <= limit)
            continue;
        // %.17g writes at most 24 characters for a double, so two of them, the space and the
        // terminator fit well within 80.
        char text[80];
        std::snprintf(text, sizeof text, "%.17g %.17g", p[0], p[1]);
        return "control point out of range: " + std::string(text);
    }
    return std::nullopt;
}

// Each point after the first is moved by whole map widths to lie within
// half a width of the one before.
void unwrap(std::vector<Point>& points, double width) {
    // Each point is measured from its predecessor's moved position, so shifts carry along the
    // chain. With width 100, x = 90, 10, 30 becomes 90, 110, 130: the first step is -80, which
    // rounds to -1 widths and turns into +20. The results may leave [0, width); pixel_under wraps
    // them back when a pixel is looked up.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double u = points[i - 1][0];
        const double d = points[i][0] - u;
        points[i][0] = u + (d - std::round(d / width) * width);
    }
}

}  // namespace

Result<ProvinceGrid> province_grid_of_raster(std::shared_ptr<const std::vector<std::uint8_t>> raster) {
    if (!raster || raster->size() < 8) return fail(std::string(kBufferTooSmall));
    ProvinceGrid grid;
    grid.width = map::read_le32(raster->data());
    grid.height = map::read_le32(raster->data() + 4);
    // The size test above keeps the subtraction from wrapping round. Halving the bytes, rather
    // than doubling the pixel count, avoids an overflow for large header values. Surplus bytes are
    // accepted.
    if ((raster->size() - 8) / 2 < grid.width * grid.height) return fail(std::string(kBufferTooSmall));
    grid.raster = std::move(raster);
    return grid;
}

Result<ProvinceGrid> decode_province_raster(const gamefiles::GameContext& context) {
    auto raster = map::province_id_raster(context);
    if (!raster) return raster.failure();
    return province_grid_of_raster(std::move(*raster));
}

map::WaterSet read_water_provinces(const gamefiles::GameContext& context) {
    Result<map::WaterSet> water = map::read_default_map(context);
    // A failed read is not passed on: with an empty set, takes refuses every province, so the
    // route still gets its geometry but an empty path.
    return water ? std::move(*water) : map::WaterSet{};
}

void province_under_point(const ProvinceGrid& grid, double grid_width, const ExcludedIds& excluded,
                          const map::WaterSet& water, const Point& point, RoutePath& path) {
    const std::optional<std::uint64_t> pixel = pixel_under(grid, grid_width, point);
    if (!pixel) return;
    const std::uint32_t id = grid.id(*pixel);
    // Rejected provinces are remembered too, so a run of samples over one land province costs a
    // single lookup. This holds only while grid, water and excluded stay the same for a given
    // path; points off the rows leave last_visited as it was.
    if (id == path.last_visited) return;
    path.last_visited = id;
    if (takes(water, excluded, id)) add_to_path(path, id);
}

std::vector<Point> catmull_rom_curve(const std::vector<Point>& points) {
    if (points.size() < 3) return points;
    const std::size_t n = points.size() - 1;
    std::vector<Point> curve;
    curve.reserve(16 * n + 1);
    for (std::size_t j = 0; j < n; ++j) {
        // The first and last segments lack an outer neighbour, so their own end point stands in
        // for it.
        const Point& p0 = points[j == 0 ? 0 : j - 1];
        const Point& p1 = points[j];
        const Point& p2 = points[j + 1];
        const Point& p3 = points[j + 1 == n ? n : j + 2];
        Point c0, c1, c2, c3;
        for (int a = 0; a < 2; ++a) {
            // The cubic's coefficients, doubled; the 0.5 below undoes that. At t = 0 it gives p1
            // and at t = 1 it gives p2, so the curve passes through its points. For 0, 10, 20, 30
            // they are 20, 20, 0, 0, and t = 0.5 gives 15.
            c0[a] = p1[a] + p1[a];
            c1[a] = p2[a] - p0[a];
            c2[a] = (4 * p2[a] + (-5 * p1[a] + 2 * p0[a])) - p3[a];
            c3[a] = ((3 * p1[a] - p0[a]) - 3 * p2[a]) + p3[a];
        }
        // t stops at 0.9375, because t = 1 is the first sample of the next segment. The last
        // segment has no successor, so its end point is appended after the loops.
        for (int k = 0; k < 16; ++k) {
            const double t = k * 0.0625;
            const double t2 = t * t;
            const double t3 = t2 * t;
            Point sample;
            for (int a = 0; a < 2; ++a) sample[a] = 0.5 * (t3 * c3[a] + (t2 * c2[a] + (t * c1[a] + c0[a])));
            curve.push_back(sample);
        }
    }
    curve.push_back(points.back());
    return curve;
}

Result<RouteGeometry> route_geometry_on_grid(const ProvinceGrid& grid, const map::WaterSet& water,
                                             std::uint32_t from_location, std::uint32_t to_location) {
    struct Sums {
        std::uint64_t x = 0, y = 0, count = 0;
    };
    Sums from, to;
    for (std::uint64_t row = 0; row < grid.height; ++row) {
        const std::uint64_t start = row * grid.width;
        for (std::uint64_t column = 0; column < grid.width; ++column) {
            const std::uint32_t id = grid.id(start + column);
            if (id != from_location && id != to_location) continue;
            // Both sums are tried for each pixel, so when the two locations are the same province
            // both get its full count.
            for (Sums* sums : {&from, &to}) {
                if (id != (sums == &from ? from_location : to_location)) continue;
                sums->x += column;
                sums->y += row;
                ++sums->count;
            }
        }
    }
    // This must come before centre, which divides by the count. A count above zero also proves
    // that the grid has columns, which the wraps and modulos below rely on.
    for (const auto& [sums, id] : {std::pair{&from, from_location}, std::pair{&to, to_location}})
        if (sums->count == 0) return fail("location province " + std::to_string(id) + " not found on map");
    const auto centre = [](const Sums& s) {
        return Point{static_cast<double>(s.x) / static_cast<double>(s.count),
                     static_cast<double>(s.y) / static_cast<double>(s.count)};
    };
    const auto [x1, y1] = centre(from);
    const auto [x2, y2] = centre(to);
    const double width = static_cast<double>(grid.width);
    const double height = static_cast<double>(grid.height);

    const double d = x2 - x1;
    // The step east or west, shortened by whole widths. With width 100, x1 = 95 and x2 = 5, d is
    // -90, rounds to -1 widths and gives dx = 10, across the edge. The control points then have x
    // = 95, 97.5, 0, 2.5 and 5.
    const double dx = ((d - std::round(d / width) * width) + x1) - x1;
    const double dy = y2 - y1;

    RouteGeometry geometry;
    for (int j = 0; j < 5; ++j) {
        const double t = j * 0.25;
        geometry.control.push_back({wrapped_x(dx * t + x1, width), t * dy + y1});
    }
    for (const Point& point : geometry.control) geometry.control_file.push_back(gamedata::flip_y(point, height));

    const ExcludedIds excluded{from_location, to_location};
    const std::uint64_t n = saturating_u64(std::ceil(std::sqrt(dx * dx + dy * dy)));
    // Two steps per pixel of length keep samples at most half a pixel apart: a length of 10 gives
    // 20 steps and 21 samples, both ends included. Coinciding centres would give 0 steps and a
    // division by zero, hence the 2.
    const std::uint64_t steps = n == 0 ? 2 : 2 * n;
    RoutePath path;
    for (std::uint64_t s = 0; s <= steps; ++s) {
        const double f = static_cast<double>(s) / static_cast<double>(steps);
        const std::uint64_t row = saturating_u64(std::round(dy * f + y1));
        if (row >= grid.height) continue;
        const std::uint64_t column = saturating_u64(std::round(wrapped_x(f * dx + x1, width))) % grid.width;
        const std::uint32_t id = grid.id(row * grid.width + column);
        if (takes(water, excluded, id)) add_to_path(path, id);
    }
    geometry.path = std::move(path.ids);
    return geometry;
}

namespace {

// The first node with the key wins. The pointer refers into nodes, so the caller must keep that
// vector alive and unchanged while using it.
const TradeNode* find_node(const std::vector<TradeNode>& nodes, std::string_view key) {
    for (const TradeNode& node : nodes)
        if (node.key == key) return &node;
    return nullptr;
}

}  // namespace

Result<RouteGeometry> compute_route_geometry(const gamefiles::GameContext& context, const std::string& from_node,
                                             const std::string& to_node) {
    // The node checks come before the raster is decoded, so a bad name or a missing location is
    // reported without loading the map.
    const std::vector<TradeNode> nodes = gamedata::parse_trade_nodes(context);
    const TradeNode* from = find_node(nodes, from_node);
    if (!from) return fail("unknown trade node: " + from_node);
    const TradeNode* to = find_node(nodes, to_node);
    if (!to) return fail("unknown trade node: " + to_node);
    if (!from->location) return fail("node " + from_node + " has no location");
    if (!to->location) return fail("node " + to_node + " has no location");
    Result<ProvinceGrid> grid = decode_province_raster(context);
    if (!grid) return grid.failure();
    return route_geometry_on_grid(*grid, read_water_provinces(context), *from->location, *to->location);
}

Result<std::vector<std::uint32_t>> route_path_on_grid(const ProvinceGrid& grid, const map::WaterSet& water,
                                                      std::vector<Point> image_points, const ExcludedIds& excluded) {
    if (image_points.size() < 2 || grid.width == 0 || grid.height == 0) return std::vector<std::uint32_t>{};
    if (std::optional<std::string> error = out_of_range(image_points, kImageCoordinateLimit))
        return fail(std::move(*error));
    const double width = static_cast<double>(grid.width);
    const double height = static_cast<double>(grid.height);
    // Unwrapping has to precede the curve: a jump from one map edge to the other would otherwise
    // draw the curve back across the whole map.
    unwrap(image_points, width);
    const std::vector<Point> curve = catmull_rom_curve(image_points);

    RoutePath path;
    const auto visit = [&](const Point& point) { province_under_point(grid, width, excluded, water, point, path); };
    for (std::size_t i = 0; i + 1 < curve.size(); ++i) {
        const Point& a = curve[i];
        const Point& b = curve[i + 1];
        const double ex = b[0] - a[0];
        const double ey = b[1] - a[1];
        // Samples lie at most one pixel apart: ex = 3, ey = 4 gives 5, at fractions 0 to 0.8. The
        // minimum of 1 avoids dividing by zero where two curve points coincide. The end is left to
        // the next segment, which starts there, and the final one to the visit after the loop.
        const std::uint64_t samples = std::max<std::uint64_t>(1, saturating_u64(std::ceil(std::sqrt(ex * ex + ey * ey))));
        const auto [begin, end] = samples_near_rows(a[1], ey, samples, height);
        for (std::uint64_t j = begin; j < end; ++j) {
            const double f = static_cast<double>(j) / static_cast<double>(samples);
            visit({ex * f + a[0], f * ey + a[1]});
        }
    }
    visit(curve.back());
    // ids is a member of a local, which a return does not move by itself; without std::move the
    // list would be copied.
    return std::move(path.ids);
}

Result<std::vector<std::uint32_t>> compute_route_path(const gamefiles::GameContext& context,
                                                      const std::vector<Point>& control_file,
                                                      const std::optional<std::string>& from_node,
                                                      const std::optional<std::string>& to_node) {
    Result<map::BmpHeader> size = map::read_province_bitmap_header(context);
    if (!size) return size.failure();
    std::vector<Point> image_points;
    image_points.reserve(control_file.size());
    for (const Point& point : control_file) image_points.push_back(gamedata::flip_y(point, size->height));

    const std::vector<TradeNode> nodes = gamedata::parse_trade_nodes(context);
    ExcludedIds excluded;
    for (std::size_t i = 0; i < 2; ++i) {
        const std::optional<std::string>& key = i == 0 ? from_node : to_node;
        if (!key) continue;
        // Unlike in compute_route_geometry, an unknown node or one without a location is no error
        // here: its slot stays empty and excludes nothing.
        if (const TradeNode* node = find_node(nodes, *key)) excluded[i] = node->location;
    }
    if (image_points.size() < 2) return std::vector<std::uint32_t>{};
    // Named as the caller wrote it, before the map is read.
    if (std::optional<std::string> error = out_of_range(control_file, kFileCoordinateLimit))
        return fail(std::move(*error));
    Result<ProvinceGrid> grid = decode_province_raster(context);
    if (!grid) return grid.failure();
    return route_path_on_grid(*grid, read_water_provinces(context), std::move(image_points), excluded);
}

void to_json(Json& j, const RouteGeometry& v) {
    j = Json::object();
    j["control"] = v.control;
    j["control_file"] = v.control_file;
    j["path"] = v.path;
}

}  // namespace rk::trade
