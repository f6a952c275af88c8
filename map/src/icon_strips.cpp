// The icon strip codec: the strict uncompressed DDS reader, the layered read
// with its fall-back, and the DDS and PNG writers.
#include "icon_strips.hpp"

#include <string>
#include <utility>

#include "dds_decoder.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "little_endian.hpp"

namespace rk::map {

Result<DecodedImage> read_dds_bgra(std::string_view bytes) {
    Result<DdsHeader> header = read_dds_header(bytes);
    if (!header) return header.failure();
    // Either sign of a fourCC is enough to refuse: non-zero characters or the flag. Past this
    // point the pixels can be read as plain 32-bit values.
    const bool has_four_cc = header->four_cc != std::array<char, 4>{};
    if (has_four_cc || (header->pixel_format_flags & kDdsFourCcFlag) != 0)
        return fail("compressed DDS unsupported (fourCC " + four_cc_text(header->four_cc) +
                    "); need an uncompressed strip");
    if (header->rgb_bit_count != 32)
        return fail("unsupported DDS bit depth " + std::to_string(header->rgb_bit_count) + " (need 32)");
    return decode_masked_pixels(bytes.substr(kDdsHeaderBytes), *header);
}

// Without a mod, a second read would only go back to the installation's own files, so there is
// nothing to fall back to.
std::optional<gamefiles::GameContext> strip_fallback(const gamefiles::GameContext& context) {
    if (!context.mod_root) return std::nullopt;
    return gamefiles::installation_view(context);
}

// Only a failed decode leads to the fall-back; a failed read of the first copy is answered at
// once. When both copies fail, the answer is the fall-back's failure, not that of the mod's copy.
Result<DecodedImage> load_dds_strip(const gamefiles::GameContext& context, const gamefiles::GameContext* fallback,
                                    std::string_view rel) {
    Result<std::string> bytes = gamefiles::read_layered_file(context, rel);
    if (!bytes) return bytes.failure();
    Result<DecodedImage> image = read_dds_bgra(*bytes);
    if (image || fallback == nullptr) return image;
    Result<std::string> base_bytes = gamefiles::read_layered_file(*fallback, rel);
    if (!base_bytes) return base_bytes.failure();
    return read_dds_bgra(*base_bytes);
}

Result<std::vector<std::uint8_t>> encode_dds_bgra(const std::uint8_t* pixels, std::size_t size, std::uint32_t width,
                                                  std::uint32_t height) {
    const std::uint64_t count = std::uint64_t{width} * height;
    // Dividing the size avoids count * 4, which could overflow for huge sides. A 64x64 picture has
    // 4096 pixels, so 16383 bytes give 4095 and are refused. Checking first also keeps the
    // allocation below within what the caller really holds.
    if (size / 4 < count) return fail("encode_dds_bgra: pixel buffer too small");
    std::vector<std::uint8_t> out(kDdsHeaderBytes + count * 4, 0);
    // Every other header word is 0.
    const std::pair<std::size_t, std::uint32_t> header[] = {
        {0, 0x20534444},  // "DDS "
        {4, 124},
        {8, 0x100F},  // caps, height, width, pitch, pixel format
        {12, height},
        {16, width},
        {20, width * 4},
        {76, 32},
        {80, 0x41},  // alpha present, RGB
        {88, 32},
        {92, 0x00FF0000},
        {96, 0x0000FF00},
        {100, 0x000000FF},
        {104, 0xFF000000},
        {108, 0x1000},  // texture
    };
    // The offsets count from the start of the file, magic included, so the pixels follow at
    // kDdsHeaderBytes.
    for (const auto& [offset, value] : header) write_le32(out.data() + offset, value);
    std::uint8_t* target = out.data() + kDdsHeaderBytes;
    for (std::uint64_t i = 0; i < count; ++i, target += 4, pixels += 4) {
        // Red and blue change places to match the masks above: RGBA bytes 10 20 30 FF are stored
        // as 30 20 10 FF, which read as a little-endian word is 0xFF102030, with red under
        // 0x00FF0000.
        target[0] = pixels[2];
        target[1] = pixels[1];
        target[2] = pixels[0];
        target[3] = pixels[3];
    }
    return out;
}

Result<std::vector<std::uint8_t>> encode_png_rgba(const std::uint8_t* pixels, std::uint32_t width,
                                                  std::uint32_t height) {
    Result<std::vector<std::uint8_t>> png = encode_png(pixels, width, height, PixelLayout::Rgba8);
    if (!png) return fail("PNG encode failed: " + png.error());
    return png;
}

}  // namespace rk::map
