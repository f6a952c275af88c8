// Tests of the BMP rows: pictures taller than one piece of rows decode as a
// single pass in file order would, its first failure included, and rows
// taken from a reader (not the file's bytes in memory) give the same picture.
#include "map/src/bmp_decoder.hpp"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_bitmaps.hpp"

namespace rk::map {
namespace {

using test::bmp_indexed;
using test::bmp_rgb;

// Taller than several pieces of rows, and 7 wide, so 24-bit rows carry
// padding.
constexpr std::uint32_t kW = 7;
constexpr std::uint32_t kH = 200;

std::vector<std::uint8_t> distinct_rgb() { return test::distinct_rgb(kW * kH); }

const test::Palette kPalette = {{1, 2, 3}, {40, 50, 60}, {200, 100, 0}};

std::vector<std::uint8_t> indices() {
    std::vector<std::uint8_t> out;
    for (std::uint32_t i = 0; i < kW * kH; ++i) out.push_back(std::uint8_t(i * 5 % 3));
    return out;
}

std::vector<std::uint8_t> expand(const std::vector<std::uint8_t>& indices) {
    std::vector<std::uint8_t> rgb;
    for (std::uint8_t i : indices) rgb.insert(rgb.end(), kPalette[i].begin(), kPalette[i].end());
    return rgb;
}

// Rows read from a copy of the file, as a reader of the file itself does.
BmpRowReader rows_of(const std::string& file) {
    return [&file](std::uint64_t offset, std::span<std::uint8_t> into) -> Result<void> {
        if (offset + into.size() > file.size()) return fail("no bytes at " + std::to_string(offset));
        std::memcpy(into.data(), file.data() + offset, into.size());
        return {};
    };
}

Result<std::vector<std::uint8_t>> decode_from_reader(const std::string& file, const BmpRowReader& rows) {
    const std::string head = file.substr(0, kBmpHeadBytes);
    Result<BmpHeader> header = read_bmp_header(head, file.size());
    if (!header) return header.failure();
    std::vector<std::uint8_t> pixels(std::size_t{header->width} * header->height * 3);
    Result<void> decoded = decode_bmp_rows(*header, head, rows, PixelLayout::Rgb8, pixels);
    if (!decoded) return decoded.failure();
    return pixels;
}

TEST(BmpRows, tall_pictures_decode_top_first_in_memory_and_from_a_reader) {
    const std::vector<std::uint8_t> rgb = distinct_rgb();
    const struct {
        const char* name;
        std::string file;
        std::vector<std::uint8_t> expected;
    } cases[] = {
        {"24-bit bottom-up", bmp_rgb(kW, kH, rgb), rgb},
        {"24-bit top-down", bmp_rgb(kW, kH, rgb, 24, true), rgb},
        {"32-bit", bmp_rgb(kW, kH, rgb, 32), rgb},
        {"8-bit palette", bmp_indexed(kW, kH, indices(), kPalette), expand(indices())},
        {"4-bit palette top-down", bmp_indexed(kW, kH, indices(), kPalette, 4, true), expand(indices())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Result<DecodedImage> in_memory = decode_bmp(c.file, PixelLayout::Rgb8);
        ASSERT_TRUE(in_memory.ok()) << in_memory.error();
        EXPECT_EQ(in_memory->pixels, c.expected);
        Result<std::vector<std::uint8_t>> read = decode_from_reader(c.file, rows_of(c.file));
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_EQ(*read, c.expected);
    }
}

TEST(BmpRows, the_first_bad_row_in_file_order_is_reported) {
    // Stored rows 20 and 150 (bottom-up: picture rows 179 and 49) hold
    // indices beyond the palette; stored row 20 comes first in the file.
    std::vector<std::uint8_t> bad = indices();
    bad[std::size_t(kH - 1 - 20) * kW + 3] = 9;
    bad[std::size_t(kH - 1 - 150) * kW + 1] = 12;
    const std::string file = bmp_indexed(kW, kH, bad, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3},
                                                        {4, 4, 4}, {5, 5, 5}, {6, 6, 6}});
    Result<DecodedImage> image = decode_bmp(file, PixelLayout::Rgb8);
    ASSERT_FALSE(image.ok());
    EXPECT_EQ(image.error(), "BMP colour index 9 lies outside its palette of 9 colours");
}

TEST(BmpRows, a_row_the_reader_cannot_give_fails_with_its_reason) {
    const std::string file = bmp_rgb(kW, kH, distinct_rgb());
    const Result<BmpHeader> header = read_bmp_header(file);
    ASSERT_TRUE(header.ok()) << header.error();
    // The rows from stored row 100 on cannot be read; the failure named is
    // that of row 100, the first of them in the file.
    const std::uint64_t cut = header->pixels_at + 100 * header->stride;
    const BmpRowReader whole = rows_of(file);
    Result<std::vector<std::uint8_t>> image =
        decode_from_reader(file, [&](std::uint64_t offset, std::span<std::uint8_t> into) -> Result<void> {
            if (offset >= cut) return fail("no bytes at " + std::to_string(offset));
            return whole(offset, into);
        });
    ASSERT_FALSE(image.ok());
    EXPECT_EQ(image.error(), "no bytes at " + std::to_string(cut));
}

TEST(BmpRows, a_header_is_checked_against_the_file_size_not_the_bytes_given) {
    const std::string file = bmp_rgb(kW, kH, distinct_rgb());
    const std::string head = file.substr(0, kBmpHeadBytes);
    EXPECT_TRUE(read_bmp_header(head, file.size()).ok());
    const Result<BmpHeader> cut = read_bmp_header(head, file.size() - 1);
    ASSERT_FALSE(cut.ok());
    EXPECT_EQ(cut.error().rfind("BMP pixel data is truncated: ", 0), 0u) << cut.error();
    // Fewer bytes than the headers may need are refused, not read past.
    const Result<BmpHeader> short_head = read_bmp_header(file.substr(0, 60), file.size());
    ASSERT_FALSE(short_head.ok());
    EXPECT_EQ(short_head.error(), "the BMP headers could not be read");
}

}  // namespace
}  // namespace rk::map
