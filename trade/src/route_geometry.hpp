// Route geometry over the province map: the five control points and the
// water provinces of a straight route between two nodes, and the water
// provinces under the curve of a route's control points. Both wrap around
// the map's east-west edge.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"
#include "map/src/little_endian.hpp"
#include "map/src/province_map.hpp"
#include "trade_nodes.hpp"

namespace rk::trade {

// The province map's 16-bit id raster, read in place: ids of 65536 and more
// and pixels of no province are 0 there.
struct ProvinceGrid {
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    // 8 header bytes, then one little-endian u16 per pixel, top row first;
    // at least width × height of them.
    std::shared_ptr<const std::vector<std::uint8_t>> raster;

    std::uint32_t id(std::uint64_t pixel) const {
        const std::uint8_t* cell = raster->data() + 8 + 2 * pixel;
        return map::read_le16(cell);
    }
};

// "province id buffer too small" when the bytes hold no header or fewer ids
// than the header's width × height.
Result<ProvinceGrid> province_grid_of_raster(std::shared_ptr<const std::vector<std::uint8_t>> raster);

// The cached province map's raster; its loading errors pass through.
Result<ProvinceGrid> decode_province_raster(const gamefiles::GameContext& context);

// The sea_starts and lakes of map/default.map; empty when it cannot be read.
map::WaterSet read_water_provinces(const gamefiles::GameContext& context);

// Province ids a path never lists: the locations of its two nodes.
using ExcludedIds = std::array<std::optional<std::uint32_t>, 2>;

// A province path being built, in the order of first visit.
struct RoutePath {
    std::vector<std::uint32_t> ids;
    // The same ids: the membership test stays cheap however many water
    // provinces a route crosses.
    std::unordered_set<std::uint32_t> listed;
    // The province of the last visit, whose answer cannot change: it was
    // listed, or it is no path's province. Neighbouring visits mostly share it.
    std::optional<std::uint32_t> last_visited;
};

// Adds the id under the image point (x, y) to path when it is a water
// province that is neither excluded nor listed yet. A point left or right
// of the map is taken from the other side; one above or below adds nothing.
void province_under_point(const ProvinceGrid& grid, double grid_width, const ExcludedIds& excluded,
                          const map::WaterSet& water, const Point& point, RoutePath& path);

// The uniform Catmull-Rom curve through the points, 16 samples a segment
// and the last point; two points or fewer are their own curve.
std::vector<Point> catmull_rom_curve(const std::vector<Point>& points);

struct RouteGeometry {
    std::vector<Point> control;
    std::vector<Point> control_file;
    std::vector<std::uint32_t> path;
};

void to_json(Json& j, const RouteGeometry& v);

// The straight route between the centres of two location provinces, the
// shorter way round the map: "location province {} not found on map".
Result<RouteGeometry> route_geometry_on_grid(const ProvinceGrid& grid, const map::WaterSet& water,
                                             std::uint32_t from_location, std::uint32_t to_location);

// "unknown trade node: {}", "node {} has no location", then the grid's.
Result<RouteGeometry> compute_route_geometry(const gamefiles::GameContext& context, const std::string& from_node,
                                             const std::string& to_node);

// The water provinces under the curve through image points, in the order
// the curve first crosses them. A grid without columns or rows gives none;
// "control point out of range: {x} {y}" for a coordinate that is not finite
// or lies beyond ±2^33.
Result<std::vector<std::uint32_t>> route_path_on_grid(const ProvinceGrid& grid, const map::WaterSet& water,
                                                      std::vector<Point> image_points, const ExcludedIds& excluded);

// map::read_province_bitmap_header's errors first; fewer than two points give an empty path
// without the province map; "control point out of range: {x} {y}" for a
// file coordinate that is not finite or lies beyond ±2^31, which no map
// reaches.
Result<std::vector<std::uint32_t>> compute_route_path(const gamefiles::GameContext& context,
                                                      const std::vector<Point>& control_file,
                                                      const std::optional<std::string>& from_node,
                                                      const std::optional<std::string>& to_node);

}  // namespace rk::trade
