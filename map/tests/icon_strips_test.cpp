// Tests of the icon strip codec: the strict reader's edge cases, the writer's
// header read back by both DDS readers, and the layered read falling back to
// the installation's strip.
#include "map/src/icon_strips.hpp"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/tests/temp_tree.hpp"
#include "map/src/dds_decoder.hpp"
#include "test_bitmaps.hpp"

namespace rk::map {
namespace {

using gamefiles::test::GameTree;
using test::dds_four_cc;
using test::dds_header;
using test::dds_masks;
using test::dds_words;
using test::DdsFormat;

using test::error_of;

// Builds the value from single bytes, lowest first, so the result does not depend on the byte
// order of the machine running the test. Bytes 44 44 53 20 (hex) give 0x20534444. The indexing is
// unchecked: the buffer must hold at least at + 4 bytes.
std::uint32_t word_at(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16 |
           std::uint32_t{bytes[at + 3]} << 24;
}

TEST(IconStrips, strict_reader_edge_cases) {
    // Pixel words read as alpha, red, green, blue from the top byte down, while the expected bytes
    // are in R, G, B, A order: 0x80102030 becomes 10 20 30 80 (hex). With alpha mask 0 the top
    // byte is dropped, so 0x7F040506 becomes 4, 5, 6, 255 and the 0x7F must not leak into alpha.
    const struct {
        const char* name;
        std::string bytes;
        std::uint32_t width, height;
        std::vector<std::uint8_t> pixels;
    } cases[] = {
        {"width 0 in exactly 128 bytes", dds_header(0, 7, {}), 0, 7, {}},
        {"alpha mask 0 is opaque",
         dds_words(2, 1, {0x00010203, 0x7F040506}, dds_masks(0x00FF0000, 0x0000FF00, 0x000000FF, 0)),
         2,
         1,
         {1, 2, 3, 255, 4, 5, 6, 255}},
        {"bytes after the pixels are ignored",
         dds_words(1, 1, {0x80102030}) + "trailing",
         1,
         1,
         {0x10, 0x20, 0x30, 0x80}},
    };
    for (const auto& c : cases) {
        Result<DecodedImage> image = read_dds_bgra(c.bytes);
        // ASSERT rather than EXPECT, because the checks below look into the image, which exists
        // only on success.
        ASSERT_TRUE(image.ok()) << c.name << ": " << image.error();
        EXPECT_EQ(image->width, c.width) << c.name;
        EXPECT_EQ(image->height, c.height) << c.name;
        EXPECT_EQ(image->layout, PixelLayout::Rgba8) << c.name;
        EXPECT_EQ(image->pixels, c.pixels) << c.name;
    }
}

TEST(IconStrips, written_header_is_the_uncompressed_strip_layout) {
    const std::vector<std::uint8_t> rgba{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // Three pixels in one row, so width and height differ and a header that swaps them is caught
    // at words 3 and 4.
    Result<std::vector<std::uint8_t>> dds = encode_dds_bgra(rgba.data(), rgba.size(), 3, 1);
    ASSERT_TRUE(dds.ok()) << dds.error();
    ASSERT_EQ(dds->size(), 128u + 3 * 1 * 4);
    // Word i stands for the four header bytes at offset 4 * i. Words not set below stay 0, so the
    // comparison also proves that the writer leaves nothing else in the header.
    std::vector<std::uint32_t> expected(32, 0);
    expected[0] = 0x20534444;  // "DDS "
    expected[1] = 124;
    expected[2] = 0x100F;
    expected[3] = 1;
    expected[4] = 3;
    // Bytes in one row: 3 pixels of 4 bytes.
    expected[5] = 12;
    expected[19] = 32;
    expected[20] = 0x41;
    expected[22] = 32;
    expected[23] = 0x00FF0000;
    expected[24] = 0x0000FF00;
    expected[25] = 0x000000FF;
    expected[26] = 0xFF000000;
    expected[27] = 0x1000;
    for (std::size_t i = 0; i < 32; ++i) EXPECT_EQ(word_at(*dds, 4 * i), expected[i]) << "offset " << 4 * i;
    // Red and blue change places and alpha stays: R, G, B, A of 1, 2, 3, 4 is stored as 3, 2, 1,
    // 4. This agrees with the masks above when a word is read lowest byte first.
    EXPECT_EQ(std::vector<std::uint8_t>(dds->begin() + 128, dds->end()),
              (std::vector<std::uint8_t>{3, 2, 1, 4, 7, 6, 5, 8, 11, 10, 9, 12}));
}

TEST(IconStrips, written_strips_read_back_unchanged_by_both_decoders) {
    // The extra bytes make the source buffer longer than the picture: 1x1 with 4 extra passes 8
    // bytes, of which the writer may use only the first 4. The 0x0 case must give a bare 128-byte
    // header that both readers accept.
    const struct {
        std::uint32_t width, height;
        std::size_t extra;
    } cases[] = {{5, 3, 0}, {1, 1, 4}, {0, 0, 0}, {64, 2, 0}};
    for (const auto& c : cases) {
        std::vector<std::uint8_t> rgba(std::size_t{c.width} * c.height * 4 + c.extra);
        // Multiplying by the odd number 29 makes the values repeat only after 256 bytes, so
        // swapped channels or a shift by one pixel change the comparison.
        for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 29 + 7);
        Result<std::vector<std::uint8_t>> dds = encode_dds_bgra(rgba.data(), rgba.size(), c.width, c.height);
        ASSERT_TRUE(dds.ok()) << dds.error();
        EXPECT_EQ(dds->size(), 128 + std::size_t{c.width} * c.height * 4);
        const std::string bytes(dds->begin(), dds->end());
        // Cuts the surplus off after encoding, so that the buffer is exactly what the readers
        // should return.
        rgba.resize(rgba.size() - c.extra);
        for (const Result<DecodedImage>& image : {read_dds_bgra(bytes), decode_dds(bytes)}) {
            ASSERT_TRUE(image.ok()) << image.error();
            EXPECT_EQ(image->width, c.width);
            EXPECT_EQ(image->height, c.height);
            EXPECT_EQ(image->pixels, rgba) << c.width << "x" << c.height;
        }
    }
}

TEST(IconStrips, writer_refuses_a_short_pixel_buffer) {
    // 15 bytes where a 2x2 picture needs 16, the smallest possible shortfall.
    const std::vector<std::uint8_t> rgba(2 * 2 * 4 - 1);
    Result<std::vector<std::uint8_t>> dds = encode_dds_bgra(rgba.data(), rgba.size(), 2, 2);
    ASSERT_FALSE(dds.ok());
    EXPECT_EQ(dds.error(), "encode_dds_bgra: pixel buffer too small");
}

TEST(IconStrips, png_keeps_the_rgba_pixels) {
    // The second pixel is full green with alpha 0. Its colour has to survive, so nothing on the
    // way may multiply colour by alpha or clear transparent pixels.
    const std::vector<std::uint8_t> rgba{255, 0, 0, 128, 0, 255, 0, 0};
    Result<std::vector<std::uint8_t>> png = encode_png_rgba(rgba.data(), 2, 1);
    ASSERT_TRUE(png.ok()) << png.error();
    Result<DecodedImage> back =
        decode_image(std::string_view(reinterpret_cast<const char*>(png->data()), png->size()), PixelLayout::Rgba8);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back->pixels, rgba);
    // Width 0 is refused although the buffer holds pixels. The message is the one encode_png
    // gives, with "PNG encode failed: " in front.
    Result<std::vector<std::uint8_t>> empty = encode_png_rgba(rgba.data(), 0, 1);
    ASSERT_FALSE(empty.ok());
    EXPECT_EQ(empty.error(), "PNG encode failed: a PNG needs at least one pixel");
}

// Relative to a root: the test writes it below game/ and mod/, and the read errors quote it in
// this form.
constexpr const char* kStrip = "gfx/interface/strip.dds";

TEST(IconStrips, layered_strip_read_and_its_fall_back) {
    // The base strip is blue then green and the mod strip is red twice, so the decoded pixels
    // alone tell which copy was read.
    const std::vector<std::uint8_t> base_pixels{0, 0, 255, 255, 0, 255, 0, 255};
    const std::vector<std::uint8_t> mod_pixels{255, 0, 0, 255, 255, 0, 0, 255};
    const std::string base_strip = dds_words(2, 1, {0xFF0000FF, 0xFF00FF00});
    const std::string mod_strip = dds_words(2, 1, {0xFFFF0000, 0xFFFF0000});
    // One whole 16-byte DXT5 block, as much as 4x4 pixels need, so the refusal is about the
    // compression and not about missing data.
    const std::string compressed = dds_header(4, 4, dds_four_cc("DXT5")) + std::string(16, '\0');
    const std::string compressed_refusal = "compressed DDS unsupported (fourCC DXT5); need an uncompressed strip";
    const struct {
        const char* name;
        bool base_copy;
        std::string mod_copy;  // empty: the mod has none
        bool with_fallback;
        std::vector<std::uint8_t> pixels;
        std::string message;
    } cases[] = {
        {"a decodable mod strip wins", true, mod_strip, true, mod_pixels, ""},
        {"a compressed mod strip falls back", true, compressed, true, base_pixels, ""},
        {"without fall-back the refusal stands", true, compressed, false, {}, compressed_refusal},
        {"no base copy: the base path's read error",
         false,
         compressed,
         true,
         {},
         std::string("File not found: ") + kStrip},
        {"no copy at all", false, "", true, {}, std::string("File not found: ") + kStrip},
        {"base only", true, "", false, base_pixels, ""},
    };
    for (const auto& c : cases) {
        GameTree tree;
        if (c.base_copy) tree.write(std::string("game/") + kStrip, base_strip);
        if (!c.mod_copy.empty()) tree.write(std::string("mod/") + kStrip, c.mod_copy);
        const gamefiles::GameContext context = tree.open(true);
        // The fall-back is the same game without its mod root, so a read through it cannot land on
        // the mod's copy again.
        const std::optional<gamefiles::GameContext> fallback = strip_fallback(context);
        ASSERT_TRUE(fallback.has_value());
        EXPECT_FALSE(fallback->mod_root.has_value());
        // A null fall-back switches the second read off, and the refusal of the mod's strip is
        // then the result. With a fall-back, the second read decides: if the base copy is missing,
        // its "File not found" replaces the compression message.
        Result<DecodedImage> image = load_dds_strip(context, c.with_fallback ? &*fallback : nullptr, kStrip);
        // An empty message marks a case that must succeed.
        if (c.message.empty()) {
            ASSERT_TRUE(image.ok()) << c.name << ": " << image.error();
            EXPECT_EQ(image->pixels, c.pixels) << c.name;
        } else {
            EXPECT_EQ(error_of(image), c.message) << c.name;
        }
    }
}

TEST(IconStrips, no_fallback_without_a_mod) {
    GameTree tree;
    // Without a mod the context already reads the installation, so there is no second place to
    // try.
    EXPECT_FALSE(strip_fallback(tree.open(false)).has_value());
}

}  // namespace
}  // namespace rk::map
