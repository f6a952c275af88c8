// Tests of the country flags: a flag read from the mod or the game as an RGB
// PNG of its own size, tags refused before anything is read, and pictures of
// every ending made into the 128 × 128 TGA with its preview.
#include "map/src/country_flags.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/tests/temp_tree.hpp"
#include "map/src/image_codec.hpp"
#include "map/src/tga_decoder.hpp"
#include "test_bitmaps.hpp"
#include "test_jpeg.hpp"

namespace rk::map {
namespace {

using gamefiles::test::GameTree;
using gamefiles::test::TempTree;
using test::kTgaBottomLeft;
using test::kTgaTopLeft;
using test::solid_rgb;
using test::tga_of;

// Every pixel its own colour.
std::vector<std::uint8_t> distinct_rgb(std::uint32_t width, std::uint32_t height, std::uint8_t seed) {
    std::vector<std::uint8_t> rgb;
    // The channels are cut to 8 bits, so the pattern starts again after 256 pixels, which is every
    // two rows at width 128. Neighbouring rows still differ, and turning 128 rows upside down
    // swaps even with odd rows, so a flipped picture is noticed.
    for (std::uint32_t i = 0; i < width * height; ++i)
        rgb.insert(rgb.end(), {std::uint8_t(seed + 9 * i), std::uint8_t(250 - 5 * i), std::uint8_t(seed ^ i)});
    return rgb;
}

// The PNG answer decoded, after checking it is 8-bit RGB (colour type 2).
DecodedImage png_pixels(const std::vector<std::uint8_t>& png) {
    // EXPECT does not leave the function, so the size is tested again before bytes 24 and 25 are
    // read. They follow the 8-byte signature, the 8 bytes of chunk length and type, and 4 bytes
    // each for width and height. ASSERT cannot be used in a function that returns a value.
    EXPECT_GT(png.size(), 25u);
    if (png.size() > 25) {
        EXPECT_EQ(png[24], 8);
        EXPECT_EQ(png[25], 2);
    }
    Result<DecodedImage> image = decode_image(std::string(png.begin(), png.end()), PixelLayout::Rgb8);
    EXPECT_TRUE(image.ok()) << (image.ok() ? "" : image.error());
    // After a failed decode the caller gets an empty picture, so its size and pixel checks fail
    // instead of an error being opened as a value.
    return image.ok() ? *image : DecodedImage{};
}

// Had any of these tags got past the check, its flag would load and ok() would be true, since the
// file is there and decodes.
TEST(CountryFlags, refused_tags_fail_before_any_file_is_read) {
    GameTree tree;
    const std::string readable = tga_of(2, 2, solid_rgb(2, 2, {1, 2, 3}), 24, kTgaTopLeft);
    // A file waits under every refused name, so only the check can stop them.
    const std::vector<std::string> tags = {"SW", "ABCD", "S-E", "S E", "..S", "S\xC3\x89", "sw_"};
    for (const std::string& tag : tags) tree.write("game/gfx/flags/" + tag + ".tga", readable);
    const gamefiles::GameContext context = tree.open(false);
    for (const std::string& tag : tags) {
        Result<gamefiles::EncodedImage> png = load_country_flag_png(context, tag);
        ASSERT_FALSE(png.ok()) << tag;
        EXPECT_EQ(png.error(), "Invalid country tag: " + tag);
    }
    // The empty tag is tested apart from the loop and has no waiting file; the message then ends
    // right after the colon and space.
    Result<gamefiles::EncodedImage> empty = load_country_flag_png(context, "");
    ASSERT_FALSE(empty.ok());
    EXPECT_EQ(empty.error(), "Invalid country tag: ");
}

// The sizes 6 × 4, 3 × 2 and 4 × 3 must come back unchanged: reading a flag does not scale it to
// 128 × 128. The files mix bottom-up and top-down rows, and the PNG must be top-down for each.
TEST(CountryFlags, flag_from_the_mod_or_else_the_game_at_its_own_size) {
    GameTree tree;
    const std::vector<std::uint8_t> swe = distinct_rgb(6, 4, 1);
    const std::vector<std::uint8_t> lower = distinct_rgb(3, 2, 50);
    const std::vector<std::uint8_t> nor_game = solid_rgb(128, 128, {200, 0, 0});
    const std::vector<std::uint8_t> nor_mod = distinct_rgb(128, 128, 7);
    // 32-bit with a transparent left half: the stored colour shows.
    std::vector<std::uint8_t> dan_rgba;
    // The alpha follows the column: i % 4 is x in a picture 4 wide, so columns 0 and 1 get alpha 0
    // and columns 2 and 3 get 255. The expected picture has one colour throughout, which rules out
    // blending by alpha.
    for (std::uint32_t i = 0; i < 4 * 3; ++i) dan_rgba.insert(dan_rgba.end(), {200, 16, 46, std::uint8_t(i % 4 < 2 ? 0 : 255)});
    const std::vector<std::uint8_t> dan = solid_rgb(4, 3, {200, 16, 46});
    tree.write("game/gfx/flags/SWE.tga", tga_of(6, 4, swe, 24, kTgaBottomLeft));
    // SWE.tga and swe.tga are two files with different pictures, so this test needs a file system
    // that tells upper from lower case.
    tree.write("game/gfx/flags/swe.tga", tga_of(3, 2, lower, 24, kTgaTopLeft));
    // The low four bits of the descriptor byte give the number of alpha bits, here 8, beside the
    // flag for the top-left origin.
    tree.write("game/gfx/flags/DAN.tga", tga_of(4, 3, dan_rgba, 32, kTgaTopLeft | 8, true));
    tree.write("game/gfx/flags/NOR.tga", tga_of(128, 128, nor_game, 24, kTgaTopLeft));
    // The game and the mod both have NOR in the same size, so just the pixels can tell which file
    // was used.
    tree.write("mod/gfx/flags/NOR.tga", tga_of(128, 128, nor_mod, 24, kTgaBottomLeft, true));
    const gamefiles::GameContext context = tree.open(true);
    const struct {
        const char* tag;
        std::uint32_t width, height;
        // A reference to one of the vectors above, which therefore have to outlive the table.
        const std::vector<std::uint8_t>& rgb;
    } cases[] = {
        {"SWE", 6, 4, swe}, {"swe", 3, 2, lower}, {"DAN", 4, 3, dan}, {"NOR", 128, 128, nor_mod},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        Result<gamefiles::EncodedImage> png = load_country_flag_png(context, c.tag);
        ASSERT_TRUE(png.ok()) << png.error();
        const DecodedImage image = png_pixels(*png);
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        EXPECT_EQ(image.pixels, c.rgb);
    }
}

// Failures to find or read the file name its path, while failures to decode it name the tag and
// pass on the decoder's reason.
TEST(CountryFlags, unreadable_flags_name_the_file_or_the_tag) {
    GameTree tree;
    const std::string tga = tga_of(2, 2, solid_rgb(2, 2, {1, 2, 3}), 24, kTgaTopLeft);
    tree.write("game/gfx/flags/SWE.tga", tga);
    tree.write("game/gfx/flags/CUT.tga", tga.substr(0, tga.size() - 1));
    // PNG is a valid three-letter tag here; the file has the .tga ending but PNG content, which
    // the decoder recognises and names.
    tree.write("game/gfx/flags/PNG.tga", test::png_of(solid_rgb(2, 2, {1, 2, 3}), 2, 2));
    tree.unreadable("game/gfx/flags/UNR.tga");
    const gamefiles::GameContext context = tree.open(false);
    const struct {
        const char* tag;
        std::string error;
    } cases[] = {
        {"FIN", "File not found: gfx/flags/FIN.tga"},
        // The tag is used as given: no upper-casing finds SWE.tga.
        {"Swe", "File not found: gfx/flags/Swe.tga"},
        {"CUT", "Failed to load flag for CUT: TGA pixel data is truncated"},
        {"PNG", "Failed to load flag for PNG: not a TGA file (the content is PNG)"},
        {"UNR", "Failed to read gfx/flags/UNR.tga: "},
    };
    for (const auto& c : cases) {
        Result<gamefiles::EncodedImage> png = load_country_flag_png(context, c.tag);
        ASSERT_FALSE(png.ok()) << c.tag;
        // Compared as a prefix, because the message for the unreadable file goes on after the
        // colon. The full message is printed when the comparison fails.
        EXPECT_EQ(png.error().substr(0, c.error.size()), c.error) << png.error();
    }
}

// Three bands side by side, red, green and blue.
std::vector<std::uint8_t> bands_rgb(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> rgb;
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            // Integer division gives three equal bands: at width 300, columns 0 to 99 are band 0,
            // 100 to 199 band 1 and 200 to 299 band 2.
            const std::uint32_t band = x * 3 / width;
            rgb.insert(rgb.end(), {std::uint8_t(band == 0 ? 255 : 0), std::uint8_t(band == 1 ? 255 : 0),
                                   std::uint8_t(band == 2 ? 255 : 0)});
        }
    return rgb;
}

TEST(CountryFlags, a_300_by_100_picture_is_stretched_to_the_128_square_flag) {
    TempTree tree;
    const std::string path = tree.write("bands.png", test::png_of(bands_rgb(300, 100), 300, 100)).string();
    Result<FlagImages> flag = convert_flag_image(path);
    ASSERT_TRUE(flag.ok()) << flag.error();
    const std::vector<std::uint8_t>& tga = flag->tga;
    // An 18-byte header and 128 × 128 pixels of 3 bytes: 18 + 49152 = 49170.
    ASSERT_EQ(tga.size(), 49170u);
    // Type 2 is uncompressed true colour, byte 16 the bits per pixel, and 0x20 in byte 17 says
    // that the rows start at the top left.
    EXPECT_EQ(tga[2], 2);
    EXPECT_EQ(tga[16], 24);
    EXPECT_EQ(tga[17], 0x20);
    // Blue, green, red: the top-left pixel is the picture's red.
    EXPECT_EQ(std::vector<std::uint8_t>(tga.begin() + 18, tga.begin() + 21), (std::vector<std::uint8_t>{0, 0, 255}));
    // The last pixel is the bottom-right one, in the blue band; blue comes first in the file,
    // hence 255, 0, 0.
    EXPECT_EQ(std::vector<std::uint8_t>(tga.end() - 3, tga.end()), (std::vector<std::uint8_t>{255, 0, 0}));
    // Stretched, not cropped: the middle band fills the middle of the bottom row.
    const std::size_t bottom_middle = 18 + (127 * 128 + 64) * 3;
    EXPECT_EQ(std::vector<std::uint8_t>(tga.begin() + bottom_middle, tga.begin() + bottom_middle + 3),
              (std::vector<std::uint8_t>{0, 255, 0}));
    // The finished TGA is decoded again and compared with the preview, so the preview must show
    // exactly the pixels that the flag file holds.
    Result<DecodedImage> from_tga = decode_tga(std::string(tga.begin(), tga.end()), PixelLayout::Rgb8);
    ASSERT_TRUE(from_tga.ok()) << from_tga.error();
    const DecodedImage preview = png_pixels(flag->preview);
    EXPECT_EQ(preview.width, 128u);
    EXPECT_EQ(preview.height, 128u);
    EXPECT_EQ(preview.pixels, from_tga->pixels);
}

// The ending picks the decoder whatever its case, as b.PNG, d.JPEG and g.Tga show. Pictures with
// an alpha channel are accepted too and still give a 24-bit flag, since the size of 49170 bytes
// leaves no room for a fourth channel.
TEST(CountryFlags, every_decodable_ending_converts) {
    TempTree tree;
    const std::vector<std::uint8_t> teal = solid_rgb(40, 30, {0, 128, 128});
    const std::vector<std::uint8_t> rgba(40 * 30 * 4, 128);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"a.png", test::png_of(teal, 40, 30)},
        {"b.PNG", test::png_of(rgba, 40, 30, PixelLayout::Rgba8)},
        {"c.jpg", test::jpeg_of(teal, 40, 30)},
        {"d.JPEG", test::jpeg_of(teal, 40, 30)},
        {"e.bmp", test::bmp_rgb(40, 30, teal)},
        {"f.tga", tga_of(40, 30, teal, 24, kTgaBottomLeft, true)},
        {"g.Tga", tga_of(40, 30, rgba, 32, kTgaTopLeft)},
    };
    for (const auto& c : cases) {
        Result<FlagImages> flag = convert_flag_image(tree.write(c.name, c.bytes).string());
        ASSERT_TRUE(flag.ok()) << c.name << ": " << flag.error();
        EXPECT_EQ(flag->tga.size(), 49170u) << c.name;
        EXPECT_EQ(png_pixels(flag->preview).width, 128u) << c.name;
    }
}

// The content is not used to choose another decoder: a JPEG named .png is refused with both
// formats named. For the cut BMP the numbers are 4 rows of 4 × 3 = 12 bytes after 54 bytes of
// headers, so 54 + 48 = 102 are needed and 60 are there.
TEST(CountryFlags, an_unusable_picture_fails_naming_the_path) {
    TempTree tree;
    const std::vector<std::uint8_t> teal = solid_rgb(4, 4, {0, 128, 128});
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"jpeg.png", test::jpeg_of(teal, 4, 4), "not a PNG file (the content is JPEG)"},
        {"png.jpg", test::png_of(teal, 4, 4), "not a JPEG file (the content is PNG)"},
        {"flag.gif", "GIF89a", "no image decoder for this file ending (expected PNG, JPEG, BMP or TGA)"},
        {"cut.bmp", test::bmp_rgb(4, 4, teal).substr(0, 60),
         "BMP pixel data is truncated: 4 rows of 12 bytes from offset 54 need 102 bytes, the file has 60"},
        {"cut.tga", tga_of(4, 4, teal, 24, kTgaTopLeft).substr(0, 30), "TGA pixel data is truncated"},
    };
    for (const auto& c : cases) {
        const std::string path = tree.write(c.name, c.bytes).string();
        Result<FlagImages> flag = convert_flag_image(path);
        ASSERT_FALSE(flag.ok()) << c.name;
        // The message holds the full path as it was passed in, followed by the decoder's own
        // reason.
        EXPECT_EQ(flag.error(), "Failed to read image " + path + ": " + c.reason);
    }
    const std::string missing = tree.path("missing.png");
    Result<FlagImages> flag = convert_flag_image(missing);
    ASSERT_FALSE(flag.ok());
    EXPECT_EQ(flag.error(), "Failed to read image " + missing + ": No such file or directory");
    const std::string folder = tree.root.string();
    // A folder exists and so gets past a mere existence check; it has to be reported as an error
    // and not as an empty picture.
    flag = convert_flag_image(folder);
    ASSERT_FALSE(flag.ok());
    EXPECT_EQ(flag.error(), "Failed to read image " + folder + ": Is a directory");
}

}  // namespace
}  // namespace rk::map
