// Writers of the small pictures the map tests feed in: BMP files of every
// depth and row order the game's bitmaps come in, TGA files of the kinds the
// flags come in, DDS headers of the kinds the textures come in, and PNG
// through the codec.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "map/src/image_codec.hpp"

namespace rk::map::test {

using Palette = std::vector<std::array<std::uint8_t, 3>>;

inline void put_le(std::string& out, std::size_t at, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The 14-byte file header and a 40-byte info header; the palette, when
// given, follows as BGRX quads.
inline std::string bmp_headers(std::int32_t width, std::int32_t height, int bits, std::size_t palette_entries,
                               std::size_t pixel_bytes) {
    const std::size_t offset = 54 + 4 * palette_entries;
    std::string out(offset, '\0');
    out[0] = 'B';
    out[1] = 'M';
    put_le(out, 2, offset + pixel_bytes, 4);
    put_le(out, 10, offset, 4);
    put_le(out, 14, 40, 4);
    put_le(out, 18, static_cast<std::uint32_t>(width), 4);
    put_le(out, 22, static_cast<std::uint32_t>(height), 4);
    put_le(out, 26, 1, 2);
    put_le(out, 28, static_cast<std::uint32_t>(bits), 2);
    put_le(out, 34, pixel_bytes, 4);
    put_le(out, 46, palette_entries, 4);
    return out;
}

// RGB of count pixels, no two of any 256 in a row alike, so a flipped or
// shifted row shows.
inline std::vector<std::uint8_t> distinct_rgb(std::uint32_t count) {
    std::vector<std::uint8_t> rgb;
    for (std::uint32_t i = 0; i < count; ++i)
        rgb.insert(rgb.end(), {std::uint8_t(10 * i), std::uint8_t(255 - 7 * i), std::uint8_t(3 * i + 1)});
    return rgb;
}

inline std::size_t bmp_stride(std::uint32_t width, int bits) { return (std::size_t(width) * bits + 31) / 32 * 4; }

// A 24- or 32-bit BMP of rgb (3 bytes per pixel, top row first), stored
// bottom-up unless top_down (then the height is negative).
inline std::string bmp_rgb(std::uint32_t width, std::uint32_t height, const std::vector<std::uint8_t>& rgb,
                           int bits = 24, bool top_down = false) {
    const std::size_t stride = bmp_stride(width, bits);
    const auto signed_height = static_cast<std::int32_t>(height);
    std::string out = bmp_headers(static_cast<std::int32_t>(width), top_down ? -signed_height : signed_height, bits,
                                  0, stride * height);
    for (std::uint32_t stored = 0; stored < height; ++stored) {
        const std::uint32_t row = top_down ? stored : height - 1 - stored;
        std::string line(stride, '\0');
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint8_t* p = &rgb[(std::size_t(row) * width + x) * 3];
            const std::size_t at = std::size_t(x) * (bits / 8);
            line[at] = static_cast<char>(p[2]);
            line[at + 1] = static_cast<char>(p[1]);
            line[at + 2] = static_cast<char>(p[0]);
        }
        out += line;
    }
    return out;
}

// A 1-, 4- or 8-bit palette BMP of indices (one per pixel, top row first).
inline std::string bmp_indexed(std::uint32_t width, std::uint32_t height, const std::vector<std::uint8_t>& indices,
                               const Palette& palette, int bits = 8, bool top_down = false) {
    const std::size_t stride = bmp_stride(width, bits);
    const auto signed_height = static_cast<std::int32_t>(height);
    std::string out = bmp_headers(static_cast<std::int32_t>(width), top_down ? -signed_height : signed_height, bits,
                                  palette.size(), stride * height);
    for (std::size_t i = 0; i < palette.size(); ++i) {
        out[54 + 4 * i] = static_cast<char>(palette[i][2]);
        out[54 + 4 * i + 1] = static_cast<char>(palette[i][1]);
        out[54 + 4 * i + 2] = static_cast<char>(palette[i][0]);
    }
    for (std::uint32_t stored = 0; stored < height; ++stored) {
        const std::uint32_t row = top_down ? stored : height - 1 - stored;
        std::string line(stride, '\0');
        for (std::uint32_t x = 0; x < width; ++x) {
            const unsigned index = indices[std::size_t(row) * width + x];
            const std::size_t bit = std::size_t(x) * bits;
            const int shift = 8 - bits - static_cast<int>(bit % 8);
            line[bit / 8] = static_cast<char>(static_cast<unsigned char>(line[bit / 8]) | (index << shift));
        }
        out += line;
    }
    return out;
}

// The 18-byte TGA header; a colour map, when the picture has one, is
// described by map_length entries of map_bits each.
inline std::string tga_header(std::uint32_t width, std::uint32_t height, int image_type, int bits,
                              std::uint8_t descriptor, std::size_t map_length = 0, int map_bits = 0) {
    std::string out(18, '\0');
    out[1] = map_length > 0 ? 1 : 0;
    out[2] = static_cast<char>(image_type);
    put_le(out, 5, map_length, 2);
    out[7] = static_cast<char>(map_bits);
    put_le(out, 12, width, 2);
    put_le(out, 14, height, 2);
    out[16] = static_cast<char>(bits);
    out[17] = static_cast<char>(descriptor);
    return out;
}

inline constexpr std::uint8_t kTgaTopLeft = 0x20;
inline constexpr std::uint8_t kTgaBottomLeft = 0x00;
inline constexpr std::uint8_t kTgaRight = 0x10;

// A 24- or 32-bit true-colour TGA of pixels (3 or 4 bytes each as bits
// says, top row first), stored in the order the origin bits of descriptor
// give; run-length encoded when rle, with packets running across rows.
inline std::string tga_of(std::uint32_t width, std::uint32_t height, const std::vector<std::uint8_t>& pixels,
                          int bits, std::uint8_t descriptor, bool rle = false) {
    const std::size_t n = bits / 8;
    std::vector<std::string> stored;
    for (std::uint32_t row = 0; row < height; ++row) {
        const std::uint32_t y = (descriptor & 0x20) != 0 ? row : height - 1 - row;
        for (std::uint32_t column = 0; column < width; ++column) {
            const std::uint32_t x = (descriptor & 0x10) != 0 ? width - 1 - column : column;
            const std::uint8_t* p = &pixels[(std::size_t(y) * width + x) * n];
            std::string bgra{static_cast<char>(p[2]), static_cast<char>(p[1]), static_cast<char>(p[0])};
            if (n == 4) bgra += static_cast<char>(p[3]);
            stored.push_back(bgra);
        }
    }
    std::string out = tga_header(width, height, rle ? 10 : 2, bits, descriptor);
    for (std::size_t i = 0; i < stored.size();) {
        if (!rle) {
            out += stored[i++];
            continue;
        }
        std::size_t same = 1;
        while (i + same < stored.size() && same < 128 && stored[i + same] == stored[i]) ++same;
        if (same > 1) {
            out += static_cast<char>(0x80 | (same - 1));
            out += stored[i];
            i += same;
            continue;
        }
        std::size_t raw = 1;
        while (i + raw < stored.size() && raw < 128 &&
               (i + raw + 1 >= stored.size() || stored[i + raw] != stored[i + raw + 1]))
            ++raw;
        out += static_cast<char>(raw - 1);
        for (std::size_t k = 0; k < raw; ++k) out += stored[i + k];
        i += raw;
    }
    return out;
}

// The pixel format of a DDS header: a fourCC (flag 0x4) or 32-bit masks.
struct DdsFormat {
    std::string four_cc;  // empty: no fourCC flag, the masks below apply
    std::uint32_t bits = 32;
    std::uint32_t red = 0x00FF0000, green = 0x0000FF00, blue = 0x000000FF, alpha = 0xFF000000;
};

inline DdsFormat dds_four_cc(std::string code) {
    DdsFormat format;
    format.four_cc = std::move(code);
    return format;
}

inline DdsFormat dds_masks(std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint32_t alpha,
                           std::uint32_t bits = 32) {
    DdsFormat format;
    format.bits = bits;
    format.red = red;
    format.green = green;
    format.blue = blue;
    format.alpha = alpha;
    return format;
}

// The 128-byte DDS header; data (blocks, or pixels as 32-bit words) follows.
inline std::string dds_header(std::uint32_t width, std::uint32_t height, const DdsFormat& format) {
    std::string out(128, '\0');
    out.replace(0, 4, "DDS ");
    put_le(out, 4, 124, 4);
    put_le(out, 12, height, 4);
    put_le(out, 16, width, 4);
    put_le(out, 76, 32, 4);
    if (!format.four_cc.empty()) {
        put_le(out, 80, 0x4, 4);
        out.replace(84, 4, format.four_cc);
    } else {
        put_le(out, 80, 0x41, 4);
        put_le(out, 88, format.bits, 4);
        put_le(out, 92, format.red, 4);
        put_le(out, 96, format.green, 4);
        put_le(out, 100, format.blue, 4);
        put_le(out, 104, format.alpha, 4);
    }
    return out;
}

// An uncompressed 32-bit DDS of words, one per pixel, top row first.
inline std::string dds_words(std::uint32_t width, std::uint32_t height, const std::vector<std::uint32_t>& words,
                             const DdsFormat& format = {}) {
    std::string out = dds_header(width, height, format);
    for (std::uint32_t w : words) {
        out.resize(out.size() + 4);
        put_le(out, out.size() - 4, w, 4);
    }
    return out;
}

// One colour everywhere.
inline std::vector<std::uint8_t> solid_rgb(std::uint32_t width, std::uint32_t height, std::array<std::uint8_t, 3> c) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(std::size_t(width) * height * 3);
    for (std::size_t i = 0; i < std::size_t(width) * height; ++i) rgb.insert(rgb.end(), c.begin(), c.end());
    return rgb;
}

inline std::string png_of(const std::vector<std::uint8_t>& pixels, std::uint32_t width, std::uint32_t height,
                          PixelLayout layout = PixelLayout::Rgb8) {
    Result<std::vector<std::uint8_t>> png = encode_png(pixels.data(), width, height, layout);
    EXPECT_TRUE(png.ok()) << (png.ok() ? "" : png.error());
    return png.ok() ? std::string(png->begin(), png->end()) : std::string();
}

// "decoded", or the decoder's error.
inline std::string error_of(const Result<DecodedImage>& r) { return r.ok() ? "decoded" : r.error(); }

}  // namespace rk::map::test
