// Picture resizing to an exact size by a separable filter, vertical pass then
// horizontal, each channel alike in the picture's own layout (alpha too).
// Our own, because the stb_image_resize on the machine has no Lanczos filter.
#pragma once

#include <cstdint>

#include "core/src/result.hpp"
#include "image_codec.hpp"

namespace rk::map {

enum class ResampleFilter : std::uint8_t {
    // Lanczos of radius 3: the flags.
    Lanczos3,
    // Linear of radius 1: the icons.
    Triangle,
};

// Width and height are taken as given (the aspect ratio is not kept). When
// shrinking along an axis the filter is widened by the reduction ratio, so
// every source pixel counts. Weights that fall outside the picture are left
// out and the rest scaled to sum to one, so a flat picture stays flat.
Result<DecodedImage> resample(const DecodedImage& source, std::uint32_t width, std::uint32_t height,
                              ResampleFilter filter);

}  // namespace rk::map
