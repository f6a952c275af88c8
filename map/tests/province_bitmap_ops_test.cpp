// Tests of the province bitmap rewriter: the shared paint and dissolve cases
// of testdata/map/bmp_cases.json (the map view's preview reads the same
// table), the picture formats it accepts and its errors.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/src/arg_decode.hpp"
#include "core/src/json.hpp"
#include "gamefiles/tests/temp_tree.hpp"
#include "map/src/bmp_writer.hpp"
#include "map/src/image_codec.hpp"
#include "map/src/province_bitmap_ops.hpp"
#include "test_bitmaps.hpp"

namespace rk::map {
namespace {

using edits::BmpOp;
using test::bmp_rgb;

// Feeds pictures and operation lists to apply_bmp_ops and checks the bytes or the error that come
// back. Shared cases go from letter rows to RGB through Palette, then into a BMP, through the
// rewriter, and back through decode_image to letter rows, so a mismatch prints as a readable
// picture. The other tests compare whole output files with encode_bmp24 or with a second run,
// which also fixes the header and the padding. Operations from JSON pass through the decoder for
// command arguments, so the table uses the wire form of the edits.
Json bmp_cases() {
    std::ifstream in(gamefiles::test::testdata_root() / "map" / "bmp_cases.json", std::ios::binary);
    EXPECT_TRUE(in) << "testdata/map/bmp_cases.json is missing";
    return Json::parse(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

// Rows of palette letters, the table's picture form, to RGB and back ('?'
// for a colour the palette lacks).
struct Palette {
    // Keyed by letter; should two letters share a colour, rows_of gives the later one in letter
    // order, since its search does not stop at the first match.
    std::map<char, std::array<std::uint8_t, 3>> colors;

    // A letter that the palette lacks makes at() throw, so a typing error in the table cannot turn
    // into some other colour.
    std::vector<std::uint8_t> rgb_of(const std::vector<std::string>& rows) const {
        std::vector<std::uint8_t> rgb;
        for (const std::string& row : rows)
            for (char letter : row) rgb.insert(rgb.end(), colors.at(letter).begin(), colors.at(letter).end());
        return rgb;
    }
    std::vector<std::string> rows_of(const DecodedImage& image) const {
        std::vector<std::string> rows(image.height);
        // The width is widened before the multiplication, so the pixel count is not worked out in
        // 32 bits. With a width of 0 the loop does not run, and the division by the width below is
        // not reached.
        for (std::size_t p = 0; p < std::size_t{image.width} * image.height; ++p) {
            const std::uint8_t* px = &image.pixels[p * 3];
            char letter = '?';
            for (const auto& [l, c] : colors)
                if (c[0] == px[0] && c[1] == px[1] && c[2] == px[2]) letter = l;
            // Pixels come row by row, so the quotient is the row: in a picture 4 wide, pixel 5
            // goes to row 1 as its second letter.
            rows[p / image.width] += letter;
        }
        return rows;
    }
};

// A list that does not decode is recorded as a test failure and replaced by an empty one, because
// a function that returns a value cannot use ASSERT_TRUE.
std::vector<BmpOp> ops_of(const Json& ops) {
    auto decoded = core::decode_arg<std::vector<BmpOp>>(ops);
    EXPECT_TRUE(decoded) << (decoded ? "" : decoded.error());
    return decoded ? *decoded : std::vector<BmpOp>{};
}

TEST(ProvinceBitmapOps, shared_cases_paint_and_dissolve_as_the_table_says) {
    const Json table = bmp_cases();
    Palette palette;
    for (const auto& [letter, rgb] : table["palette"].items())
        palette.colors[letter.at(0)] = {rgb[0].get<std::uint8_t>(), rgb[1].get<std::uint8_t>(),
                                        rgb[2].get<std::uint8_t>()};
    // An empty table would let the loop below pass without checking anything.
    ASSERT_FALSE(table["cases"].empty());
    for (const Json& c : table["cases"]) {
        const std::string name = c["name"];
        const auto image = c["image"].get<std::vector<std::string>>();
        // The first row sets the width, one byte per pixel, so every row of a case must have the
        // same length and use single-byte letters.
        const auto width = static_cast<std::uint32_t>(image.at(0).size());
        const auto height = static_cast<std::uint32_t>(image.size());
        Result<std::string> out = apply_bmp_ops(bmp_rgb(width, height, palette.rgb_of(image)), ops_of(c["ops"]));
        // A case has either "error" or "expected"; an error case stops here, as there is no
        // picture to decode.
        if (c.contains("error")) {
            ASSERT_FALSE(out) << name;
            EXPECT_EQ(out.error(), c["error"].get<std::string>()) << name;
            continue;
        }
        ASSERT_TRUE(out) << name << ": " << out.error();
        Result<DecodedImage> written = decode_image(*out, PixelLayout::Rgb8);
        ASSERT_TRUE(written) << name << ": " << written.error();
        EXPECT_EQ(palette.rows_of(*written), c["expected"].get<std::vector<std::string>>()) << name;
    }
}

// 3 × 2 pixels, all different, top row first.
const std::vector<std::uint8_t> kSixPixels = {10, 20, 30, 40, 50, 60, 70, 80, 90,
                                              15, 25, 35, 45, 55, 65, 75, 85, 95};

TEST(ProvinceBitmapOps, every_bmp_depth_comes_back_as_a_24_bit_bmp_of_its_pixels) {
    // The same six colours in the same order as kSixPixels, so the indices 0 to 5 of the palette
    // case describe the same picture.
    const test::Palette palette = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {15, 25, 35}, {45, 55, 65}, {75, 85, 95}};
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"24-bit bottom-up", bmp_rgb(3, 2, kSixPixels)},
        {"24-bit top-down", bmp_rgb(3, 2, kSixPixels, 24, true)},
        {"32-bit", bmp_rgb(3, 2, kSixPixels, 32)},
        {"8-bit palette", test::bmp_indexed(3, 2, {0, 1, 2, 3, 4, 5}, palette)},
    };
    const std::string expected = encode_bmp24(kSixPixels.data(), 3, 2);
    for (const Case& c : cases) {
        // With no operations the pixels stay as they are, so any difference comes from reading the
        // input format or writing the output.
        Result<std::string> out = apply_bmp_ops(c.bytes, {});
        ASSERT_TRUE(out) << c.name << ": " << out.error();
        EXPECT_EQ(*out, expected) << c.name;
    }
}

// The map's bitmap is a BMP: another picture format is refused, not decoded.
TEST(ProvinceBitmapOps, undecodable_bytes_name_provinces_bmp) {
    // A 24-bit BMP has 54 bytes of headers, and two rows of 3 pixels take 2 × 12 bytes after
    // padding; 60 bytes leave only 6 of those 24.
    const std::string truncated = bmp_rgb(3, 2, kSixPixels).substr(0, 60);
    const std::string png = test::png_of(kSixPixels, 3, 2);
    for (const std::string& bytes : {std::string(), std::string("not a picture"), truncated, png}) {
        Result<std::string> out = apply_bmp_ops(bytes, {});
        ASSERT_FALSE(out);
        // rfind with position 0 finds the text only at the very start, so this checks the prefix
        // and leaves the cause open, which differs between the four inputs.
        EXPECT_EQ(out.error().rfind("Failed to decode provinces.bmp: ", 0), 0u) << out.error();
    }
}

TEST(ProvinceBitmapOps, one_call_with_all_operations_equals_one_call_per_edit) {
    // What the save relies on when it joins consecutive edits of one file.
    const std::vector<std::uint8_t> rgb = test::solid_rgb(7, 3, {1, 2, 3});
    // The 32-bit start is read once by the joined call, while the chained second call reads the
    // 24-bit output of the first. Equal bytes show that the step through a file loses nothing.
    const std::string start = bmp_rgb(7, 3, rgb, 32);
    // Pixels count along the rows: in a picture 7 wide, 8 is the second pixel of row 1 and 15 the
    // second of row 2. The second list depends on this one, as its dissolve names the painted
    // colour (9, 9, 9) as a target. Pixel 20 there is the last of the 21.
    const std::vector<BmpOp> first = {{edits::Paint{{0, 1, 8, 15}, {9, 9, 9}}}};
    const std::vector<BmpOp> second = {{edits::Dissolve{{1, 2, 3}, {{5, 5, 5}, {9, 9, 9}}}},
                                       {edits::Paint{{20}, {5, 5, 5}}}};
    Result<std::string> step = apply_bmp_ops(start, first);
    ASSERT_TRUE(step) << step.error();
    Result<std::string> chained = apply_bmp_ops(*step, second);
    ASSERT_TRUE(chained) << chained.error();
    std::vector<BmpOp> all = first;
    all.insert(all.end(), second.begin(), second.end());
    Result<std::string> joined = apply_bmp_ops(start, all);
    ASSERT_TRUE(joined) << joined.error();
    EXPECT_EQ(*joined, *chained);
}

}  // namespace
}  // namespace rk::map
