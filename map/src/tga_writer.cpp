// The TGA writer: the 18-byte header, then the pixels as B, G, R.
#include "tga_writer.hpp"

#include <string>

namespace rk::map {

namespace {

constexpr std::size_t kHeaderSize = 18;
constexpr std::uint8_t kUncompressedTrueColour = 2;
constexpr std::uint8_t kOriginTop = 0x20;

void put_le16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    out[at] = static_cast<std::uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

Result<std::vector<std::uint8_t>> encode_tga_rgb(std::span<const std::uint8_t> rgb, std::uint32_t width,
                                                 std::uint32_t height) {
    if (width == 0 || height == 0) return fail("the picture has no pixels");
    if (width > 0xFFFF || height > 0xFFFF) return fail("a TGA side is at most 65535 pixels");
    const std::size_t pixels = std::size_t(width) * height;
    if (rgb.size() != pixels * 3)
        return fail("expected " + std::to_string(pixels * 3) + " bytes of RGB pixels, got " +
                    std::to_string(rgb.size()));
    std::vector<std::uint8_t> out(kHeaderSize + pixels * 3);
    out[2] = kUncompressedTrueColour;
    put_le16(out, 12, width);
    put_le16(out, 14, height);
    out[16] = 24;
    // Top-left origin, so rows go out in the order they are held; no alpha bits.
    out[17] = kOriginTop;
    std::uint8_t* to = out.data() + kHeaderSize;
    for (std::size_t i = 0; i < pixels; ++i, to += 3) {
        to[0] = rgb[3 * i + 2];
        to[1] = rgb[3 * i + 1];
        to[2] = rgb[3 * i];
    }
    return out;
}

}  // namespace rk::map
