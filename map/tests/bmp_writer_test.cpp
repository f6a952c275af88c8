// Tests of the 24-bit BMP writer: its exact bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/src/bmp_writer.hpp"

namespace rk::map {
namespace {

std::string bytes_of(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

TEST(BmpWriter, rows_are_written_bottom_first_with_padding) {
    // 5 × 2: pixel (x, y) is (100y + 10x + 1, +2, +3).
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x)
            for (int c = 1; c <= 3; ++c) rgb.push_back(static_cast<std::uint8_t>(100 * y + 10 * x + c));
    const std::string expected = bytes_of({
        'B', 'M', 86, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                       // file header
        40, 0, 0, 0, 5, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,         // size, W, H, planes, bits, BI_RGB
        32, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // S, 2835 ppm twice, colours
        103, 102, 101, 113, 112, 111, 123, 122, 121, 133, 132, 131, 143, 142, 141, 0,  // row 1
        3, 2, 1, 13, 12, 11, 23, 22, 21, 33, 32, 31, 43, 42, 41, 0,                   // row 0
    });
    const std::string written = encode_bmp24(rgb.data(), 5, 2);
    ASSERT_EQ(written.size(), 86u);
    EXPECT_EQ(written, expected);
}

TEST(BmpWriter, a_width_of_four_pixels_needs_no_padding) {
    const std::vector<std::uint8_t> rgb(4 * 3, 0x7F);
    const std::string written = encode_bmp24(rgb.data(), 4, 1);
    ASSERT_EQ(written.size(), 54u + 12u);
    EXPECT_EQ(written.substr(54), std::string(12, '\x7F'));
    EXPECT_EQ(written.substr(34, 4), bytes_of({12, 0, 0, 0}));
}

}  // namespace
}  // namespace rk::map
