// The DDS texture decoder: header checks, masked 32-bit pixels and the BC1,
// BC2 and BC3 block grids, expanded with exact integer arithmetic.
#include "dds_decoder.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "core/src/text_decode.hpp"
#include "little_endian.hpp"

namespace rk::map {

namespace {

// Decodes the top image of a DDS file into RGBA bytes. decode_dds reads the fixed header, then
// chooses by its flags and fourCC between plain 32-bit pixels, split by the header's channel
// masks, and a grid of 4 × 4 blocks. Blocks are expanded into 16 words, colour first and alpha
// over it, and then copied into the picture row by row. Sizes and data lengths are checked before
// the output is allocated or the pixel data is read.
constexpr std::size_t kDx10HeaderEnd = 148;

// Refused from the header, before the output is allocated. A texture
// without pixels decodes to none.
std::optional<Failure> refuse_oversized(std::uint32_t width, std::uint32_t height) {
    // An empty side is let through on purpose, so that the callers can return a picture without
    // pixels.
    if (width == 0 || height == 0) return std::nullopt;
    std::optional<Failure> refused = refuse_picture_size(width, height, PixelLayout::Rgba8, kAnySide);
    if (!refused) return std::nullopt;
    return fail("DDS texture too large: " + refused->message);
}

std::uint8_t masked_channel(std::uint32_t pixel, std::uint32_t mask) {
    // Without this test countr_zero would give 32 for an empty mask, and shifting a 32-bit value
    // by 32 is undefined.
    if (mask == 0) return 0;
    // Moves the masked bits down to bit 0: pixel 0x12345678 with mask 0x00FF0000 becomes
    // 0x00340000, then 0x34.
    return static_cast<std::uint8_t>((pixel & mask) >> std::countr_zero(mask));
}

// Adding half the divisor rounds to the nearest value: 16 gives 4095 / 31 = 132, where plain
// division would give 131. The ends stay exact, 0 to 0 and 31 to 255. expand6 does the same with
// 63 and 31.
std::uint32_t expand5(std::uint32_t x) { return (255 * x + 15) / 31; }
std::uint32_t expand6(std::uint32_t x) { return (255 * x + 31) / 63; }

// A pixel as one word whose little-endian bytes are R, G, B, A.
std::uint32_t rgba_word(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    // Each argument must be at most 255; a larger one would spill into the next channel.
    return r | g << 8 | b << 16 | a << 24;
}

// The 16 pixels of one colour block as words, row by row.
void color_block_words(const std::uint8_t* block, bool transparency_allowed, std::uint32_t* out) {
    const std::uint16_t c0 = read_le16(block);
    const std::uint16_t c1 = read_le16(block + 2);
    // An end colour holds 5 bits of red at the top, 6 of green and 5 of blue.
    const std::uint32_t r0 = expand5(c0 >> 11), g0 = expand6((c0 >> 5) & 63), b0 = expand5(c0 & 31);
    const std::uint32_t r1 = expand5(c1 >> 11), g1 = expand6((c1 >> 5) & 63), b1 = expand5(c1 & 31);
    std::uint32_t palette[4] = {rgba_word(r0, g0, b0, 255), rgba_word(r1, g1, b1, 255)};
    // The order of the raw 16-bit end colours selects the palette, with equal ends on this side.
    // BC2 and BC3 pass false because their alpha is stored apart, so they get four opaque colours
    // whatever the order.
    if (transparency_allowed && c0 <= c1) {
        palette[2] = rgba_word((r0 + r1) / 2, (g0 + g1) / 2, (b0 + b1) / 2, 255);
        // The whole word is zero, which means black with alpha 0.
        palette[3] = 0;
    } else {
        // Two thirds of one end and one third of the other, rounded down: ends 255 and 0 give 170
        // and 85.
        palette[2] = rgba_word((2 * r0 + r1) / 3, (2 * g0 + g1) / 3, (2 * b0 + b1) / 3, 255);
        palette[3] = rgba_word((r0 + 2 * r1) / 3, (g0 + 2 * g1) / 3, (b0 + 2 * b1) / 3, 255);
    }
    const std::uint32_t indices = read_le32(block + 4);
    // Two bits per pixel, lowest first: indices 0x0000000D gives pixel 0 entry 1, pixel 1 entry 3
    // and the rest entry 0.
    for (int i = 0; i < 16; ++i) out[i] = palette[(indices >> (2 * i)) & 3];
}

// BC2: 16 four-bit alphas, each times 17.
void put_explicit_alphas(const std::uint8_t* block, std::uint32_t* pixels) {
    const std::uint64_t bits = read_le(block, 8);
    // The factor 17 spreads 0–15 exactly over 0–255: 8 becomes 136 and 15 becomes 255. The old
    // alpha is cleared first, since the colour step left 255 there and the new bits are merged
    // with an or.
    for (int i = 0; i < 16; ++i)
        pixels[i] = (pixels[i] & 0x00FFFFFF) | static_cast<std::uint32_t>(((bits >> (4 * i)) & 0xF) * 17) << 24;
}

// BC3: two end alphas and a 3-bit index per pixel into their palette.
void put_interpolated_alphas(const std::uint8_t* block, std::uint32_t* pixels) {
    const std::uint32_t a0 = block[0];
    const std::uint32_t a1 = block[1];
    std::uint32_t palette[8] = {a0, a1};
    // A larger first end gives six steps between the ends: 210 and 0 give 180, 150 and so on down
    // to 30.
    if (a0 > a1) {
        for (std::uint32_t k = 1; k <= 6; ++k) palette[k + 1] = ((7 - k) * a0 + k * a1) / 7;
    } else {
        // Otherwise there are four steps, 0 and 100 giving 20, 40, 60 and 80, and the last two
        // entries are fixed at 0 and 255.
        for (std::uint32_t k = 1; k <= 4; ++k) palette[k + 1] = ((5 - k) * a0 + k * a1) / 5;
        palette[6] = 0;
        palette[7] = 255;
    }
    // The six bytes behind the two ends hold 48 bits, three for each of the 16 pixels.
    const std::uint64_t indices = read_le(block + 2, 6);
    for (int i = 0; i < 16; ++i) pixels[i] = (pixels[i] & 0x00FFFFFF) | palette[(indices >> (3 * i)) & 7] << 24;
}

std::size_t block_bytes(BcFormat format) { return format == BcFormat::Bc1 ? 8 : 16; }

// The 4 × 4 pixels of one block of any of the three formats, as words.
void decode_block(const std::uint8_t* block, BcFormat format, std::uint32_t* pixels) {
    if (format == BcFormat::Bc1) return color_block_words(block, true, pixels);
    // The colour half lies behind the 8 alpha bytes. It must be decoded first, because it writes
    // whole words and would overwrite alphas already placed.
    color_block_words(block + 8, false, pixels);
    if (format == BcFormat::Bc2)
        put_explicit_alphas(block, pixels);
    else
        put_interpolated_alphas(block, pixels);
}

// Each range covers the typeless, plain and sRGB variants of a format. They decode alike, so sRGB
// values are returned as stored.
std::optional<BcFormat> dxgi_block_format(std::uint32_t dxgi) {
    if (dxgi >= 70 && dxgi <= 72) return BcFormat::Bc1;
    if (dxgi >= 73 && dxgi <= 75) return BcFormat::Bc2;
    if (dxgi >= 76 && dxgi <= 78) return BcFormat::Bc3;
    return std::nullopt;
}

std::optional<BcFormat> four_cc_block_format(std::string_view code) {
    if (code == "DXT1") return BcFormat::Bc1;
    // DXT2 has the block layout of DXT3, and DXT4 that of DXT5. They differ in storing colours
    // already multiplied by alpha, which is not undone here.
    if (code == "DXT2" || code == "DXT3") return BcFormat::Bc2;
    if (code == "DXT4" || code == "DXT5") return BcFormat::Bc3;
    return std::nullopt;
}

}  // namespace

Result<DdsHeader> read_dds_header(std::string_view bytes) {
    // The length test comes first, so that the fixed offsets below stay inside the bytes. Those
    // offsets count from the start of the file, with the four magic bytes included.
    if (bytes.size() < kDdsHeaderBytes || bytes.substr(0, 4) != "DDS ") return fail("not a DDS file (bad magic)");
    if (read_le32(bytes, 4) != 124) return fail("unexpected DDS header size");
    DdsHeader header;
    header.height = read_le32(bytes, 12);
    header.width = read_le32(bytes, 16);
    header.pixel_format_flags = read_le32(bytes, 80);
    std::memcpy(header.four_cc.data(), bytes.data() + 84, 4);
    header.rgb_bit_count = read_le32(bytes, 88);
    header.red_mask = read_le32(bytes, 92);
    header.green_mask = read_le32(bytes, 96);
    header.blue_mask = read_le32(bytes, 100);
    header.alpha_mask = read_le32(bytes, 104);
    return header;
}

std::string four_cc_text(const std::array<char, 4>& four_cc) {
    // The code can be any four bytes, so it is decoded leniently before it goes into an error
    // message.
    return core::decode_utf8_lossy(std::string_view(four_cc.data(), four_cc.size()));
}

Result<DecodedImage> decode_masked_pixels(std::string_view data, const DdsHeader& header) {
    if (auto refused = refuse_oversized(header.width, header.height)) return *refused;
    // Multiplied in 64 bits, since the product of two 32-bit sides can exceed 32.
    const std::uint64_t count = std::uint64_t{header.width} * header.height;
    // Only too little data is an error; bytes behind the first image, such as smaller mip levels,
    // are ignored.
    if (data.size() < count * 4) return fail("truncated DDS pixel data");
    DecodedImage image{header.width, header.height, PixelLayout::Rgba8, {}};
    image.pixels.resize(count * 4);
    std::uint8_t* out = image.pixels.data();
    // A file without an alpha mask is opaque. masked_channel would return 0 for it and make every
    // pixel transparent.
    const bool opaque = header.alpha_mask == 0;
    for (std::size_t i = 0; i < count; ++i, out += 4) {
        const std::uint32_t v = read_le32(data, 4 * i);
        out[0] = masked_channel(v, header.red_mask);
        out[1] = masked_channel(v, header.green_mask);
        out[2] = masked_channel(v, header.blue_mask);
        out[3] = opaque ? 255 : masked_channel(v, header.alpha_mask);
    }
    return image;
}

std::array<std::uint8_t, 64> decode_bc1_color_block(const std::uint8_t* block, bool transparency_allowed) {
    std::uint32_t words[16];
    color_block_words(block, transparency_allowed, words);
    std::array<std::uint8_t, 64> pixels{};
    for (int i = 0; i < 16; ++i) write_le32(&pixels[4 * i], words[i]);
    return pixels;
}

Result<std::vector<std::uint8_t>> decode_bc_blocks(std::string_view data, std::uint32_t width, std::uint32_t height,
                                                   BcFormat format) {
    if (auto refused = refuse_oversized(width, height)) return *refused;
    // Without it a side of 0 would still walk up to a billion block rows.
    if (width == 0 || height == 0) return std::vector<std::uint8_t>{};
    // Sides are rounded up to whole blocks: a width of 5 needs 2 blocks, a width of 4 needs 1.
    const std::uint64_t across = (std::uint64_t{width} + 3) / 4;
    const std::uint64_t down = (std::uint64_t{height} + 3) / 4;
    const std::size_t size = block_bytes(format);
    if (data.size() < across * down * size) return fail("truncated compressed DDS data");
    std::vector<std::uint8_t> out(std::size_t{width} * height * 4, 0);
    const auto* block = reinterpret_cast<const std::uint8_t*>(data.data());
    std::uint32_t words[16];
    std::uint8_t bytes[64];
    for (std::uint64_t by = 0; by < down; ++by) {
        // The last row of blocks may reach past the picture: for height 6 the second one supplies
        // only 2 rows. The surplus is decoded but not copied, and columns are cut in the same way.
        const std::uint32_t rows = std::min<std::uint64_t>(4, height - 4 * by);
        // The block pointer runs on through the whole grid and is not reset per row, so no block
        // may be skipped without advancing it.
        for (std::uint64_t bx = 0; bx < across; ++bx, block += size) {
            const std::uint32_t columns = std::min<std::uint64_t>(4, width - 4 * bx);
            decode_block(block, format, words);
            for (int i = 0; i < 16; ++i) write_le32(&bytes[4 * i], words[i]);
            // The target offset is in bytes: with width 6, row 1 of block (1, 1) starts at ((4 +
            // 1) * 6 + 4) * 4 = 136. A block row is 16 bytes in the source.
            for (std::uint32_t row = 0; row < rows; ++row)
                std::memcpy(&out[((4 * by + row) * width + 4 * bx) * 4], &bytes[row * 16], columns * 4);
        }
    }
    return out;
}

Result<DecodedImage> decode_dds(std::string_view bytes, std::uint32_t max_side) {
    Result<DdsHeader> header = read_dds_header(bytes);
    if (!header) return header.failure();
    // Applies the caller's own limit. With kAnySide the check is left to the decoders, which call
    // refuse_oversized themselves.
    if (max_side != kAnySide)
        if (auto refused = refuse_picture_size(header->width, header->height, PixelLayout::Rgba8, max_side))
            return *refused;
    if ((header->pixel_format_flags & kDdsFourCcFlag) == 0) {
        // decode_masked_pixels steps four bytes per pixel, so other depths cannot be passed to it.
        if (header->rgb_bit_count != 32)
            return fail("unsupported uncompressed DDS bit depth " + std::to_string(header->rgb_bit_count) +
                        " (need 32)");
        return decode_masked_pixels(bytes.substr(kDdsHeaderBytes), *header);
    }
    const std::string_view code(header->four_cc.data(), 4);
    std::optional<BcFormat> format;
    std::size_t data_start = kDdsHeaderBytes;
    // This code says that the real format is a DXGI number in a 20-byte extension behind the
    // header. The pixel data then starts at 148 instead of 128.
    if (code == "DX10") {
        if (bytes.size() < kDx10HeaderEnd) return fail("truncated DX10 DDS header");
        const std::uint32_t dxgi = read_le32(bytes, kDdsHeaderBytes);
        format = dxgi_block_format(dxgi);
        if (!format)
            return fail("unsupported DX10 DDS format (DXGI " + std::to_string(dxgi) + "); BC7/other not decoded");
        data_start = kDx10HeaderEnd;
    } else {
        format = four_cc_block_format(code);
        if (!format) return fail("unsupported DDS fourCC " + four_cc_text(header->four_cc));
    }
    Result<std::vector<std::uint8_t>> pixels =
        decode_bc_blocks(bytes.substr(data_start), header->width, header->height, *format);
    if (!pixels) return pixels.failure();
    return DecodedImage{header->width, header->height, PixelLayout::Rgba8, std::move(*pixels)};
}

}  // namespace rk::map
