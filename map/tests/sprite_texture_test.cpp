// Tests of a sprite's PNG: the texture chosen by the index, decoded by its
// file ending in any case, every refusal with its text, and texture paths
// that would lead outside the installation and the mod.
#include "map/src/sprite_texture.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/tests/temp_tree.hpp"
#include "map/src/image_codec.hpp"
#include "test_bitmaps.hpp"

namespace rk::map {
namespace {

using gamefiles::test::GameTree;
using test::dds_four_cc;
using test::dds_header;
using test::dds_words;
using test::kTgaTopLeft;
using test::tga_of;

// Builds the text of one .gfx file with a spriteType block per pair, in the order given. Names and
// paths go between the quotes unescaped, so a backslash reaches the parser as it stands and a
// quote inside a value would end it early.
std::string sprite_types(const std::vector<std::pair<std::string, std::string>>& sprites) {
    std::string out = "spriteTypes = {\n";
    for (const auto& [name, texture] : sprites)
        out += "  spriteType = { name = \"" + name + "\" texturefile = \"" + texture + "\" }\n";
    return out + "}\n";
}

// Turns the PNG back into raw pixels, so the tests compare colours and do not depend on how the
// encoder compresses. A failure to load and a failure to decode both come back as the result's own
// failure, which the callers print.
Result<std::vector<std::uint8_t>> png_pixels(const Result<gamefiles::EncodedImage>& png) {
    if (!png) return png.failure();
    // Rgba8 gives four bytes per pixel, the shape of kRed and kBlue. The view borrows the bytes of
    // png, which outlives the call.
    Result<DecodedImage> image =
        decode_image(std::string_view(reinterpret_cast<const char*>(png->data()), png->size()), PixelLayout::Rgba8);
    if (!image) return image.failure();
    return image->pixels;
}

// A success becomes a fixed word instead of a call to error(), so a sprite that loads against
// expectation shows up as a plain text mismatch.
std::string error_of(const Result<gamefiles::EncodedImage>& r) { return r.ok() ? "(encoded)" : r.error(); }

const std::vector<std::uint8_t> kRed{255, 0, 0, 255};
// Alpha 128 rather than 255 makes a lost or forced alpha channel visible.
const std::vector<std::uint8_t> kBlue{0, 0, 255, 128};

TEST(SpriteTexture, textures_decoded_by_their_ending_in_any_case) {
    GameTree tree;
    // With the default masks of DdsFormat, 0xFFFF0000 is alpha 255, red 255, green 0, blue 0,
    // which decodes to kRed.
    tree.write("game/gfx/red.DDS", dds_words(1, 1, {0xFFFF0000}));
    tree.write("game/gfx/blue.TGA", tga_of(1, 1, kBlue, 32, kTgaTopLeft));
    // BC1 with c0 = c1 = red, every index 0.
    tree.write("game/gfx/red_bc1.dds",
               dds_header(1, 1, dds_four_cc("DXT1")) + std::string("\x00\xF8\x00\xF8\0\0\0\0", 8));
    // The three paths also vary the separator: a backslash, a slash and a doubled slash must each
    // lead to the file under game/gfx.
    tree.write("game/interface/a.gfx",
               sprite_types({{"Red", "gfx\\red.DDS"}, {"Blue", "gfx/blue.TGA"}, {"Bc1", "gfx//red_bc1.dds"}}));
    const gamefiles::GameContext context = tree.open(false);
    const struct {
        const char* name;
        std::vector<std::uint8_t> pixels;
    } cases[] = {{"Red", kRed}, {"Blue", kBlue}, {"Bc1", kRed}};
    for (const auto& c : cases) {
        Result<std::vector<std::uint8_t>> pixels = png_pixels(load_sprite_png(context, c.name));
        // The assertion has to stop the test before the result is dereferenced below.
        ASSERT_TRUE(pixels.ok()) << c.name << ": " << pixels.error();
        EXPECT_EQ(*pixels, c.pixels) << c.name;
    }
}

// Both files define S, first as blue (0xFF0000FF) in a.gfx, then as red in b.gfx. Red is expected,
// so the definition in the later file name wins.
TEST(SpriteTexture, a_redefined_sprite_shows_its_last_texture) {
    GameTree tree;
    tree.write("game/gfx/a.dds", dds_words(1, 1, {0xFF0000FF}));
    tree.write("game/gfx/b.dds", dds_words(1, 1, {0xFFFF0000}));
    tree.write("game/interface/a.gfx", sprite_types({{"S", "gfx/a.dds"}}));
    tree.write("game/interface/b.gfx", sprite_types({{"S", "gfx/b.dds"}}));
    Result<std::vector<std::uint8_t>> pixels = png_pixels(load_sprite_png(tree.open(false), "S"));
    ASSERT_TRUE(pixels.ok()) << pixels.error();
    EXPECT_EQ(*pixels, kRed);
}

TEST(SpriteTexture, refusals) {
    GameTree tree;
    // Nine bytes, fewer than the 18 of a TGA header. The text is kept because the same bytes are
    // decoded directly further down.
    const std::string bad_tga = "not a tga";
    tree.write("game/gfx/bad.tga", bad_tga);
    // A 4x4 DXT1 picture is one block of 8 bytes; only 7 follow the header.
    tree.write("game/gfx/short.dds", dds_header(4, 4, dds_four_cc("DXT1")) + "1234567");
    // A picture of 0x0 is expected to get past the decoder and fail in the PNG encoder, as the
    // message shows.
    tree.write("game/gfx/empty.dds", dds_header(0, 0, {}));
    // This is a valid PNG, so its refusal comes from the file ending and not from the content.
    tree.write("game/gfx/x.png", test::png_of({1, 2, 3}, 1, 1));
    // The whole file name is "dds" without a dot, which must not count as a .dds ending.
    tree.write("game/dds", "x");
    tree.write("game/interface/a.gfx", sprite_types({{"Tga", "gfx/bad.tga"},
                                                     {"Short", "gfx/short.dds"},
                                                     {"Empty", "gfx/empty.dds"},
                                                     {"Png", "gfx/x.png"},
                                                     {"Tiny", "dds"},
                                                     {"Missing", "gfx/missing.dds"}}));
    // The decoder's own reason is taken from a direct call, so the case below pins the text around
    // it and not its wording.
    const std::string tga_reason = decode_image_as(bad_tga, ImageFormat::Tga, PixelLayout::Rgba8).error();
    // "tga" differs from the defined sprite "Tga" only in case and must not be found: endings
    // ignore case, sprite names do not.
    const struct {
        const char* name;
        std::string message;
    } cases[] = {
        {"Nobody", "Sprite not found: Nobody"},
        {"tga", "Sprite not found: tga"},
        {"Tga", "Failed to decode TGA gfx/bad.tga: " + tga_reason},
        {"Short", "truncated compressed DDS data"},
        {"Empty", "PNG encode failed: a PNG needs at least one pixel"},
        {"Png", "unsupported texture format: gfx/x.png"},
        {"Tiny", "unsupported texture format: dds"},
        {"Missing", "File not found: gfx/missing.dds"},
    };
    const gamefiles::GameContext context = tree.open(false);
    for (const auto& c : cases) EXPECT_EQ(error_of(load_sprite_png(context, c.name)), c.message) << c.name;
}

TEST(SpriteTexture, texture_paths_leading_outside_are_not_found) {
    GameTree tree;
    // The target is a valid texture that really exists, so a refusal can come only from the path.
    // Its full path serves as the last escape.
    const std::string outside = tree.write("outside/secret.dds", dds_words(1, 1, {0xFFFF0000})).string();
    tree.write("game/gfx/ok.dds", dds_words(1, 1, {0xFFFF0000}));
    const std::vector<std::string> escapes = {"../outside/secret.dds", "gfx/../../outside/secret.dds",
                                              "gfx\\..\\..\\outside\\secret.dds", outside};
    // The control case: a sprite defined in the mod still reaches a texture of the game folder.
    std::vector<std::pair<std::string, std::string>> sprites = {{"Ok", "gfx/ok.dds"}};
    for (std::size_t i = 0; i < escapes.size(); ++i) sprites.emplace_back("Escape" + std::to_string(i), escapes[i]);
    tree.write("mod/interface/mod.gfx", sprite_types(sprites));
    const gamefiles::GameContext context = tree.open(true);
    EXPECT_TRUE(load_sprite_png(context, "Ok").ok());
    for (std::size_t i = 0; i < escapes.size(); ++i) {
        std::string shown = escapes[i];
        // The message shows the path with forward slashes, so "gfx\..\..\outside\secret.dds" is
        // expected as "gfx/../../outside/secret.dds".
        for (char& c : shown) c = c == '\\' ? '/' : c;
        EXPECT_EQ(error_of(load_sprite_png(context, "Escape" + std::to_string(i))), "File not found: " + shown)
            << escapes[i];
    }
}

}  // namespace
}  // namespace rk::map
