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
    map.ids = std::move(ids);
    map.rgb.assign(map.ids.size() * 3, 0);
    map.water = std::move(water);
    return map;
}

}  // namespace rk::map::test
