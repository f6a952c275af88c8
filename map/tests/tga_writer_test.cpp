// Tests of the TGA writer: the flag's exact size and header, pixels in the
// order blue, green, red from the top-left, a file the reader gives back
// unchanged, and pictures it cannot hold refused.
#include "map/src/tga_writer.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "map/src/tga_decoder.hpp"

namespace rk::map {
namespace {

std::vector<std::uint8_t> counting_rgb(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> rgb;
    for (std::uint32_t i = 0; i < width * height; ++i)
        rgb.insert(rgb.end(), {std::uint8_t(i), std::uint8_t(i >> 8), std::uint8_t(200 - i % 100)});
    return rgb;
}

TEST(TgaWriter, flag_file_is_49170_bytes_with_its_header_and_top_left_pixel_first) {
    const std::vector<std::uint8_t> rgb = counting_rgb(128, 128);
    Result<std::vector<std::uint8_t>> tga = encode_tga_rgb(rgb, 128, 128);
    ASSERT_TRUE(tga.ok()) << tga.error();
    ASSERT_EQ(tga->size(), 49170u);
    const std::vector<std::uint8_t> header(tga->begin(), tga->begin() + 18);
    EXPECT_EQ(header, (std::vector<std::uint8_t>{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 128, 0, 128, 0, 24, 0x20}));
    // Top-left pixel (0, 0, 200), then its right neighbour (1, 0, 199).
    EXPECT_EQ(std::vector<std::uint8_t>(tga->begin() + 18, tga->begin() + 24),
              (std::vector<std::uint8_t>{200, 0, 0, 199, 0, 1}));
    // The last pixel of the bottom row ends the file: no footer.
    const std::size_t last = 128 * 128 - 1;
    EXPECT_EQ(std::vector<std::uint8_t>(tga->end() - 3, tga->end()),
              (std::vector<std::uint8_t>{rgb[last * 3 + 2], rgb[last * 3 + 1], rgb[last * 3]}));
}

TEST(TgaWriter, reads_back_unchanged) {
    for (auto [width, height] : {std::pair{128u, 128u}, {3u, 7u}, {300u, 1u}}) {
        const std::vector<std::uint8_t> rgb = counting_rgb(width, height);
        Result<std::vector<std::uint8_t>> tga = encode_tga_rgb(rgb, width, height);
        ASSERT_TRUE(tga.ok()) << tga.error();
        EXPECT_EQ(tga->size(), 18 + rgb.size());
        Result<DecodedImage> back = decode_tga(std::string(tga->begin(), tga->end()), PixelLayout::Rgb8);
        ASSERT_TRUE(back.ok()) << back.error();
        EXPECT_EQ(back->width, width);
        EXPECT_EQ(back->height, height);
        EXPECT_EQ(back->pixels, rgb);
    }
}

TEST(TgaWriter, refuses_what_a_tga_cannot_hold) {
    const struct {
        std::uint32_t width, height;
        std::size_t bytes;
        const char* error;
    } cases[] = {
        {0, 1, 0, "the picture has no pixels"},
        {1, 0, 0, "the picture has no pixels"},
        {65536, 1, 65536 * 3, "a TGA side is at most 65535 pixels"},
        {2, 1, 3, "expected 6 bytes of RGB pixels, got 3"},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> rgb(c.bytes, 0);
        Result<std::vector<std::uint8_t>> tga = encode_tga_rgb(rgb, c.width, c.height);
        ASSERT_FALSE(tga.ok());
        EXPECT_EQ(tga.error(), c.error);
    }
}

}  // namespace
}  // namespace rk::map
