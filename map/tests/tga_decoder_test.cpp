// Tests of the TGA reader: every stored order and pixel kind decoded to the
// same top-first pixels, alpha kept or dropped as asked, and damaged or
// unsupported files refused with their reason.
#include "map/src/tga_decoder.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_bitmaps.hpp"

namespace rk::map {
namespace {

using test::kTgaBottomLeft;
using test::kTgaRight;
using test::kTgaTopLeft;
using test::tga_header;
using test::tga_of;

// The sides are odd and unequal, so swapped dimensions or padded rows would change the result; a
// 24-bit row is 15 bytes long.
constexpr std::uint32_t kW = 5;
constexpr std::uint32_t kH = 3;

// Every pixel its own colour and alpha, so a flipped row or column shows;
// the last row repeats one pixel, so run packets appear too.
std::vector<std::uint8_t> distinct_rgba() {
    std::vector<std::uint8_t> rgba;
    for (std::uint32_t i = 0; i < kW * kH; ++i) {
        // k stops at 10, the first pixel of the last row: i = 9 gives 9, while i = 10 to 14 all
        // give 10, a run of five. The rows before it stay distinct and so show a mirrored column.
        const std::uint32_t k = i < kW * (kH - 1) ? i : kW * (kH - 1);
        // With k at most 10 no channel wraps; the repeated pixel is (100, 185, 31, 30). A larger
        // kW or kH needs this checked again, since the casts keep just 8 bits.
        rgba.insert(rgba.end(), {std::uint8_t(10 * k), std::uint8_t(255 - 7 * k), std::uint8_t(3 * k + 1),
                                 std::uint8_t(20 + k)});
    }
    return rgba;
}

// Copies three bytes of every four. The size must be a multiple of 4, or the last step would read
// past the end.
std::vector<std::uint8_t> drop_alpha(const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> rgb;
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    return rgb;
}

// Gives each RGB triple the alpha 255, which the decoder must report for a file that stores none.
// The size must be a multiple of 3.
std::vector<std::uint8_t> opaque(const std::vector<std::uint8_t>& rgb) {
    std::vector<std::uint8_t> rgba;
    for (std::size_t i = 0; i < rgb.size(); i += 3) rgba.insert(rgba.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
    return rgba;
}

// Each case hands the same picture to tga_of and changes just the way it is stored, so one pair of
// expected vectors serves all ten cases.
TEST(TgaDecoder, every_origin_and_encoding_gives_top_first_pixels) {
    const std::vector<std::uint8_t> rgba = distinct_rgba();
    const std::vector<std::uint8_t> rgb = drop_alpha(rgba);
    const struct {
        const char* name;
        int bits;
        // The low four bits of a TGA descriptor count the alpha bits, hence the 8 in three of the
        // 32-bit cases. The plain bottom-left one leaves it out and still expects its stored alpha
        // back.
        std::uint8_t descriptor;
        bool rle;
    } cases[] = {
        {"24-bit bottom-left", 24, kTgaBottomLeft, false},
        {"24-bit top-left", 24, kTgaTopLeft, false},
        {"24-bit bottom-right", 24, kTgaBottomLeft | kTgaRight, false},
        {"24-bit top-right", 24, kTgaTopLeft | kTgaRight, false},
        {"32-bit bottom-left", 32, kTgaBottomLeft, false},
        {"32-bit top-left", 32, kTgaTopLeft | 8, false},
        {"24-bit RLE bottom-left", 24, kTgaBottomLeft, true},
        {"24-bit RLE top-right", 24, kTgaTopLeft | kTgaRight, true},
        {"32-bit RLE top-left", 32, kTgaTopLeft | 8, true},
        {"32-bit RLE bottom-right", 32, kTgaBottomLeft | kTgaRight | 8, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string tga = tga_of(kW, kH, c.bits == 32 ? rgba : rgb, c.bits, c.descriptor, c.rle);
        Result<DecodedImage> as_rgb = decode_tga(tga, PixelLayout::Rgb8);
        // A failed decode has no image for the checks below to read, so ASSERT leaves the test
        // here; the cases after it then do not run.
        ASSERT_TRUE(as_rgb.ok()) << as_rgb.error();
        EXPECT_EQ(as_rgb->width, kW);
        EXPECT_EQ(as_rgb->height, kH);
        EXPECT_EQ(as_rgb->layout, PixelLayout::Rgb8);
        EXPECT_EQ(as_rgb->pixels, rgb);
        Result<DecodedImage> as_rgba = decode_tga(tga, PixelLayout::Rgba8);
        ASSERT_TRUE(as_rgba.ok()) << as_rgba.error();
        EXPECT_EQ(as_rgba->pixels, c.bits == 32 ? rgba : opaque(rgb));
    }
}

// 1 × 2 pictures of the other pixel kinds: (top pixel, bottom pixel) as RGBA.
TEST(TgaDecoder, grey_sixteen_bit_and_colour_mapped_pixels) {
    // The data strings are built with an explicit length because they may hold zero bytes: the
    // colour-mapped one ends in index 0, which a plain literal would lose.
    const auto with_data = [](std::string header, std::string data) { return header + data; };
    // The bytes 0F 7C, low byte first, are 0x7C0F: red 31, green 0, blue 15, and 15 * 255 / 31
    // gives 123. Packet byte 0x81 has the run bit and a count of 1 + 1, so 0x33 fills both pixels.
    // Map entry 0 is (3, 2, 1) as RGB; index 1 is stored first but belongs to the bottom row, so
    // entry 0 comes out on top.
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::uint8_t> rgba;
    } cases[] = {
        // 5-5-5: red 31, green 0, blue 15; then white; the top bit set on neither.
        {"16-bit true colour", with_data(tga_header(1, 2, 2, 16, kTgaTopLeft), std::string("\x0F\x7C\xFF\x7F", 4)),
         {255, 0, 123, 255, 255, 255, 255, 255}},
        {"8-bit grey", with_data(tga_header(1, 2, 3, 8, kTgaTopLeft), std::string("\x40\xC0", 2)),
         {64, 64, 64, 255, 192, 192, 192, 255}},
        {"16-bit grey with alpha", with_data(tga_header(1, 2, 3, 16, kTgaTopLeft), std::string("\x40\x10\xC0\x80", 4)),
         {64, 64, 64, 16, 192, 192, 192, 128}},
        {"RLE 8-bit grey", with_data(tga_header(1, 2, 11, 8, kTgaTopLeft), std::string("\x81\x33", 2)),
         {51, 51, 51, 255, 51, 51, 51, 255}},
        // Two 24-bit entries (B, G, R); indices 1 then 0, stored bottom row first.
        {"colour-mapped", with_data(tga_header(1, 2, 1, 8, kTgaBottomLeft, 2, 24), std::string("\x01\x02\x03\x0A\x0B\x0C\x01\x00", 8)),
         {3, 2, 1, 255, 12, 11, 10, 255}},
        // An image ID of 3 bytes comes before the pixels and is skipped.
        {"image ID", [] {
             std::string h = tga_header(1, 2, 3, 8, kTgaTopLeft);
             // Byte 0 of the header is the length of the image ID. Were the ID not skipped, the
             // pixels would read 97 and 98, the codes of a and b.
             h[0] = 3;
             return h + "abc" + std::string("\x01\x02", 2);
         }(),
         {1, 1, 1, 255, 2, 2, 2, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Result<DecodedImage> image = decode_tga(c.bytes, PixelLayout::Rgba8);
        ASSERT_TRUE(image.ok()) << image.error();
        EXPECT_EQ(image->pixels, c.rgba);
    }
}

TEST(TgaDecoder, damaged_and_unsupported_files_fail_with_the_reason) {
    const std::vector<std::uint8_t> rgb = drop_alpha(distinct_rgba());
    const std::string plain = tga_of(kW, kH, rgb, 24, kTgaTopLeft);
    const std::string rle = tga_of(kW, kH, rgb, 24, kTgaTopLeft, true);
    // Several cases are a bare header, so their type, depth or size must be refused before the
    // reader asks for pixel data, or the reason would be truncation. A header has 18 bytes, so 17
    // is just too short. A map of 4 entries of 24 bits needs 12 bytes and gets 3; a map of one
    // entry has index 0 alone. At 4 bytes a pixel, 65535 x 65535 comes to almost 16 GiB.
    const struct {
        const char* name;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"header cut short", plain.substr(0, 17), "the TGA header is truncated"},
        {"plain pixels cut short", plain.substr(0, plain.size() - 1), "TGA pixel data is truncated"},
        {"run packets cut short", rle.substr(0, rle.size() - 2), "TGA pixel data is truncated"},
        {"no image data", tga_header(kW, kH, 0, 24, kTgaTopLeft), "unsupported TGA image type 0"},
        {"compressed colour-mapped (type 32)", tga_header(kW, kH, 32, 8, kTgaTopLeft), "unsupported TGA image type 32"},
        {"12-bit true colour", tga_header(kW, kH, 2, 12, kTgaTopLeft), "unsupported 12-bit true-colour TGA"},
        {"24-bit grey", tga_header(kW, kH, 3, 24, kTgaTopLeft), "unsupported 24-bit grey TGA"},
        {"colour map type 2", [] {
             std::string h = tga_header(kW, kH, 2, 24, kTgaTopLeft);
             // Byte 1 is the colour map type, where the format defines 0 for none and 1 for a map.
             h[1] = 2;
             return h;
         }(),
         "unknown TGA colour map type 2"},
        {"colour-mapped without a map", tga_header(kW, kH, 1, 8, kTgaTopLeft), "a colour-mapped TGA without a colour map"},
        {"colour map cut short", tga_header(1, 1, 1, 8, kTgaTopLeft, 4, 24) + "\x01\x02\x03", "the TGA colour map is truncated"},
        {"index outside the map", tga_header(1, 1, 1, 8, kTgaTopLeft, 1, 24) + std::string("\x01\x02\x03\x01", 4),
         "TGA colour index 1 lies outside the colour map"},
        {"no width", tga_header(0, kH, 2, 24, kTgaTopLeft), "the picture has no pixels"},
        {"no height", tga_header(kW, 0, 2, 24, kTgaTopLeft), "the picture has no pixels"},
        {"above 512 MiB decoded", tga_header(65535, 65535, 2, 32, kTgaTopLeft),
         "a picture of 65535x65535 would need more than 512 MiB decoded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Result<DecodedImage> image = decode_tga(c.bytes, PixelLayout::Rgba8);
        ASSERT_FALSE(image.ok());
        // The full text is compared, so rewording a message in the reader means changing it here
        // too.
        EXPECT_EQ(image.error(), c.error);
    }
}

TEST(TgaDecoder, run_past_the_last_pixel_is_cut_off) {
    // One run packet of 4 pixels for a 1 × 2 picture: the rest is ignored,
    // as writers that pad their last packet leave it.
    const std::string tga = tga_header(1, 2, 11, 8, kTgaTopLeft) + std::string("\x83\x07", 2);
    Result<DecodedImage> image = decode_tga(tga, PixelLayout::Rgb8);
    ASSERT_TRUE(image.ok()) << image.error();
    // 0x83 is a run of 3 + 1 pixels, of which the picture takes two; each grey 7 fills three
    // channels, which makes six bytes.
    EXPECT_EQ(image->pixels, (std::vector<std::uint8_t>{7, 7, 7, 7, 7, 7}));
}

}  // namespace
}  // namespace rk::map
