// Tests of icon import: the widened strip, the squeezed tile, replacing
// without blending, the decoders chosen by ending or content, the pending
// strip and the refusals.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/src/json.hpp"
#include "gamefiles/tests/temp_tree.hpp"
#include "map/src/icon_import.hpp"
#include "map/src/icon_strips.hpp"
#include "test_dds.hpp"

namespace rk::map {
namespace {

using gamefiles::test::GameTree;
using test::numbered_strip;
using test::rgba_at;
using test::Rgba;

// Runs import_icon_frame on small temporary game trees and decodes the strip it returns back to
// pixels, so the checks see the bytes a caller would get. An ImportFixture writes the source
// picture and builds the request; strip_of does the decoding. Frames of numbered_strip carry their
// number in red, which tells an untouched frame from a cleared or replaced one. The last test
// feeds imported_icon_json fixed values and needs no import.
constexpr Rgba kIconColor{9, 8, 7, 255};

std::vector<std::uint8_t> solid_rgba(std::uint32_t width, std::uint32_t height, Rgba color) {
    return test::rgba_pixels(width, height, [color](auto, auto) { return color; });
}

// A game tree that also builds requests. request() takes the source relative to the tree's root
// and sets no pending strip, so the strip is read from the installation. picture() writes its file
// and returns the name, so it can stand as an argument of request(): the file exists before the
// import runs.
struct ImportFixture : GameTree {
    IconImportRequest request(std::string kind, std::uint32_t frame, std::string source) const {
        return {(root / "game").string(), (root / "mod").string(), std::move(kind), frame, path(source), std::nullopt};
    }
    // A 100 × 50 PNG of one colour, the usual picture.
    std::string picture(Rgba color = kIconColor, std::string name = "pic.png") const {
        write(name, test::png_of(solid_rgba(100, 50, color), 100, 50, PixelLayout::Rgba8));
        return name;
    }
};

// ASSERT macros can't be used in a function that returns a value, so a failed decode is recorded
// with EXPECT and answered with an empty image.
DecodedImage strip_of(const ImportedIcon& icon) {
    Result<DecodedImage> strip =
        read_dds_bgra(std::string_view(reinterpret_cast<const char*>(icon.strip.data()), icon.strip.size()));
    EXPECT_TRUE(strip.ok()) << (strip.ok() ? "" : strip.error());
    return strip.ok() ? std::move(strip).value() : DecodedImage{};
}

TEST(IconImport, the_strip_grows_to_the_frame_and_keeps_whole_frames) {
    struct Case {
        std::uint32_t width, frame;
        // The larger of the whole frames in the old strip and frame + 1, times 32. Width 960 has
        // 30 frames, and frame 40 makes it 41 × 32 = 1312, with 30 to 39 left clear. Width 330 has
        // 10 whole frames, so its last 10 pixels are dropped and 320 remain.
        std::uint32_t new_width;
        std::vector<std::uint32_t> clear_frames;
    };
    const Case cases[] = {
        {960, 40, 1312, {30, 35, 39}},
        {330, 3, 320, {}},
        {330, 9, 320, {}},
        {32, 0, 32, {}},
        // The last frame of the widest strip written.
        {64, 511, 16384, {2, 510}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " frame " + std::to_string(c.frame));
        ImportFixture tree;
        tree.write("game/gfx/interface/resources.dds", numbered_strip(c.width, 32));
        Result<ImportedIcon> icon = import_icon_frame(tree.request("trade_goods", c.frame, tree.picture()));
        ASSERT_TRUE(icon.ok()) << icon.error();
        EXPECT_EQ(icon->file, "gfx/interface/resources.dds");
        EXPECT_EQ(icon->frame_w, 32u);
        EXPECT_EQ(icon->frame_h, 32u);
        EXPECT_EQ(icon->frame, c.frame);
        // A DDS header takes 128 bytes, 4 of magic and 124 of fields, and each pixel 4: width 1312
        // gives 128 + 1312 × 32 × 4 = 168064.
        EXPECT_EQ(icon->strip.size(), 128u + std::size_t{c.new_width} * 32 * 4);
        const DecodedImage strip = strip_of(*icon);
        ASSERT_EQ(strip.width, c.new_width);
        for (std::uint32_t x : {c.frame * 32, c.frame * 32 + 31})
            for (std::uint32_t y : {0u, 31u}) EXPECT_EQ(rgba_at(strip, x, y), kIconColor);
        for (std::uint32_t frame : c.clear_frames) EXPECT_EQ(rgba_at(strip, frame * 32 + 5, 7), (Rgba{0, 0, 0, 0}));
        // The smaller width bounds the loop, since at 330 a step to x = 320 would lie outside the
        // new strip. The bottom right pixel of each old frame must still carry its number.
        for (std::uint32_t x = 0; x < std::min(c.width, c.new_width); x += 32)
            if (x / 32 != c.frame) {
                EXPECT_EQ(rgba_at(strip, x + 31, 31), (Rgba{std::uint8_t(x / 32), 100, 200, 255}));
            }
    }
}

TEST(IconImport, the_tile_is_the_picture_squeezed_to_the_strip_height) {
    ImportFixture tree;
    tree.write("game/gfx/interface/icon_religion.dds", numbered_strip(64, 32));
    // Red on the left half, blue on the right: squeezed, not letter-boxed.
    tree.write("halves.png", test::png_of(test::rgba_pixels(100, 50, [](std::uint32_t x, std::uint32_t) {
                                              return x < 50 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
                                          }),
                                          100, 50, PixelLayout::Rgba8));
    Result<ImportedIcon> icon = import_icon_frame(tree.request("religions", 1, "halves.png"));
    ASSERT_TRUE(icon.ok()) << icon.error();
    EXPECT_EQ(icon->file, "gfx/interface/icon_religion.dds");
    const DecodedImage tile = test::decoded_png(icon->tile_png);
    ASSERT_EQ(tile.width, 32u);
    ASSERT_EQ(tile.height, 32u);
    // Letter-boxing a 100 × 50 picture would leave the top and bottom rows without it, so both are
    // checked. The outer columns are used because scaling may mix the two colours near the middle.
    for (std::uint32_t y : {0u, 31u}) {
        EXPECT_EQ(rgba_at(tile, 0, y), (Rgba{255, 0, 0, 255}));
        EXPECT_EQ(rgba_at(tile, 31, y), (Rgba{0, 0, 255, 255}));
    }
    const DecodedImage strip = strip_of(*icon);
    EXPECT_EQ(rgba_at(strip, 32, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(rgba_at(strip, 63, 31), (Rgba{0, 0, 255, 255}));
}

TEST(IconImport, a_semi_transparent_picture_replaces_the_frame) {
    ImportFixture tree;
    tree.write("game/gfx/interface/icon_religion.dds", numbered_strip(96, 32));
    const Rgba glass{200, 100, 50, 128};
    Result<ImportedIcon> icon = import_icon_frame(tree.request("religions", 1, tree.picture(glass)));
    ASSERT_TRUE(icon.ok()) << icon.error();
    const DecodedImage strip = strip_of(*icon);
    // Blending over the old frame, whose pixels are 1, 100, 200 and opaque, would give a red of
    // about 101 and an alpha of 255; the picture's own four values must stand there instead. The
    // next two checks take the pixels just outside the frame, x = 31 and 64.
    EXPECT_EQ(rgba_at(strip, 40, 10), glass);
    EXPECT_EQ(rgba_at(strip, 31, 10), (Rgba{0, 100, 200, 255}));
    EXPECT_EQ(rgba_at(strip, 64, 10), (Rgba{2, 100, 200, 255}));
}

TEST(IconImport, pictures_decode_by_ending_or_content) {
    struct Case {
        const char* name;
        // The content need not fit the name: pic.jpg and pic hold a PNG, and pic.png holds a BMP.
        // TGA has no signature at its start, so those rows depend on the ending, and pic.TGA and
        // pic.Dds show that its case doesn't matter.
        std::string bytes;
    };
    const std::vector<std::uint8_t> rgba = solid_rgba(8, 4, kIconColor);
    const Case cases[] = {
        {"pic.TGA", test::tga_of(8, 4, rgba, 32, test::kTgaTopLeft)},
        {"pic.tga", test::tga_of(8, 4, rgba, 32, test::kTgaBottomLeft, true)},
        {"pic.jpg", test::png_of(rgba, 8, 4, PixelLayout::Rgba8)},
        {"pic", test::png_of(rgba, 8, 4, PixelLayout::Rgba8)},
        {"pic.png", test::bmp_rgb(8, 4, test::solid_rgb(8, 4, {9, 8, 7}), 24)},
        {"pic.Dds", test::dds_of(rgba, 8, 4)},
        {"pic.dds", test::dxt5_of(8, 4, 0xF800)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportFixture tree;
        tree.write("game/gfx/interface/icon_religion.dds", numbered_strip(32, 32));
        tree.write(c.name, c.bytes);
        Result<ImportedIcon> icon = import_icon_frame(tree.request("religions", 0, c.name));
        ASSERT_TRUE(icon.ok()) << icon.error();
        // 0xF800 has just the five red bits of a 5-6-5 colour set, so it decodes to full red. The
        // comparison is case-sensitive, so pic.Dds still expects kIconColor.
        const Rgba expected = std::string(c.name) == "pic.dds" ? Rgba{255, 0, 0, 255} : kIconColor;
        EXPECT_EQ(rgba_at(strip_of(*icon), 16, 16), expected);
    }
}

TEST(IconImport, a_compressed_game_strip_is_answered_uncompressed) {
    ImportFixture tree;
    tree.write("game/gfx/interface/resources.dds", test::dxt5_of(64, 32, 0x07E0));
    Result<ImportedIcon> icon = import_icon_frame(tree.request("trade_goods", 1, tree.picture()));
    ASSERT_TRUE(icon.ok()) << icon.error();
    const DecodedImage strip = strip_of(*icon);
    ASSERT_EQ(strip.width, 64u);
    // Frame 0 keeps the game's colour: 0x07E0 sets the six green bits of a 5-6-5 colour, which is
    // full green.
    EXPECT_EQ(rgba_at(strip, 0, 0), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(rgba_at(strip, 32, 0), kIconColor);
}

TEST(IconImport, a_pending_strip_needs_no_installation) {
    ImportFixture tree;
    IconImportRequest request = tree.request("religions", 2, tree.picture());
    // Opening this folder would fail with "Base game not found", as a later test shows, so success
    // means the pending strip was used without it.
    request.game.install_path = tree.path("missing");
    // Frames are 16 × 16 here, so the strip has 4 of them and frame 2 covers x from 32 to 47. x =
    // 17 lies in frame 1 and x = 50 in frame 3, and both keep their numbers.
    const std::string pending = numbered_strip(64, 16);
    request.pending_strip = std::vector<std::uint8_t>(pending.begin(), pending.end());
    Result<ImportedIcon> icon = import_icon_frame(request);
    ASSERT_TRUE(icon.ok()) << icon.error();
    const DecodedImage strip = strip_of(*icon);
    EXPECT_EQ(strip.width, 64u);
    EXPECT_EQ(rgba_at(strip, 17, 3), (Rgba{1, 100, 200, 255}));
    EXPECT_EQ(rgba_at(strip, 40, 3), kIconColor);
    EXPECT_EQ(rgba_at(strip, 50, 3), (Rgba{3, 100, 200, 255}));
}

TEST(IconImport, refusals) {
    struct Case {
        const char* kind;
        std::uint32_t frame;
        const char* source;
        std::string strip;
        std::string error;
        // Set where the text goes on with a reason the table doesn't spell out; the test then also
        // demands that something follows the prefix.
        bool prefix_only = false;
    };
    // A strip may be 16384 pixels wide, which is 512 frames of 32 or 16384 frames of 1, so 511 is
    // the last frame allowed at height 32 and 512 the first refused. Frame 4294967295 guards
    // against overflow: adding 1 in 32 bits would wrap to 0 and look small.
    const Case cases[] = {
        {"religion", 0, "pic.png", numbered_strip(64, 32), "import_icon: unsupported kind 'religion'"},
        {"religions", 0, "nothing.png", numbered_strip(64, 32), "Failed to read {}/nothing.png: ", true},
        {"religions", 0, "words.png", numbered_strip(64, 32), "Failed to decode image {}/words.png: ", true},
        {"religions", 0, "words.tga", numbered_strip(64, 32), "Failed to decode TGA {}/words.tga: ", true},
        {"religions", 0, "pic.png", "", "File not found: gfx/interface/icon_religion.dds"},
        {"religions", 0, "pic.png", "DDS ", "Can't import into the religions strip: ", true},
        {"trade_goods", 0, "pic.png", numbered_strip(0, 32),
         "Can't import into the trade_goods strip: strip has zero dimensions"},
        {"religions", 512, "pic.png", numbered_strip(64, 32),
         "Can't import into the religions strip: frame 512 is too large (a strip holds at most 512 frames of 32x32)"},
        {"religions", 100000, "pic.png", numbered_strip(64, 32),
         "Can't import into the religions strip: frame 100000 is too large (a strip holds at most 512 frames of "
         "32x32)"},
        {"religions", 4294967295u, "pic.png", numbered_strip(64, 1),
         "Can't import into the religions strip: frame 4294967295 is too large (a strip holds at most 16384 frames "
         "of 1x1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        ImportFixture tree;
        tree.picture();
        tree.write("words.png", "not a picture");
        tree.write("words.tga", "not a picture");
        const std::string rel = std::string(c.kind) == "trade_goods" ? "resources.dds" : "icon_religion.dds";
        // A row without strip bytes writes no file at all, which gives "File not found" and not a
        // decoding error.
        if (!c.strip.empty()) tree.write("game/gfx/interface/" + rel, c.strip);
        Result<ImportedIcon> icon = import_icon_frame(tree.request(c.kind, c.frame, c.source));
        ASSERT_FALSE(icon.ok());
        std::string expected = c.error;
        // The temporary root is known only at run time, so the table holds {} in its place.
        if (auto at = expected.find("{}"); at != std::string::npos) expected.replace(at, 2, tree.root.string());
        if (c.prefix_only) {
            EXPECT_TRUE(icon.error().starts_with(expected)) << icon.error();
            EXPECT_GT(icon.error().size(), expected.size()) << icon.error();
        } else {
            EXPECT_EQ(icon.error(), expected);
        }
    }
}

TEST(IconImport, a_missing_installation_is_the_context_error) {
    ImportFixture tree;
    IconImportRequest request = tree.request("religions", 0, tree.picture());
    // The same missing folder as in the pending strip test, but with no pending strip the import
    // has to open the game and fails there.
    request.game.install_path = tree.path("missing");
    Result<ImportedIcon> icon = import_icon_frame(request);
    ASSERT_FALSE(icon.ok());
    EXPECT_EQ(icon.error(), "Base game not found: " + tree.path("missing"));
}

TEST(IconImport, the_answer_writes_bytes_as_base64) {
    // Five bytes leave two in the last group: 1, 10, 99 give AQpj, and 100, 255 split into the
    // six-bit values 25, 15 and 60, which are Z, P and 8, plus one = of padding.
    EXPECT_EQ(imported_icon_json({"gfx/interface/resources.dds", {1, 10, 99, 100, 255}, {0}, 32, 32, 7}),
              R"({"file":"gfx/interface/resources.dds","strip":"AQpjZP8=","tilePng":"AA==","frameW":32,"frameH":32,"frame":7})");
    // The quote in the file name must be escaped, or the parse would fail. Two 0xff bytes give
    // "//8=", which shows the standard alphabet with its slash, and an empty tile gives an empty
    // string.
    const Json parsed = Json::parse(imported_icon_json({"a\"b", {0xff, 0xff}, {}, 1, 1, 0}));
    EXPECT_EQ(parsed["file"], "a\"b");
    EXPECT_EQ(parsed["strip"], "//8=");
    EXPECT_EQ(parsed["tilePng"], "");
}

}  // namespace
}  // namespace rk::map
