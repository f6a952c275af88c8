// The PNG reader, on libpng: the reference decoder, which checks every
// chunk's CRC and bounds every chunk it keeps. Pixels come out as stored, no
// gamma applied: palette and grey pictures expanded, 16-bit channels cut to
// their high byte, alpha dropped (not blended) for RGB.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/src/result.hpp"
#include "decoded_image.hpp"

namespace rk::map {

// The error is the library's reason, for the caller to wrap.
Result<DecodedImage> decode_png(std::string_view bytes, PixelLayout layout, std::uint32_t max_side = kAnySide);

}  // namespace rk::map
