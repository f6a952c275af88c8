// Small province maps for the tests: ids row by row, black pixels.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "map/src/province_map.hpp"

namespace rk::map::test {

inline ProvinceMap map_of(std::uint32_t width, std::vector<std::uint32_t> ids, WaterSet water = {}) {
    ProvinceMap map;
    map.width = width;
    map.height = static_cast<std::uint32_t>(ids.size() / width);
    map.ids.assign(ids.begin(), ids.end());
    map.rgb.assign(map.ids.size() * 3, 0);
    map.water = std::move(water);
    return map;
}

// The ids and the pixels as plain vectors, to compare with one.
inline std::vector<std::uint32_t> ids_of(const ProvinceMap& map) { return {map.ids.begin(), map.ids.end()}; }
inline std::vector<std::uint8_t> rgb_of(const ProvinceMap& map) { return {map.rgb.begin(), map.rgb.end()}; }

}  // namespace rk::map::test
