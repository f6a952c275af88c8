// The size refusal of the picture readers.
#include "decoded_image.hpp"

#include <string>

namespace rk::map {

// The checks run in a fixed order and the first that applies names the refusal, so a 0x9000
// picture is told it has no pixels even when 9000 also exceeds max_side.
std::optional<Failure> refuse_picture_size(std::uint64_t width, std::uint64_t height, PixelLayout layout,
                                           std::uint32_t max_side) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (width == 0 || height == 0) return fail("the picture has no pixels");
    if (width > max_side || height > max_side)
        return fail("a picture of " + size + " is larger than the " + std::to_string(max_side) + "x" +
                    std::to_string(max_side) + " taken here");
    // PixelLayout's numeric value is its bytes per pixel, so a new layout must keep that meaning;
    // 16384x8192 in Rgba8 is 536870912 bytes, exactly the limit, and passes because the comparison
    // is strict.
    if (width * height * static_cast<std::uint64_t>(layout) > kMaxDecodedBytes)
        return fail("a picture of " + size + " would need more than 512 MiB decoded");
    return std::nullopt;
}

}  // namespace rk::map
