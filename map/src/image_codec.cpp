// Stub until the codec lands.
#include "image_codec.hpp"

namespace rk::map {
std::optional<ImageFormat> image_format_for_name(std::string_view) { return std::nullopt; }
Result<DecodedImage> decode_image(std::string_view, PixelLayout) { return fail("not built yet"); }
Result<DecodedImage> decode_image_as(std::string_view, ImageFormat, PixelLayout) { return fail("not built yet"); }
Result<std::vector<std::uint8_t>> encode_png(const std::uint8_t*, std::uint32_t, std::uint32_t, PixelLayout) {
    return fail("not built yet");
}
}  // namespace rk::map
