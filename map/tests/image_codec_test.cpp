// Tests of the image codec: formats and depths decoded to top-first RGB or
// RGBA, declared formats checked against the content, oversized and damaged
// pictures refused, and PNG written in bands that read back unchanged.
#include "map/src/image_codec.hpp"

#include <png.h>
#include <sched.h>
#include <zlib.h>

#include <atomic>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_bitmaps.hpp"
#include "test_jpeg.hpp"

namespace rk::map {
namespace {

using test::bmp_indexed;
using test::bmp_rgb;
using test::jpeg_of;
using test::Palette;
using test::png_of;

// Five pixels fill no row evenly: 24-bit BMP rows are 15 bytes padded to 16, 4-bit rows end in
// half a byte and 1-bit rows use 5 of 8 bits. Mistakes in row padding therefore show in the tests.
constexpr std::uint32_t kW = 5;
constexpr std::uint32_t kH = 3;

// 5 × 3, every pixel its own colour, so a flipped or shifted row shows.
std::vector<std::uint8_t> distinct_rgb() { return test::distinct_rgb(kW * kH); }

const Palette kPalette16 = [] {
    Palette p;
    // Entry 15 is 240, 185, 15, so no channel overflows a byte, and the 16 colours all differ. A
    // wrong index therefore always gives a wrong colour.
    for (std::uint8_t i = 0; i < 16; ++i) p.push_back({std::uint8_t(i * 16), std::uint8_t(200 - i), std::uint8_t(i)});
    return p;
}();

std::vector<std::uint8_t> indices_below(unsigned limit) {
    std::vector<std::uint8_t> out;
    // Below 16 the sequence starts 3, 10, 1, 8, 15; since 7 and 16 share no factor, the 15 pixels
    // get 15 different indices. Below 2 it alternates 1, 0, 1, 0.
    for (std::uint32_t i = 0; i < kW * kH; ++i) out.push_back(std::uint8_t((i * 7 + 3) % limit));
    return out;
}

std::vector<std::uint8_t> expand(const std::vector<std::uint8_t>& indices, const Palette& palette) {
    std::vector<std::uint8_t> rgb;
    // The lookup is unchecked, so each index must be smaller than the palette's size. Callers pair
    // indices_below(n) with a palette of n entries.
    for (std::uint8_t i : indices) rgb.insert(rgb.end(), palette[i].begin(), palette[i].end());
    return rgb;
}

std::vector<std::uint8_t> with_alpha(const std::vector<std::uint8_t>& rgb, std::uint8_t alpha) {
    std::vector<std::uint8_t> out;
    // Takes three bytes per step, so the input length must be a multiple of 3. For 1, 2, 3 and
    // alpha 9 it appends 1, 2, 3, 9.
    for (std::size_t i = 0; i < rgb.size(); i += 3) out.insert(out.end(), {rgb[i], rgb[i + 1], rgb[i + 2], alpha});
    return out;
}


// PNG kinds the codec does not write: palette and 16 bits per channel.
std::string png_variant(int color_type, int bit_depth, const std::vector<std::uint8_t>& rgb, const Palette& palette,
                        const std::vector<std::uint8_t>& indices) {
    // Collects the file in memory. A palette picture uses palette and indices, a 16-bit one uses
    // rgb, and the arguments of the other kind may be empty.
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng hands back the string's address through png_get_io_ptr, and each piece of output is
    // appended to it. The string must therefore outlive the write struct.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, size_t n) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(data), n);
        },
        nullptr);
    png_set_IHDR(png, info, kW, kH, bit_depth, color_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colors;
    for (const auto& c : palette) colors.push_back({c[0], c[1], c[2]});
    // The palette has to be set before png_write_info, which writes the chunks that come ahead of
    // the image data. A palette PNG is not valid without one.
    if (color_type == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, colors.data(), int(colors.size()));
    png_write_info(png, info);
    std::vector<std::uint8_t> row;
    for (std::uint32_t y = 0; y < kH; ++y) {
        row.clear();
        for (std::uint32_t x = 0; x < kW; ++x) {
            // A palette pixel is one index byte, which fits only bit depth 8. A 16-bit sample is
            // two bytes, high byte first: 0x12 becomes 0x1280, which gives 0x12 again whether a
            // decoder drops the low byte or rounds.
            if (color_type == PNG_COLOR_TYPE_PALETTE) {
                row.push_back(indices[y * kW + x]);
                continue;
            }
            // 16-bit: the 8-bit value in the high byte, so scaling down gives it back.
            for (int c = 0; c < 3; ++c) row.insert(row.end(), {rgb[(y * kW + x) * 3 + c], 0x80});
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

TEST(ImageCodec, decodes_every_format_and_depth_to_top_first_pixels) {
    const std::vector<std::uint8_t> rgb = distinct_rgb();
    const Palette two = {{0, 0, 0}, {250, 128, 5}};
    const std::vector<std::uint8_t> bits = indices_below(2);
    const std::vector<std::uint8_t> nibbles = indices_below(16);
    // The BMP cases store the same picture bottom-up and top-down and expect the same pixels, so
    // the decoder must undo the storage order. Indexed files must come out as looked-up colours,
    // not as indices.
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::uint8_t> expected_rgb;
    } cases[] = {
        {"bmp 1-bit palette", bmp_indexed(kW, kH, bits, two, 1), expand(bits, two)},
        {"bmp 4-bit palette", bmp_indexed(kW, kH, nibbles, kPalette16, 4), expand(nibbles, kPalette16)},
        {"bmp 8-bit palette", bmp_indexed(kW, kH, nibbles, kPalette16, 8), expand(nibbles, kPalette16)},
        {"bmp 8-bit top-down", bmp_indexed(kW, kH, nibbles, kPalette16, 8, true), expand(nibbles, kPalette16)},
        {"bmp 24-bit bottom-up", bmp_rgb(kW, kH, rgb, 24), rgb},
        {"bmp 24-bit top-down", bmp_rgb(kW, kH, rgb, 24, true), rgb},
        {"bmp 32-bit", bmp_rgb(kW, kH, rgb, 32), rgb},
        {"png rgb", png_of(rgb, kW, kH), rgb},
        {"png rgba", png_of(with_alpha(rgb, 9), kW, kH, PixelLayout::Rgba8), rgb},
        {"png palette", png_variant(PNG_COLOR_TYPE_PALETTE, 8, {}, kPalette16, nibbles), expand(nibbles, kPalette16)},
        {"png 16-bit", png_variant(PNG_COLOR_TYPE_RGB, 16, rgb, {}, {}), rgb},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each file is decoded into both layouts. For the RGBA PNG this call must drop the alpha
        // of 9 and leave the colours alone.
        Result<DecodedImage> as_rgb = decode_image(c.bytes, PixelLayout::Rgb8);
        ASSERT_TRUE(as_rgb.ok()) << as_rgb.error();
        EXPECT_EQ(as_rgb->width, kW);
        EXPECT_EQ(as_rgb->height, kH);
        EXPECT_EQ(as_rgb->layout, PixelLayout::Rgb8);
        EXPECT_EQ(as_rgb->pixels, c.expected_rgb);
        Result<DecodedImage> as_rgba = decode_image(c.bytes, PixelLayout::Rgba8);
        ASSERT_TRUE(as_rgba.ok()) << as_rgba.error();
        // Alpha of a file that has it is kept; every other picture is opaque.
        const bool has_alpha = std::string_view(c.name) == "png rgba";
        // The 32-bit BMP counts as opaque too: its fourth byte must not turn up as alpha.
        EXPECT_EQ(as_rgba->pixels, with_alpha(c.expected_rgb, has_alpha ? 9 : 255));
    }
}

TEST(ImageCodec, jpeg_decodes_to_its_size_and_colour) {
    // JPEG is lossy, so the test uses one flat grey and allows a difference of 3 instead of
    // comparing exact bytes.
    const std::vector<std::uint8_t> grey = test::solid_rgb(16, 8, {120, 120, 120});
    Result<DecodedImage> image = decode_image(jpeg_of(grey, 16, 8), PixelLayout::Rgb8);
    ASSERT_TRUE(image.ok()) << image.error();
    EXPECT_EQ(image->width, 16u);
    EXPECT_EQ(image->height, 8u);
    // Stops here on a wrong size, since the next line reads the first byte.
    ASSERT_EQ(image->pixels.size(), 16u * 8 * 3);
    EXPECT_NEAR(image->pixels[0], 120, 3);
}

TEST(ImageCodec, tga_decodes_only_as_declared) {
    const std::vector<std::uint8_t> rgb = distinct_rgb();
    // Both row orders must decode to the same top-first pixels, so the origin stored in the file
    // has to be obeyed.
    for (bool top_down : {false, true}) {
        SCOPED_TRACE(top_down);
        const std::string tga = test::tga_of(kW, kH, rgb, 24, top_down ? test::kTgaTopLeft : test::kTgaBottomLeft);
        Result<DecodedImage> declared = decode_image_as(tga, ImageFormat::Tga, PixelLayout::Rgb8);
        ASSERT_TRUE(declared.ok()) << declared.error();
        EXPECT_EQ(declared->pixels, rgb);
        // A TGA file does not begin with a signature, so detection by content cannot recognise it.
        // The same bytes that decoded when declared as TGA must be refused here, and the message
        // leaves TGA out of the expected formats.
        Result<DecodedImage> sniffed = decode_image(tga, PixelLayout::Rgb8);
        ASSERT_FALSE(sniffed.ok());
        EXPECT_EQ(sniffed.error(), "unknown image format (expected BMP, PNG or JPEG)");
    }
}

TEST(ImageCodec, declared_format_must_match_the_content) {
    const std::vector<std::uint8_t> rgb = distinct_rgb();
    const std::string png = png_of(rgb, kW, kH);
    const std::string bmp = bmp_rgb(kW, kH, rgb);
    const std::string jpeg = jpeg_of(rgb, kW, kH);
    const struct {
        // A reference to one of the three strings above, which must stay alive and unchanged while
        // the table is in use.
        const std::string& bytes;
        ImageFormat declared;
        const char* error;
    } cases[] = {
        {png, ImageFormat::Bmp, "not a BMP file (the content is PNG)"},
        {bmp, ImageFormat::Png, "not a PNG file (the content is BMP)"},
        {png, ImageFormat::Jpeg, "not a JPEG file (the content is PNG)"},
        {jpeg, ImageFormat::Tga, "not a TGA file (the content is JPEG)"},
        {bmp, ImageFormat::Tga, "not a TGA file (the content is BMP)"},
    };
    for (const auto& c : cases) {
        // The error names both the declared format and the one found in the content. The TGA cases
        // matter most: TGA has no leading signature to miss, so the decoder must notice that the
        // bytes belong to another format.
        Result<DecodedImage> image = decode_image_as(c.bytes, c.declared, PixelLayout::Rgb8);
        ASSERT_FALSE(image.ok());
        EXPECT_EQ(image.error(), c.error);
    }
    // The other half of the rule: the same three files pass when declared correctly, so the
    // refusals above come from the declaration and not from the files.
    for (auto [bytes, format] : {std::pair{&png, ImageFormat::Png}, {&bmp, ImageFormat::Bmp}, {&jpeg, ImageFormat::Jpeg}})
        EXPECT_TRUE(decode_image_as(*bytes, format, PixelLayout::Rgb8).ok());
}

TEST(ImageCodec, format_follows_the_file_ending) {
    // The ending counts whatever its case, and both jpg and jpeg mean JPEG. A bare "png" has no
    // dot and so no ending, and .dds is not one of this codec's formats.
    const struct {
        const char* name;
        std::optional<ImageFormat> format;
    } cases[] = {
        {"flag.PNG", ImageFormat::Png}, {"a.jpg", ImageFormat::Jpeg}, {"a.JPEG", ImageFormat::Jpeg},
        {"a.bmp", ImageFormat::Bmp},    {"SWE.tga", ImageFormat::Tga}, {"a.dds", std::nullopt},
        {"png", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(image_format_for_name(c.name), c.format) << c.name;
}

// IHDR of the given size, with its CRC.
std::string png_header_claiming(std::uint32_t width, std::uint32_t height) {
    // Starts from a real 1x1 PNG and changes only the claimed size, so the image data stays tiny.
    // A decoder that gets as far as allocating the pixels has already gone too far.
    std::string png = png_of(test::solid_rgb(1, 1, {1, 2, 3}), 1, 1);
    // Width lies at offset 16, after the 8-byte signature and the 4-byte length and 4-byte type of
    // IHDR; height follows at 20. PNG numbers are stored high byte first, so 16384 becomes 00 00
    // 40 00 (hex).
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    // The CRC covers the chunk type and its 13 data bytes, 17 bytes from offset 12, and is stored
    // right after them at 29. Without the new value a reader could reject the header for its
    // checksum and never reach the size limit.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
    for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    return png;
}

// A BMP's rows must lie in the file first, so its header cannot promise
// more than the file holds (bmp-huge-dimensions.bmp of the corpus).
TEST(ImageCodec, refuses_pictures_above_512_mib_from_the_header) {
    // 16384 x 16384 x 3 bytes is 768 MiB. The second file holds RGB pixels and goes over the limit
    // only because RGBA is asked for, so the limit must be counted on the requested layout, not on
    // the file's own.
    const struct {
        const char* name;
        std::string bytes;
        PixelLayout layout;
        const char* error;
    } cases[] = {
        {"png 16384x16384 rgb", png_header_claiming(16384, 16384), PixelLayout::Rgb8,
         "a picture of 16384x16384 would need more than 512 MiB decoded"},
        // 12288 × 12288 × 3 is 432 MiB, × 4 is 576 MiB.
        {"png 12288x12288 rgba", png_header_claiming(12288, 12288), PixelLayout::Rgba8,
         "a picture of 12288x12288 would need more than 512 MiB decoded"},
    };
    for (const auto& c : cases) {
        Result<DecodedImage> image = decode_image(c.bytes, c.layout);
        ASSERT_FALSE(image.ok()) << c.name;
        EXPECT_EQ(image.error(), c.error) << c.name;
    }
}

TEST(ImageCodec, damaged_files_fail_with_a_reason) {
    // A row of 5 pixels is 15 bytes, padded to 16. Three rows after the 54-byte headers end at
    // 102, the number in the messages below; cutting one byte leaves 101.
    const std::string bmp = bmp_rgb(kW, kH, distinct_rgb());
    // Used at the end of the test, where cutting 20 bytes removes the 12-byte IEND chunk and the 8
    // bytes before it.
    const std::string png = png_of(distinct_rgb(), kW, kH);
    const struct {
        const char* name;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"bmp missing its last row byte", bmp.substr(0, bmp.size() - 1),
         "BMP pixel data is truncated: 3 rows of 16 bytes from offset 54 need 102 bytes, the file has 101"},
        {"bmp header only", bmp.substr(0, 54),
         "BMP pixel data is truncated: 3 rows of 16 bytes from offset 54 need 102 bytes, the file has 54"},
        {"empty", "", "unknown image format (expected BMP, PNG or JPEG)"},
        {"text", "hello", "unknown image format (expected BMP, PNG or JPEG)"},
        {"bmp signature alone", "BM", "the BMP file header is truncated (2 bytes)"},
    };
    // The bare "BM" is enough to be recognised as BMP, so it fails on the header's length, while
    // empty and plain text input fail earlier because no format matches.
    for (const auto& c : cases) {
        Result<DecodedImage> image = decode_image(c.bytes, PixelLayout::Rgb8);
        ASSERT_FALSE(image.ok()) << c.name;
        EXPECT_EQ(image.error(), c.error) << c.name;
    }
    // A PNG cut inside its image data fails too, whatever libpng calls it.
    EXPECT_FALSE(decode_image(png.substr(0, png.size() - 20), PixelLayout::Rgb8).ok());
}

// Pixels through libpng's own reader, which checks every CRC and the
// Adler-32 of the joined stream.
std::vector<std::uint8_t> read_with_libpng(const std::vector<std::uint8_t>& png, std::uint32_t& width,
                                           std::uint32_t& height, png_uint_32 format) {
    // libpng's simplified reader needs a zeroed struct with the version set before the first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // On failure the result is empty and width and height keep the caller's values, so a
    // comparison with real pixels fails instead of passing by accident.
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
    // Must come after the begin call, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which computes the buffer size from this field.
    image.format = format;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without gaps, the layout the encoder takes its pixels
    // in.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    width = image.width;
    height = image.height;
    return pixels;
}

struct PictureCase {
    const char* name;
    std::uint32_t width, height;
    // The enum's value doubles as the number of bytes per pixel wherever sizes and strides are
    // computed here.
    PixelLayout layout;
};

// Flat runs with noise, like a map: both compress differently.
std::vector<std::uint8_t> map_like_pixels(std::size_t size, std::mt19937& random) {
    // Blocks of 4096 bytes: the first of every three is noise, the other two hold one value each.
    // Bytes 0 to 4095 are random, 4096 to 8191 are 0 and 8192 to 12287 are 1. Pictures under 4096
    // bytes are therefore pure noise.
    std::vector<std::uint8_t> pixels(size);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (i / 4096) % 3 == 0 ? std::uint8_t(random()) : std::uint8_t(i / 8192);
    return pixels;
}

std::vector<std::uint8_t> map_like_pixels(const PictureCase& c, std::mt19937& random) {
    return map_like_pixels(std::size_t(c.width) * c.height * static_cast<std::size_t>(c.layout), random);
}

void expect_libpng_reads(const std::vector<std::uint8_t>& png, const PictureCase& c,
                         const std::vector<std::uint8_t>& pixels) {
    std::uint32_t width = 0, height = 0;
    const png_uint_32 format = c.layout == PixelLayout::Rgba8 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // Has to run before the two size checks, because this call fills in width and height.
    EXPECT_EQ(read_with_libpng(png, width, height, format), pixels);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
}

TEST(ImageCodec, encoded_png_reads_back_unchanged_in_one_band_or_many) {
    const PictureCase cases[] = {
        {"1x1 rgb", 1, 1, PixelLayout::Rgb8},
        {"5x3 rgba", kW, kH, PixelLayout::Rgba8},
        // Big enough for several bands and odd enough that they differ in rows.
        {"1501x997 rgb", 1501, 997, PixelLayout::Rgb8},
        {"1200x1001 rgba", 1200, 1001, PixelLayout::Rgba8},
    };
    // A fixed seed makes each run use the same pixels. The generator carries on from case to case,
    // so adding or moving a case changes the pixels of those after it.
    std::mt19937 random(7);
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> pixels = map_like_pixels(c, random);
        // Without a band argument the encoder chooses the split itself; the next test sets it
        // explicitly.
        Result<std::vector<std::uint8_t>> png = encode_png(pixels.data(), c.width, c.height, c.layout);
        ASSERT_TRUE(png.ok()) << png.error();
        // Checked by libpng first and by this codec's decoder afterwards, so an error shared by
        // the codec's own writer and reader cannot hide.
        expect_libpng_reads(*png, c, pixels);
        Result<DecodedImage> decoded = decode_image(std::string_view(reinterpret_cast<const char*>(png->data()), png->size()), c.layout);
        ASSERT_TRUE(decoded.ok()) << decoded.error();
        EXPECT_EQ(decoded->pixels, pixels);
    }
}

TEST(ImageCodec, png_reads_back_unchanged_in_any_bands_and_its_bytes_follow_the_bands_alone) {
    const PictureCase cases[] = {
        {"1x1 rgb", 1, 1, PixelLayout::Rgb8},
        // Fewer rows than most band counts.
        {"7x5 rgba", 7, 5, PixelLayout::Rgba8},
        {"601x397 rgb", 601, 397, PixelLayout::Rgb8},
        {"500x401 rgba", 500, 401, PixelLayout::Rgba8},
    };
    std::mt19937 random(11);
    for (const PictureCase& c : cases) {
        const std::vector<std::uint8_t> pixels = map_like_pixels(c, random);
        // Goes past the row count of the small pictures: 7x5 has fewer rows than bands from 6 on,
        // and 1x1 from 2 on. The encoder must still write a valid file.
        for (unsigned bands = 1; bands <= 9; ++bands) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(bands) + " bands");
            // One thread gives the reference bytes for this band count. Bytes may differ between
            // band counts, which is why the comparison starts afresh for each.
            Result<std::vector<std::uint8_t>> alone = encode_png(pixels.data(), c.width, c.height, c.layout, {bands, 1});
            ASSERT_TRUE(alone.ok()) << alone.error();
            expect_libpng_reads(*alone, c, pixels);
            const std::size_t stride = std::size_t(c.width) * static_cast<std::size_t>(c.layout);
            // Covers fewer threads than bands, equally many and more, such as 16 threads for 2
            // bands. The order in which threads finish must not reach the output.
            for (unsigned threads : {3u, bands, 16u}) {
                Result<std::vector<std::uint8_t>> shared =
                    encode_png(pixels.data(), c.width, c.height, c.layout, {bands, threads});
                ASSERT_TRUE(shared.ok()) << shared.error();
                EXPECT_EQ(*shared, *alone) << threads << " threads";
                // Rows made on demand give the same bytes, each row asked for once.
                std::vector<std::atomic<int>> asked(c.height);
                Result<std::vector<std::uint8_t>> made = encode_png_rows(
                    [&](std::uint32_t y, std::uint8_t* out) {
                        // The counter is atomic because several threads may ask for rows at the
                        // same time.
                        ++asked[y];
                        // The callback fills exactly one packed row of stride bytes. It only reads
                        // the shared pixels, so concurrent calls do not disturb each other.
                        std::memcpy(out, pixels.data() + y * stride, stride);
                    },
                    c.width, c.height, c.layout, {bands, threads});
                ASSERT_TRUE(made.ok()) << made.error();
                EXPECT_EQ(*made, *alone) << threads << " threads, rows made on demand";
                // A skipped row shows as 0 and a row made twice as 2. The second would leave the
                // bytes unchanged, so only this count can catch it.
                for (std::uint32_t y = 0; y < c.height; ++y) EXPECT_EQ(asked[y], 1) << "row " << y;
            }
        }
    }
}

// The threads follow the cores free, which change from call to call; the
// bytes of the same pixels must not.
TEST(ImageCodec, png_on_one_core_takes_one_thread_and_gives_the_same_bytes) {
    const std::uint32_t width = 2000, height = 1500;
    std::mt19937 random(5);
    const std::vector<std::uint8_t> pixels = map_like_pixels(std::size_t(width) * height * 3, random);
    // Taken before the thread is pinned, as the plan for the cores normally allowed. The first
    // argument is the bytes in a row, here 6000, not the width in pixels.
    const PngBands anywhere = png_bands(std::size_t(width) * 3, height);
    Result<std::vector<std::uint8_t>> png = encode_png(pixels.data(), width, height, PixelLayout::Rgb8);
    ASSERT_TRUE(png.ok()) << png.error();
    cpu_set_t allowed;
    // Keeps the current mask, both to pick a permitted core and to restore it later.
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    // Core 0 may be outside the allowed set, for example in a container, and pinning to a
    // forbidden core fails. The search ends because a successful call reports at least one core.
    int first = 0;
    while (!CPU_ISSET(first, &allowed)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    // Process id 0 means the calling thread. Threads started from it afterwards inherit the mask.
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const PngBands on_one = png_bands(std::size_t(width) * 3, height);
    Result<std::vector<std::uint8_t>> png_on_one = encode_png(pixels.data(), width, height, PixelLayout::Rgb8);
    // Restored before the results are checked, because a failing ASSERT leaves the test at once
    // and the tests after it would then run on one core.
    ASSERT_EQ(sched_setaffinity(0, sizeof allowed, &allowed), 0);
    EXPECT_EQ(on_one.threads, 1u);
    // The band count must depend on the picture alone, since the bytes follow the bands. Only the
    // thread count may react to the free cores.
    EXPECT_EQ(on_one.bands, anywhere.bands);
    EXPECT_LE(anywhere.threads, anywhere.bands);
    ASSERT_TRUE(png_on_one.ok()) << png_on_one.error();
    EXPECT_EQ(*png_on_one, *png);
}

TEST(ImageCodec, encode_refuses_an_empty_picture) {
    const std::uint8_t pixel[3] = {};
    // Either side being 0 is enough for a refusal, even though the other side is 1 and the pointer
    // is valid.
    for (auto [w, h] : {std::pair{0u, 1u}, {1u, 0u}}) {
        Result<std::vector<std::uint8_t>> png = encode_png(pixel, w, h, PixelLayout::Rgb8);
        ASSERT_FALSE(png.ok());
        EXPECT_EQ(png.error(), "a PNG needs at least one pixel");
    }
}

// Random bytes, every cut-off prefix and single-byte changes of valid BMP
// files: each gives an error or a picture within the limits, never a crash.
TEST(ImageCodec, damaged_bmp_and_random_bytes_never_crash) {
    // The fixed seed makes a crash repeatable with the same inputs.
    std::mt19937 random(20261216);
    std::vector<std::string> inputs;
    const std::vector<std::uint8_t> nibbles = indices_below(16);
    const std::string valid[] = {
        bmp_rgb(kW, kH, distinct_rgb()),
        bmp_rgb(kW, kH, distinct_rgb(), 32, true),
        bmp_indexed(kW, kH, nibbles, kPalette16, 4),
        bmp_indexed(kW, kH, nibbles, kPalette16, 8),
    };
    for (const std::string& file : valid) {
        // The upper bound is included, so the list runs from the empty string to the whole file.
        for (std::size_t cut = 0; cut <= file.size(); ++cut) inputs.push_back(file.substr(0, cut));
        for (int i = 0; i < 500; ++i) {
            std::string changed = file;
            // Aims at the first 70 bytes, where the headers and the start of the palette or pixels
            // lie, because damage there steers the decoder. The second remainder keeps the index
            // inside a file shorter than that.
            changed[random() % 70 % changed.size()] = static_cast<char>(random());
            inputs.push_back(std::move(changed));
        }
    }
    // The signature goes by i: multiples of 4 get "BM", the other even numbers the two bytes that
    // open a JPEG, and odd ones stay random. Lengths run from 0 to 199, and strings under two
    // bytes are left alone because there is no room for a signature.
    for (int i = 0; i < 1000; ++i) {
        std::string bytes(random() % 200, '\0');
        for (char& b : bytes) b = static_cast<char>(random());
        // Half of them with a signature, so they reach the decoders.
        if (i % 2 == 0 && bytes.size() >= 2) bytes.replace(0, 2, i % 4 == 0 ? "BM" : "\xFF\xD8");
        inputs.push_back(std::move(bytes));
    }
    for (const std::string& bytes : inputs) {
        Result<DecodedImage> image = decode_image(bytes, PixelLayout::Rgb8);
        // Either outcome is accepted, since a changed pixel byte still leaves a valid picture, but
        // a refusal must carry a reason.
        if (!image.ok()) {
            EXPECT_FALSE(image.error().empty());
            continue;
        }
        // The buffer must match the reported size exactly, or a caller that walks it by width and
        // height would run past its end.
        EXPECT_EQ(image->pixels.size(), std::size_t(image->width) * image->height * 3);
        // Nothing decoded from under 300 bytes may be large.
        EXPECT_LE(image->pixels.size(), 64u * 1024 * 1024);
    }
}

}  // namespace
}  // namespace rk::map
