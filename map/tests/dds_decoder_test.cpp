// Tests of the DDS texture decoder: the colour and alpha palettes of the
// block formats, the block grid cut at the picture's edges, masked 32-bit
// pixels, and every refusal of both DDS readers.
#include "map/src/dds_decoder.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "map/src/icon_strips.hpp"
#include "test_bitmaps.hpp"

namespace rk::map {
namespace {

using test::dds_four_cc;
using test::dds_header;
using test::dds_masks;
using test::dds_words;
using test::DdsFormat;
using test::put_le;

using namespace std::string_literals;

using Rgba = std::array<std::uint8_t, 4>;

// An 8-byte colour block: c0, c1, then the 2-bit index of each pixel.
std::string color_block(std::uint16_t c0, std::uint16_t c1, std::uint32_t indices) {
    std::string out(8, '\0');
    put_le(out, 0, c0, 2);
    put_le(out, 2, c1, 2);
    // The indices start at the lowest bits with pixel 0. 0xE4 is 11 10 01 00 in binary, so pixels
    // 0 to 3 take entries 0, 1, 2 and 3, and the zero bits above it give entry 0 to the other
    // twelve.
    put_le(out, 4, indices, 4);
    return out;
}

// A BC3 alpha half: a0, a1 and the 3-bit index of each pixel.
std::string alpha_block(std::uint8_t a0, std::uint8_t a1, const std::array<std::uint8_t, 16>& indices) {
    std::string out(8, '\0');
    out[0] = static_cast<char>(a0);
    out[1] = static_cast<char>(a1);
    std::uint64_t bits = 0;
    // Pixel i takes bits 3i to 3i + 2, so sixteen pixels fill 48 bits, the 6 bytes behind a0 and
    // a1. An index above 7 would spill into the next pixel. The 64-bit type is needed because the
    // shift goes up to 45.
    for (int i = 0; i < 16; ++i) bits |= std::uint64_t{indices[i]} << (3 * i);
    put_le(out, 2, bits, 6);
    return out;
}

// i counts pixels, not bytes. Nothing checks the range, so callers first make sure that the decode
// succeeded and is large enough.
Rgba pixel_at(const std::vector<std::uint8_t>& pixels, std::size_t i) {
    return {pixels[4 * i], pixels[4 * i + 1], pixels[4 * i + 2], pixels[4 * i + 3]};
}

// The same for a single decoded block, 16 pixels of 4 bytes in row order.
Rgba pixel_at(const std::array<std::uint8_t, 64>& pixels, std::size_t i) {
    return {pixels[4 * i], pixels[4 * i + 1], pixels[4 * i + 2], pixels[4 * i + 3]};
}

using test::error_of;

// Pixels 0 to 3 use palette entries 0 to 3.
constexpr std::uint32_t kFirstFourEntries = 0xE4;

TEST(DdsDecoder, bc1_colour_block_palettes) {
    // The order of c0 and c1 as numbers selects the mode. If c0 is not above c1 and transparency
    // is allowed, entry 2 is the midpoint, (0 + 255) / 2 = 127 rounded down, and entry 3 is
    // transparent black. Otherwise entries 2 and 3 lie at one and two thirds: from blue to red,
    // the red channel goes 0, 85, 170, 255. Equal colours count as "not above".
    const struct {
        const char* name;
        std::uint16_t c0, c1;
        bool transparency;
        std::array<Rgba, 4> palette;
    } cases[] = {
        {"c0 below c1 with transparency: midpoint and transparent black",
         0x001F,
         0xF800,
         true,
         {{{0, 0, 255, 255}, {255, 0, 0, 255}, {127, 0, 127, 255}, {0, 0, 0, 0}}}},
        {"c0 equal to c1 with transparency: three opaque colours",
         0x07E0,
         0x07E0,
         true,
         {{{0, 255, 0, 255}, {0, 255, 0, 255}, {0, 255, 0, 255}, {0, 0, 0, 0}}}},
        {"c0 below c1 without transparency: four colours",
         0x001F,
         0xF800,
         false,
         {{{0, 0, 255, 255}, {255, 0, 0, 255}, {85, 0, 170, 255}, {170, 0, 85, 255}}}},
        {"c0 above c1 with transparency: four colours",
         0xF800,
         0x001F,
         true,
         {{{255, 0, 0, 255}, {0, 0, 255, 255}, {170, 0, 85, 255}, {85, 0, 170, 255}}}},
    };
    for (const auto& c : cases) {
        const std::string block = color_block(c.c0, c.c1, kFirstFourEntries);
        const auto pixels = decode_bc1_color_block(reinterpret_cast<const std::uint8_t*>(block.data()), c.transparency);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(pixel_at(pixels, i), c.palette[i]) << c.name << " entry " << i;
        // Index 0 everywhere else.
        for (int i = 4; i < 16; ++i) EXPECT_EQ(pixel_at(pixels, i), c.palette[0]) << c.name << " pixel " << i;
    }
}

// Each channel is scaled by 255/31 or 255/63 and rounded. In the second case 16 gives 131.6 and so
// 132, green 32 gives 129.5 and so 130, and blue 1 gives 8.2 and so 8. Rounding down would give
// 131 and 129, and 24 for the first case.
TEST(DdsDecoder, channel_expansion_rounds_to_nearest) {
    const struct {
        std::uint16_t color;
        Rgba expected;
    } cases[] = {
        {3 << 11, {25, 0, 0, 255}},  // 5-bit 3: 765/31 = 24.7
        {16 << 11 | 32 << 5 | 1, {132, 130, 8, 255}},
        {31 << 11 | 63 << 5 | 31, {255, 255, 255, 255}},
        {1 << 5, {0, 4, 0, 255}},
    };
    for (const auto& c : cases) {
        // With index 0 everywhere each pixel is c0 itself, so the second colour and the choice of
        // palette have no influence.
        const std::string block = color_block(c.color, 0, 0);
        const auto pixels = decode_bc1_color_block(reinterpret_cast<const std::uint8_t*>(block.data()), true);
        EXPECT_EQ(pixel_at(pixels, 0), c.expected) << c.color;
    }
}

TEST(DdsDecoder, same_colour_bytes_in_bc1_and_bc3_differ_only_in_the_fourth_entry) {
    // Equal colours put BC1 into its mode with a transparent fourth entry. BC3 ignores the order
    // of the two colours and mixes the fourth entry from them, which gives the same green again.
    const std::string colour = color_block(0x07E0, 0x07E0, kFirstFourEntries);
    const std::string bc1 = dds_header(4, 4, dds_four_cc("DXT1")) + colour;
    // All alpha indices are 0 and a0 is 255, so the alpha half makes every pixel opaque.
    const std::string bc3 = dds_header(4, 4, dds_four_cc("DXT5")) + alpha_block(255, 0, {}) + colour;
    Result<DecodedImage> a = decode_dds(bc1);
    Result<DecodedImage> b = decode_dds(bc3);
    ASSERT_TRUE(a.ok()) << a.error();
    ASSERT_TRUE(b.ok()) << b.error();
    EXPECT_EQ(pixel_at(a->pixels, 3), (Rgba{0, 0, 0, 0}));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pixel_at(b->pixels, i), (Rgba{0, 255, 0, 255})) << i;
    EXPECT_EQ(a->layout, PixelLayout::Rgba8);
}

TEST(DdsDecoder, bc3_alpha_palettes) {
    // The eight values not listed are zero, so pixels 8 to 15 use entry 0.
    const std::array<std::uint8_t, 16> first_eight{0, 1, 2, 3, 4, 5, 6, 7};
    // With a0 above a1 there are six steps between them in sevenths, rounded down: entry 2 is 6 ×
    // 255 / 7 = 218. Otherwise there are four steps in fifths, 255 / 5 = 51 for entry 2 of the
    // second case, and entries 6 and 7 are fixed at 0 and 255. Equal alphas fall into the second
    // mode, as the last row shows.
    const struct {
        std::uint8_t a0, a1;
        std::array<std::uint8_t, 8> palette;
    } cases[] = {
        {255, 0, {255, 0, 218, 182, 145, 109, 72, 36}},
        {0, 255, {0, 255, 51, 102, 153, 204, 0, 255}},
        {40, 40, {40, 40, 40, 40, 40, 40, 0, 255}},
    };
    for (const auto& c : cases) {
        const std::string blocks = alpha_block(c.a0, c.a1, first_eight) + color_block(0xFFFF, 0, 0);
        Result<std::vector<std::uint8_t>> pixels = decode_bc_blocks(blocks, 4, 4, BcFormat::Bc3);
        ASSERT_TRUE(pixels.ok()) << pixels.error();
        for (int i = 0; i < 8; ++i) EXPECT_EQ((*pixels)[4 * i + 3], c.palette[i]) << int(c.a0) << " entry " << i;
        EXPECT_EQ(pixel_at(*pixels, 0), (Rgba{255, 255, 255, c.palette[0]}));
    }
}

TEST(DdsDecoder, bc2_alphas_are_four_bits_times_seventeen) {
    std::string alphas(8, '\0');
    // Written with the low byte first, so the bytes are 10, 32, 54 and so on. Within each byte the
    // low half belongs to the earlier pixel, which gives pixel i the value i.
    put_le(alphas, 0, 0xFEDCBA9876543210ull, 8);
    Result<std::vector<std::uint8_t>> pixels =
        decode_bc_blocks(alphas + color_block(0x001F, 0xF800, kFirstFourEntries), 4, 4, BcFormat::Bc2);
    ASSERT_TRUE(pixels.ok()) << pixels.error();
    // 17 maps the four bits onto the full range: 15 × 17 = 255.
    for (int i = 0; i < 16; ++i) EXPECT_EQ((*pixels)[4 * i + 3], 17 * i) << i;
    // The colour half always has four colours.
    EXPECT_EQ(pixel_at(*pixels, 3), (Rgba{170, 0, 85, 51}));
}

TEST(DdsDecoder, block_grid_drops_pixels_past_the_edges) {
    // 5 × 3 needs two blocks across and one down.
    const std::string blocks = color_block(0xF800, 0xF800, 0) + color_block(0x001F, 0x001F, 0);
    Result<std::vector<std::uint8_t>> pixels = decode_bc_blocks(blocks, 5, 3, BcFormat::Bc1);
    ASSERT_TRUE(pixels.ok()) << pixels.error();
    ASSERT_EQ(pixels->size(), 5u * 3 * 4);
    for (std::size_t y = 0; y < 3; ++y) {
        for (std::size_t x = 0; x < 5; ++x) {
            const Rgba expected = x < 4 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
            EXPECT_EQ(pixel_at(*pixels, y * 5 + x), expected) << x << "," << y;
        }
    }
    // Both blocks are needed in full although most of the second is cut away, so 15 of the 16
    // bytes are refused.
    Result<std::vector<std::uint8_t>> short_data = decode_bc_blocks(blocks.substr(0, 15), 5, 3, BcFormat::Bc1);
    ASSERT_FALSE(short_data.ok());
    EXPECT_EQ(short_data.error(), "truncated compressed DDS data");
    // Further mip levels after the grid are ignored.
    EXPECT_TRUE(decode_bc_blocks(blocks + std::string(8, 'x'), 5, 3, BcFormat::Bc1).ok());
}

// DXT2 and DXT4 mark colours already multiplied by their alpha. The decoder returns them as stored
// and does not divide the alpha out, so the same bytes give the same pixels under either name.
TEST(DdsDecoder, premultiplied_four_ccs_decode_like_their_partners) {
    std::string blocks;
    // 8 × 8 pixels are four blocks of 16 bytes. The formula gives varied bytes that are the same
    // in every run.
    for (int i = 0; i < 4 * 16; ++i) blocks += static_cast<char>((i * 37 + 11) & 0xFF);
    const struct {
        const char* premultiplied;
        const char* plain;
    } cases[] = {{"DXT2", "DXT3"}, {"DXT4", "DXT5"}};
    for (const auto& c : cases) {
        Result<DecodedImage> a = decode_dds(dds_header(8, 8, {.four_cc = c.premultiplied}) + blocks);
        Result<DecodedImage> b = decode_dds(dds_header(8, 8, {.four_cc = c.plain}) + blocks);
        ASSERT_TRUE(a.ok()) << a.error();
        ASSERT_TRUE(b.ok()) << b.error();
        EXPECT_EQ(a->pixels, b->pixels) << c.premultiplied;
    }
}

// Each numbered format is checked against the older four-letter code with the same blocks, so the
// expected pixels need not be written out.
TEST(DdsDecoder, dx10_header_names_the_block_format) {
    const std::string colour = color_block(0x001F, 0xF800, kFirstFourEntries);
    const std::string alpha = alpha_block(255, 0, {});
    const struct {
        std::uint32_t dxgi;
        std::string blocks;
        const char* four_cc;
    } cases[] = {
        {70, colour, "DXT1"},
        {71, colour, "DXT1"},
        {72, colour, "DXT1"},
        {73, std::string(8, '\xFF') + colour, "DXT3"},
        {75, std::string(8, '\xFF') + colour, "DXT3"},
        {76, alpha + colour, "DXT5"},
        {77, alpha + colour, "DXT5"},
        {78, alpha + colour, "DXT5"},
    };
    for (const auto& c : cases) {
        // The extra header is 20 bytes between the normal header and the blocks. Its first word is
        // the format number; the others stay zero.
        std::string dx10(20, '\0');
        put_le(dx10, 0, c.dxgi, 4);
        Result<DecodedImage> got = decode_dds(dds_header(4, 4, dds_four_cc("DX10")) + dx10 + c.blocks);
        Result<DecodedImage> want = decode_dds(dds_header(4, 4, {.four_cc = c.four_cc}) + c.blocks);
        ASSERT_TRUE(got.ok()) << c.dxgi << ": " << got.error();
        ASSERT_TRUE(want.ok()) << want.error();
        EXPECT_EQ(got->pixels, want->pixels) << c.dxgi;
    }
}

TEST(DdsDecoder, masked_pixels_take_each_channel_from_its_mask) {
    // Each channel is cut out by its mask and moved down to bit 0. The 16-bit mask 0xFFFF0000
    // takes 0x1234 from the word 0x12345678, of which the low byte 0x34 remains. An empty mask
    // means 255 for alpha but 0 for a colour.
    const struct {
        const char* name;
        DdsFormat format;
        std::uint32_t word;
        Rgba expected;
    } cases[] = {
        {"usual masks", {}, 0x80332211, {0x33, 0x22, 0x11, 0x80}},
        {"red in the low byte",
         dds_masks(0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000),
         0x80332211,
         {0x11, 0x22, 0x33, 0x80}},
        {"alpha mask 0 is opaque",
         dds_masks(0x00FF0000, 0x0000FF00, 0x000000FF, 0),
         0x00332211,
         {0x33, 0x22, 0x11, 255}},
        {"a zero colour mask gives 0",
         dds_masks(0x00FF0000, 0, 0x000000FF, 0xFF000000),
         0x80332211,
         {0x33, 0, 0x11, 0x80}},
        {"a wide mask keeps the low 8 bits",
         dds_masks(0xFFFF0000, 0x0000FF00, 0x000000FF, 0xFF000000),
         0x12345678,
         {0x34, 0x56, 0x78, 0x12}},
    };
    for (const auto& c : cases) {
        Result<DecodedImage> a = decode_dds(dds_words(1, 1, {c.word}, c.format));
        Result<DecodedImage> b = read_dds_bgra(dds_words(1, 1, {c.word}, c.format));
        ASSERT_TRUE(a.ok()) << c.name << ": " << a.error();
        ASSERT_TRUE(b.ok()) << c.name << ": " << b.error();
        EXPECT_EQ(pixel_at(a->pixels, 0), c.expected) << c.name;
        // Both readers must return the channels in the same order, red first, whatever their order
        // in the file.
        EXPECT_EQ(b->pixels, a->pixels) << c.name;
    }
}

// Selects the function under test in the table below: Texture is decode_dds, which also takes
// block formats, and Strip is read_dds_bgra, which takes uncompressed pixels.
enum class Reader { Texture, Strip };

TEST(DdsDecoder, refusals_of_both_readers) {
    std::string wrong_size = dds_header(1, 1, {});
    // The header states its own size at offset 4, right behind the magic. A valid DDS header says
    // 124.
    put_le(wrong_size, 4, 120, 4);
    std::string dx10_98 = dds_header(4, 4, dds_four_cc("DX10")) + std::string(20, '\0');
    // Magic and header take 128 bytes together, so offset 128 is the format number in the extra
    // header.
    put_le(dx10_98, 128, 98, 4);
    std::string flag_without_code = dds_header(1, 1, {});
    // Offset 80 holds the pixel format flags: 0x41 stands for RGB with alpha, and 0x4 says that a
    // four-letter code is present. The code itself stays zero here.
    put_le(flag_without_code, 80, 0x41 | 0x4, 4);
    std::string code_without_flag = dds_words(1, 1, {0});
    // The opposite case: a code at offset 84 without its flag. The length 4 is given explicitly
    // because the text contains zero bytes.
    code_without_flag.replace(84, 4, std::string("AB\0\0", 4));
    // Two pixels need 8 bytes after the 128-byte header; 7 are left.
    const std::string one_short = dds_words(2, 1, {1, 2}).substr(0, 128 + 7);
    // Each row has a single defect that decides its message. The strip reader refuses as
    // compressed both a flag without a code and a code without the flag. Messages with zero bytes
    // use the s suffix, since a plain literal would end at the first of them when turned into a
    // std::string.
    const struct {
        const char* name;
        Reader reader;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"127 bytes", Reader::Texture, dds_header(1, 1, {}).substr(0, 127), "not a DDS file (bad magic)"},
        {"wrong magic", Reader::Texture, "DDSX" + dds_header(1, 1, {}).substr(4), "not a DDS file (bad magic)"},
        {"header size 120", Reader::Texture, wrong_size, "unexpected DDS header size"},
        {"DX10 without its header", Reader::Texture, dds_header(4, 4, dds_four_cc("DX10")) + std::string(19, '\0'),
         "truncated DX10 DDS header"},
        {"DX10 of BC7", Reader::Texture, dx10_98, "unsupported DX10 DDS format (DXGI 98); BC7/other not decoded"},
        {"unknown fourCC", Reader::Texture, dds_header(4, 4, dds_four_cc("ATI2")), "unsupported DDS fourCC ATI2"},
        {"fourCC of invalid UTF-8", Reader::Texture, dds_header(4, 4, dds_four_cc("AB\xFFZ")),
         "unsupported DDS fourCC AB\xEF\xBF\xBDZ"},
        {"24-bit", Reader::Texture,
         dds_header(1, 1, dds_masks(0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, 24)) + "abc",
         "unsupported uncompressed DDS bit depth 24 (need 32)"},
        {"pixels one byte short", Reader::Texture, one_short, "truncated DDS pixel data"},
        {"blocks short", Reader::Texture, dds_header(4, 4, dds_four_cc("DXT5")) + std::string(15, '\0'),
         "truncated compressed DDS data"},
        {"strip: 127 bytes", Reader::Strip, dds_header(1, 1, {}).substr(0, 127), "not a DDS file (bad magic)"},
        {"strip: header size 120", Reader::Strip, wrong_size, "unexpected DDS header size"},
        {"strip: DXT5", Reader::Strip, dds_header(4, 4, dds_four_cc("DXT5")) + std::string(16, '\0'),
         "compressed DDS unsupported (fourCC DXT5); need an uncompressed strip"},
        {"strip: DX10", Reader::Strip, dx10_98, "compressed DDS unsupported (fourCC DX10); need an uncompressed strip"},
        {"strip: flag without a code", Reader::Strip, flag_without_code,
         "compressed DDS unsupported (fourCC \0\0\0\0); need an uncompressed strip"s},
        {"strip: code without the flag", Reader::Strip, code_without_flag,
         "compressed DDS unsupported (fourCC AB\0\0); need an uncompressed strip"s},
        {"strip: 24-bit", Reader::Strip,
         dds_header(1, 1, dds_masks(0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, 24)) + "abcd",
         "unsupported DDS bit depth 24 (need 32)"},
        {"strip: pixels one byte short", Reader::Strip, one_short, "truncated DDS pixel data"},
    };
    for (const auto& c : cases) {
        const Result<DecodedImage> r = c.reader == Reader::Texture ? decode_dds(c.bytes) : read_dds_bgra(c.bytes);
        EXPECT_EQ(error_of(r), c.message) << c.name;
    }
}

TEST(DdsDecoder, oversized_pictures_are_refused_from_the_header) {
    // 16384 × 8192 pixels of 4 bytes are exactly 512 MiB, so one more row is too much. For the
    // largest header the byte count would not fit into 64 bits, so the product must not be allowed
    // to wrap round to a small number. The limit applies to the decoded size, which is why BC1 is
    // refused at the same dimensions.
    const struct {
        const char* name;
        std::uint32_t width, height;
        DdsFormat format;
    } cases[] = {
        {"uncompressed", 16384, 8193, {}},
        {"BC1", 16384, 8193, dds_four_cc("DXT1")},
        {"largest header", 0xFFFFFFFF, 0xFFFFFFFF, dds_four_cc("DXT5")},
    };
    for (const auto& c : cases) {
        // The bytes are a header without any pixels, so the size has to be checked before the
        // length of the data; otherwise the message would be about truncation.
        const std::string bytes = dds_header(c.width, c.height, c.format);
        const std::string message = "DDS texture too large: a picture of " + std::to_string(c.width) + "x" +
                                    std::to_string(c.height) + " would need more than 512 MiB decoded";
        EXPECT_EQ(error_of(decode_dds(bytes)), message) << c.name;
        // The strip reader is left out for the block formats, which it refuses as compressed.
        if (c.format.four_cc.empty()) {
            EXPECT_EQ(error_of(read_dds_bgra(bytes)), message) << c.name;
        }
    }
    // Exactly 512 MiB is still decoded, were the data there.
    EXPECT_EQ(error_of(decode_dds(dds_header(16384, 8192, {}))), "truncated DDS pixel data");
}

// One side 0 and the other at the top of 32 bits: no pixels and no walk over
// a billion empty block rows or columns.
TEST(DdsDecoder, a_texture_without_pixels_decodes_at_once_to_nothing) {
    // Both orders are tried, since rows and columns are separate loops. The first element names
    // std::pair; the second takes its type from it.
    for (auto [width, height] : {std::pair{0u, 0xFFFFFFFFu}, {0xFFFFFFFFu, 0u}}) {
        Result<DecodedImage> image = decode_dds(dds_header(width, height, dds_four_cc("DXT1")));
        ASSERT_TRUE(image.ok()) << image.error();
        // A picture without pixels is a success with an empty buffer, not an error.
        EXPECT_TRUE(image->pixels.empty());
    }
}

}  // namespace
}  // namespace rk::map
