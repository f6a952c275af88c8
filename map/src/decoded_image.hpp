// A decoded picture and the size limits every reader checks from a header:
// below the image codec, so that each reader and the codec that chooses
// among them include it downward.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/src/result.hpp"

namespace rk::map {

inline constexpr std::uint64_t kMaxDecodedBytes = std::uint64_t{512} << 20;
// No limit on the sides beyond kMaxDecodedBytes.
inline constexpr std::uint32_t kAnySide = 0xFFFFFFFF;

enum class PixelLayout : std::uint8_t { Rgb8 = 3, Rgba8 = 4 };

struct DecodedImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    PixelLayout layout = PixelLayout::Rgb8;
    // Row by row from the top-left pixel, 3 or 4 bytes per pixel.
    std::vector<std::uint8_t> pixels;
};

// The refusal every reader gives from a header: no pixels, a side above
// max_side, or more than kMaxDecodedBytes in the layout; absent when the
// picture may be decoded.
std::optional<Failure> refuse_picture_size(std::uint64_t width, std::uint64_t height, PixelLayout layout,
                                           std::uint32_t max_side);

}  // namespace rk::map
