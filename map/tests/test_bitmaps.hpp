// Writers of the small pictures the map tests feed in: BMP files of every
// depth and row order the game's bitmaps come in, and PNG through the codec.
#pragma once

#include <array>
#include <cstdint>
#include <string>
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

}  // namespace rk::map::test
