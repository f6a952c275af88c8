// The uncompressed 24-bit BMP writer: the form in which map/provinces.bmp is
// saved (bottom row first, B, G, R per pixel, rows padded to four bytes, no
// palette), our own code because the image libraries only read BMP.
#pragma once

#include <cstdint>
#include <string>

namespace rk::map {

// rgb holds width × height × 3 bytes, R, G, B per pixel, top row first.
std::string encode_bmp24(const std::uint8_t* rgb, std::uint32_t width, std::uint32_t height);

}  // namespace rk::map
