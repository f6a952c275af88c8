// The TGA reader: true-colour, grey and colour-mapped pictures, stored plain
// or run-length encoded, placed by both origin bits of the header. Our own,
// because stb_image ignores a right-to-left origin and reads a cut-off file
// as black pixels instead of failing.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/src/result.hpp"
#include "decoded_image.hpp"

namespace rk::map {

// The error is the reader's reason, for the caller to wrap. A 32-bit or
// grey-and-alpha picture keeps its alpha in Rgba8 and drops it in Rgb8;
// 15- and 16-bit pixels are opaque.
Result<DecodedImage> decode_tga(std::string_view bytes, PixelLayout layout, std::uint32_t max_side = kAnySide);

}  // namespace rk::map
