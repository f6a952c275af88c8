// Strip widening: sizes in 64 bits, so a frame index near the top of 32 bits
// is refused rather than wrapped.
#include "strip_widening.hpp"

#include <algorithm>

namespace rk::map {

// Works out a strip width in whole frames and copies the old rows into a picture of that width.
// Frames are square: a 100 by 32 strip holds 100 / 32 = 3 whole frames, so with 5 needed the width
// becomes 5 * 32 = 160.
std::optional<std::uint32_t> widened_strip_width(std::uint32_t width, std::uint32_t height, std::uint64_t needed) {
    const std::uint64_t count = std::max<std::uint64_t>(width / height, needed);
    const std::uint64_t new_width = count * height;
    if (new_width > std::max<std::uint64_t>(kMaxStripWidth, width)) return std::nullopt;
    if (new_width * height * 4 > kMaxDecodedBytes) return std::nullopt;
    return static_cast<std::uint32_t>(new_width);
}

DecodedImage widen_strip(const DecodedImage& strip, std::uint32_t new_width) {
    DecodedImage out{new_width, strip.height, PixelLayout::Rgba8, {}};
    out.pixels.assign(std::size_t{new_width} * strip.height * 4, 0);
    // Cutting 100 pixels to 96 copies 384 bytes of each row and drops the partial frame.
    const std::size_t row_bytes = std::size_t{std::min(new_width, strip.width)} * 4;
    for (std::uint32_t y = 0; y < strip.height; ++y)
        std::copy_n(strip.pixels.begin() + std::size_t{y} * strip.width * 4, row_bytes,
                    out.pixels.begin() + std::size_t{y} * new_width * 4);
    return out;
}

}  // namespace rk::map
