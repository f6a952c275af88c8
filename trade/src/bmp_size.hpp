// The size of the province map from the first 26 bytes of
// map/provinces.bmp alone: the trade network needs the map's height for its
// coordinates, not its pixels.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"

namespace rk::trade {

struct BmpSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The absolute values of the header's signed width and height (a bitmap
// stored top-down has a negative height). bytes must hold the 26 bytes read.
Result<BmpSize> bmp_size_of_header(std::string_view bytes);

// "map/provinces.bmp not found", "open provinces.bmp: {}", "read
// provinces.bmp header: {}" (a short file: "failed to fill whole buffer"),
// "provinces.bmp is not a BMP".
Result<BmpSize> read_bmp_size(const gamefiles::GameContext& context);

}  // namespace rk::trade
