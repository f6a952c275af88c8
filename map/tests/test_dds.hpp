// DDS files for the icon tests: uncompressed strips written by the program's
// own writer, and a one-colour DXT5 texture of the kind a mod may ship.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "map/src/icon_strips.hpp"
#include "map/src/image_codec.hpp"
#include "test_bitmaps.hpp"

namespace rk::map::test {

using Rgba = std::array<std::uint8_t, 4>;

// width × height RGBA pixels, each the colour of its position.
inline std::vector<std::uint8_t> rgba_pixels(std::uint32_t width, std::uint32_t height,
                                             const std::function<Rgba(std::uint32_t, std::uint32_t)>& color) {
    std::vector<std::uint8_t> pixels;
    pixels.reserve(std::size_t(width) * height * 4);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            const Rgba c = color(x, y);
            pixels.insert(pixels.end(), c.begin(), c.end());
        }
    return pixels;
}

// Frame n of a strip of height-high frames is (n, 100, 200, 255), so a
// pixel tells which frame it came from.
inline std::vector<std::uint8_t> numbered_frames(std::uint32_t width, std::uint32_t height) {
    return rgba_pixels(width, height, [height](std::uint32_t x, std::uint32_t) {
        return Rgba{static_cast<std::uint8_t>(x / height), 100, 200, 255};
    });
}

inline std::string dds_of(const std::vector<std::uint8_t>& rgba, std::uint32_t width, std::uint32_t height) {
    Result<std::vector<std::uint8_t>> dds = encode_dds_bgra(rgba.data(), rgba.size(), width, height);
    EXPECT_TRUE(dds.ok()) << (dds.ok() ? "" : dds.error());
    return dds.ok() ? std::string(dds->begin(), dds->end()) : std::string();
}

inline std::string numbered_strip(std::uint32_t width, std::uint32_t height) {
    return dds_of(numbered_frames(width, height), width, height);
}

// A DXT5 texture of one opaque colour given as RGB 5:6:5.
inline std::string dxt5_of(std::uint32_t width, std::uint32_t height, std::uint16_t rgb565) {
    std::string out(128, '\0');
    out.replace(0, 4, "DDS ");
    put_le(out, 4, 124, 4);
    put_le(out, 8, 0x81007, 4);
    put_le(out, 12, height, 4);
    put_le(out, 16, width, 4);
    const std::size_t blocks = std::size_t((width + 3) / 4) * ((height + 3) / 4);
    put_le(out, 20, blocks * 16, 4);
    put_le(out, 76, 32, 4);
    put_le(out, 80, 0x4, 4);
    out.replace(84, 4, "DXT5");
    put_le(out, 108, 0x1000, 4);
    // Both alpha endpoints 255 and every index 0; colour endpoints equal.
    std::string block(16, '\0');
    block[0] = block[1] = static_cast<char>(0xFF);
    put_le(block, 8, rgb565, 2);
    put_le(block, 10, rgb565, 2);
    for (std::size_t i = 0; i < blocks; ++i) out += block;
    return out;
}

inline DecodedImage decoded_png(const std::vector<std::uint8_t>& png) {
    Result<DecodedImage> image = decode_image(std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
                                              PixelLayout::Rgba8);
    EXPECT_TRUE(image.ok()) << (image.ok() ? "" : image.error());
    return image.ok() ? std::move(image).value() : DecodedImage{};
}

inline Rgba rgba_at(const DecodedImage& image, std::uint32_t x, std::uint32_t y) {
    const std::uint8_t* p = &image.pixels[(std::size_t(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace rk::map::test
