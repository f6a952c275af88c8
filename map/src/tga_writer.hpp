// The TGA writer: uncompressed 24-bit true colour, top row first, no image
// ID, colour map or footer: the form the game reads its flags in.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/src/result.hpp"

namespace rk::map {

// rgb holds exactly width × height × 3 bytes (R, G, B, top row first); the
// file is 18 + width × height × 3 bytes. The error is the writer's reason.
Result<std::vector<std::uint8_t>> encode_tga_rgb(std::span<const std::uint8_t> rgb, std::uint32_t width,
                                                 std::uint32_t height);

}  // namespace rk::map
