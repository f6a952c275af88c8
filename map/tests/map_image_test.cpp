// Tests of the map-mode images: the pixel pass on hand-made province maps,
// the PNG length check, the step order of a render and the image cache rule.
#include "map/src/map_image.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "gamefiles/tests/temp_tree.hpp"
#include "map/src/image_codec.hpp"
#include "map/tests/test_bitmaps.hpp"
#include "map/tests/testdata_install.hpp"
#include "view_date.hpp"
#include "province_maps.hpp"

namespace rk::map {
namespace {

using gamefiles::test::GameTree;
using Pixel = std::array<std::uint8_t, 3>;

using test::kDate;

constexpr Pixel kWater{164, 186, 201};
// Every channel of kWater at 86 percent with the fraction cut off: 164 gives 141.04, 186 gives
// 159.96 and 201 gives 172.86. Rounding to nearest would end in 160 and 173 and fail the cases
// below.
constexpr Pixel kDarkWater{141, 159, 172};
constexpr Pixel kBorder{96, 96, 94};
constexpr Pixel kLand{200, 200, 196};
constexpr Pixel kOwner{10, 20, 30};
constexpr Pixel kController{40, 50, 60};
constexpr std::uint32_t kNo = kNoProvince;

PackedRgb packed(Pixel p) { return pack_rgb(p[0], p[1], p[2]); }

using test::map_of;

// Groups the bytes in threes and keeps their order, so the pixel at (x, y) sits at index y * width
// + x. The bound i + 2 < size drops an incomplete last group instead of reading past the end, and
// an empty buffer gives no pixels.
std::vector<Pixel> pixels_of(const std::vector<std::uint8_t>& rgb) {
    std::vector<Pixel> out;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) out.push_back({rgb[i], rgb[i + 1], rgb[i + 2]});
    return out;
}

// A pixel is compared with its left and upper neighbours, and a differing id marks it as an edge.
// Between two water provinces the edge is darkened water; as soon as one side is land or undefined
// it is kBorder, even when the marked pixel itself is water. The first argument of map_of is the
// width, so eight ids at width 4 make two rows.
TEST(paint_map, borders_fall_on_the_right_or_lower_pixel_of_a_boundary) {
    struct Case {
        const char* behaviour;
        ProvinceMap map;
        ModeColors colors;
        std::vector<Pixel> expected;
    };
    ModeColors owned;
    owned.colors = {{1, packed(kOwner)}};
    ModeColors climate;
    // No table entry is set here, so the whole one-province map must fall back to this value
    // instead of the usual kLand.
    climate.default_land = kClimateLandColor;
    const Pixel climate_land{126, 171, 97};
    const Case cases[] = {
        {"sea beside sea darkens, truncated", map_of(4, {10, 10, 11, 11}, {10, 11}), {},
         {kWater, kWater, kDarkWater, kWater}},
        {"land beside sea, every row", map_of(4, {1, 1, 10, 10, 1, 1, 10, 10}, {10}), {},
         {kLand, kLand, kBorder, kWater, kLand, kLand, kBorder, kWater}},
        {"sea above sea darkens the lower pixel", map_of(1, {10, 11}, {10, 11}), {}, {kWater, kDarkWater}},
        {"land above land borders the lower pixel", map_of(2, {1, 1, 2, 2}), {}, {kLand, kLand, kBorder, kBorder}},
        {"undefined pixels are land with borders to defined ones", map_of(3, {kNo, kNo, 1, kNo, 10, 1}, {10}), {},
         {kLand, kLand, kBorder, kLand, kBorder, kBorder}},
        {"the left edge does not wrap", map_of(2, {1, 2}), {}, {kLand, kBorder}},
        {"a table colour beats the water colour", map_of(2, {1, 10}, {10}),
         [] {
             ModeColors c;
             c.colors = {{10, pack_rgb(1, 2, 3)}};
             return c;
         }(),
         {kLand, kBorder}},
        {"darkening applies to a water province's own colour", map_of(2, {10, 11}, {10, 11}),
         [] {
             ModeColors c;
             // The channels are chosen to show the truncation at both ends: 100 becomes 86, 255
             // becomes 219 (from 219.3) and 1 becomes 0 (from 0.86).
             c.colors = {{11, pack_rgb(100, 255, 1)}};
             return c;
         }(),
         {kWater, {86, 219, 0}}},
        {"a province's colour, default land elsewhere", map_of(3, {1, 1, 2}), owned, {kOwner, kOwner, kBorder}},
        {"the climate mode's default land", map_of(2, {1, 1}), climate, {climate_land, climate_land}},
    };
    for (const Case& c : cases) EXPECT_EQ(pixels_of(paint_map(c.map, c.colors)), c.expected) << c.behaviour;
}

// A pixel takes the stripe colour when bit 3 of x + y is set. In row 0 that is columns 8 to 15,
// with the base colour returning at 16; in row 1 both changes come one column earlier, at 7 and
// 15. Width 20 therefore covers a whole stripe and both its edges, and the single province keeps
// borders out of the picture.
TEST(paint_map, stripes_alternate_every_eight_pixels_along_the_diagonal) {
    ModeColors colors;
    colors.colors = {{1, packed(kOwner)}};
    colors.stripes = {{1, packed(kController)}};
    const std::vector<Pixel> pixels = pixels_of(paint_map(map_of(20, std::vector<std::uint32_t>(40, 1)), colors));
    for (std::size_t y = 0; y < 2; ++y)
        for (std::size_t x = 0; x < 20; ++x)
            EXPECT_EQ(pixels[y * 20 + x], ((x + y) & 8) ? kController : kOwner) << x << "," << y;

    // Stripes without an entry in the colour table: the gaps between them must show the default
    // land, so column 7 is kLand and column 8 the first rebel pixel.
    ModeColors rebels;
    rebels.stripes = {{1, kRebelColor}};
    const std::vector<Pixel> held = pixels_of(paint_map(map_of(10, std::vector<std::uint32_t>(10, 1)), rebels));
    EXPECT_EQ(held[7], kLand);
    EXPECT_EQ(held[8], (Pixel{80, 80, 80}));
}

TEST(paint_map, a_border_overrides_a_stripe) {
    ModeColors colors;
    colors.stripes = {{2, packed(kController)}};
    // Province 2 starts at column 8, where its stripe would show.
    std::vector<std::uint32_t> ids(16, 1);
    std::fill(ids.begin() + 8, ids.end(), 2);
    // Column 8 qualifies for both a border and a stripe, and the border must win. Column 9 has the
    // same id on its left and shows the stripe, which proves that stripes were active at all.
    const std::vector<Pixel> pixels = pixels_of(paint_map(map_of(16, ids), colors));
    EXPECT_EQ(pixels[8], kBorder);
    EXPECT_EQ(pixels[9], kController);
}

// Ids near the top of the 32-bit range must not be cut down, mixed up or used as an index into a
// table of that size. The ids 4000000000 and 4000000001 differ by one, yet the first is coloured
// land and the second is water.
TEST(paint_map, ids_beyond_the_dense_table_keep_their_colours) {
    ModeColors colors;
    // The small id 2 has a colour but no pixel, so a large id that was wrongly mapped onto it
    // would show as (4, 5, 6).
    colors.colors = {{4000000000u, pack_rgb(1, 2, 3)}, {2, pack_rgb(4, 5, 6)}};
    const std::vector<Pixel> pixels =
        pixels_of(paint_map(map_of(4, {4000000000u, 4000000000u, 3000000000u, 4000000001u}, {4000000001u}), colors));
    EXPECT_EQ(pixels, (std::vector<Pixel>{{1, 2, 3}, {1, 2, 3}, kBorder, kBorder}));
}

TEST(encode_map_png, a_buffer_of_the_wrong_length_fails) {
    // One byte short of the 12 that a 2x2 image with three bytes per pixel needs.
    const std::vector<std::uint8_t> rgb(2 * 2 * 3 - 1, 0);
    auto png = encode_map_png(rgb, 2, 2);
    ASSERT_FALSE(png.ok());
    // rfind with start position 0 succeeds just when the text begins with the prefix, so the
    // wording after the colon is left open.
    EXPECT_EQ(png.error().rfind("Failed to encode map image: ", 0), 0u) << png.error();
}


// A 4x2 game: province 1 (land, owned by AAA) on the left half, the sea
// province 2 on the right.
struct RenderTree : GameTree {
    // The files depend on one another: the bitmap's colours (1, 1, 1) and (2, 2, 2) are resolved
    // to ids by definition.csv, default.map makes id 2 water, and the owner AAA gets its colour
    // through the tag file and the country file. A change to one of them usually needs a matching
    // change in the others.
    RenderTree() {
        write("game/map/provinces.bmp", test::bmp_rgb(4, 2, {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2,  //
                                                              1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2}));
        write("game/map/definition.csv", "province;red;green;blue;x;x\n1;1;1;1;a;x\n2;2;2;2;b;x\n");
        write("game/map/default.map", "sea_starts = { 2 }\n");
        write("game/common/country_tags/00.txt", "AAA = \"countries/A.txt\"\n");
        write("game/common/countries/A.txt", "color = { 10 20 30 }\n");
        write("game/history/provinces/1 - A.txt", "owner = AAA\n");
        // Deliberately not the size of the 4x2 province map: a raw bitmap is expected to come back
        // in its own dimensions.
        write("game/map/heightmap.bmp", test::bmp_indexed(2, 1, {0, 1}, {{5, 5, 5}, {9, 9, 9}}));
    }
};

// Returns the pixels of an encoded image, or an empty list when the render or the decoding failed.
// EXPECT is used because gtest's ASSERT macros work only in functions returning void; the explicit
// checks of ok() take over the early return.
std::vector<Pixel> decoded(const Result<EncodedImage>& png) {
    EXPECT_TRUE(png.ok()) << png.error();
    if (!png.ok()) return {};
    auto image = decode_image(std::string_view(reinterpret_cast<const char*>(png->data()), png->size()),
                              PixelLayout::Rgb8);
    EXPECT_TRUE(image.ok()) << image.error();
    return image.ok() ? pixels_of(image->pixels) : std::vector<Pixel>{};
}

// Painted modes and bitmap modes side by side. In the painted ones the sea pixel in column 2
// becomes the border, as it lies right of land. The province colours and the heightmap come
// through without borders or darkening.
TEST(render_mode_image, modes_render_their_pixels) {
    RenderTree t;
    const gamefiles::GameContext context = t.open(false);
    const Pixel owner{10, 20, 30};
    struct Case {
        std::string_view mode;
        std::vector<Pixel> expected;
    };
    const Case cases[] = {
        {"political", {owner, owner, kBorder, kWater, owner, owner, kBorder, kWater}},
        {"provinces", {kLand, kLand, kBorder, kWater, kLand, kLand, kBorder, kWater}},
        {"province_colors", {{1, 1, 1}, {1, 1, 1}, {2, 2, 2}, {2, 2, 2}, {1, 1, 1}, {1, 1, 1}, {2, 2, 2}, {2, 2, 2}}},
        {"heightmap", {{5, 5, 5}, {9, 9, 9}}},
    };
    for (const Case& c : cases) EXPECT_EQ(decoded(render_mode_image(context, c.mode, kDate)), c.expected) << c.mode;
}

// The id is checked first, then the file is looked up, then it is decoded, and each step has its
// own message. RenderTree writes no terrain.bmp, so the second case stops at the lookup.
TEST(render_mode_image, failures_come_in_step_order) {
    RenderTree t;
    struct Case {
        const char* behaviour;
        std::string_view mode;
        std::string error;
    };
    const Case cases[] = {
        {"ids are compared exactly", "Political", "Unknown map mode: Political"},
        {"a missing raw bitmap", "terrain", "File not found: map/terrain.bmp"},
    };
    for (const Case& c : cases) {
        auto png = render_mode_image(t.open(false), c.mode, kDate);
        ASSERT_FALSE(png.ok()) << c.behaviour;
        EXPECT_EQ(png.error(), c.error) << c.behaviour;
    }
    // Starts with the BMP signature but has no valid header after it, so the file is found and the
    // failure moves on to the decoder.
    t.write("game/map/terrain.bmp", "BMnot a picture");
    auto undecodable = render_mode_image(t.open(false), "terrain", kDate);
    ASSERT_FALSE(undecodable.ok());
    EXPECT_EQ(undecodable.error().rfind("Failed to load map/terrain.bmp: ", 0), 0u) << undecodable.error();
}

// Painted modes load the province map before they look at the id, while the file bitmaps skip it.
// One broken definition.csv shows both: an unknown id reports the broken map, yet terrain and
// heightmap still render from the same context.
TEST(render_mode_image, raw_bitmaps_need_no_province_map) {
    RenderTree t;
    // The map's size, or the province map would fail on that first.
    t.write("game/map/terrain.bmp", test::bmp_indexed(4, 2, {1, 0, 0, 0, 0, 0, 0, 1}, {{5, 5, 5}, {9, 9, 9}}));
    // Replaces the good table from RenderTree with a header and one unusable row, leaving no
    // definitions.
    t.write("game/map/definition.csv", "province;red;green;blue;x;x\nnot a row\n");
    const gamefiles::GameContext context = t.open(false);
    auto unknown = render_mode_image(context, "Political", kDate);
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.error(), "map/definition.csv contained no province definitions")
        << "the province map fails before the id is checked";
    const Pixel a{9, 9, 9}, b{5, 5, 5};
    // Palette index 1 is used in the first and last pixel only, so a picture flipped in one
    // direction would not match.
    EXPECT_EQ(decoded(render_mode_image(context, "terrain", kDate)), (std::vector<Pixel>{a, b, b, b, b, b, b, a}));
    EXPECT_EQ(decoded(render_mode_image(context, "heightmap", kDate)), (std::vector<Pixel>{{5, 5, 5}, {9, 9, 9}}));
}

// A map big enough for the encoder's bands: the image painted row by row as
// the encoder takes it is the PNG of the map painted whole.
TEST(render_mode_image, rows_painted_for_the_encoder_give_the_png_of_the_painted_map) {
    constexpr std::uint32_t kSide = 1200;
    std::vector<std::uint8_t> rgb(std::size_t(kSide) * kSide * 3);
    // Writes the id into all three channels, matching the rows of definition.csv below. A pixel's
    // border depends on the row above it, so slanted edges matter here: they cross many rows,
    // including ones whose upper neighbour may belong to another band.
    for (std::uint32_t y = 0; y < kSide; ++y)
        for (std::uint32_t x = 0; x < kSide; ++x) {
            // Provinces 1 to 3 in slanted bands, the sea province 4 below a line.
            const std::uint8_t id = x + y / 2 < 500 ? 1 : (x * 3 + y) % 700 < 350 ? 2 : 3;
            // The sea begins below row 1000 + x / 20: at row 1001 in column 0 and at row 1060 in
            // column 1199.
            const std::uint8_t value = y > kSide - 200 + x / 20 ? 4 : id;
            std::fill_n(rgb.begin() + (std::size_t(y) * kSide + x) * 3, 3, value);
        }
    GameTree t;
    t.write("game/map/provinces.bmp", test::bmp_rgb(kSide, kSide, rgb));
    t.write("game/map/definition.csv", "province;red;green;blue;x;x\n1;1;1;1;a;x\n2;2;2;2;b;x\n3;3;3;3;c;x\n4;4;4;4;d;x\n");
    t.write("game/map/default.map", "sea_starts = { 4 }\n");
    const gamefiles::GameContext context = t.open(false);
    // Guards the purpose of the test: with a single band the comparison at the end would hold
    // without exercising the joins between bands.
    ASSERT_GT(png_bands(std::size_t(kSide) * 3, kSide).bands, 1u);
    auto map = cached_province_map(gamefiles::cache_key(context), context);
    ASSERT_TRUE(map.ok()) << map.error();
    Result<ModeColors> colors = mode_colors(context, **map, "provinces", kDate);
    ASSERT_TRUE(colors.ok()) << colors.error();
    Result<EncodedImage> whole = encode_map_png(paint_map(**map, *colors), kSide, kSide);
    Result<EncodedImage> rendered = render_mode_image(context, "provinces", kDate);
    ASSERT_TRUE(whole.ok()) << whole.error();
    ASSERT_TRUE(rendered.ok()) << rendered.error();
    // Compares the encoded bytes, not the decoded pixels, so the two paths must also agree on
    // filtering, compression and band layout.
    EXPECT_EQ(*rendered, *whole);
}

TEST(render_mode_image, simple_terrain_on_the_small_installation) {
    const std::vector<Pixel> pixels = decoded(render_mode_image(test::testdata_install(), "simple_terrain", kDate));
    // Must stop the test here: after a failed decode the list is empty and the lookups below would
    // index past its end.
    ASSERT_EQ(pixels.size(), 16u * 8u);
    auto at = [&](std::size_t x, std::size_t y) { return pixels[y * 16 + x]; };
    EXPECT_EQ(at(1, 3), (Pixel{124, 186, 78})) << "province 1, grasslands";
    EXPECT_EQ(at(6, 4), (Pixel{42, 96, 48})) << "province 2, forest";
    EXPECT_EQ(at(12, 4), kWater) << "the sea keeps the water colour";
    EXPECT_EQ(at(5, 4), kBorder) << "province 2's left edge";
}

// The limit is checked before the key is looked up. With 24 images held, even a request for one of
// them empties the cache first and leaves just the new render.
TEST(render_map_mode_cached, a_full_cache_is_emptied_before_the_lookup) {
    RenderTree t;
    const gamefiles::GameContext context = t.open(false);
    // The cache outlives a single test, so it is cleared here to make the counts start at zero,
    // and again at the end for whatever runs next.
    gamefiles::clear_map_image_cache();
    // The date is part of the key: 23 days of one mode give 23 entries, one below the number that
    // triggers the emptying.
    for (std::uint32_t day = 1; day <= 23; ++day)
        ASSERT_TRUE(render_map_mode_cached(context, "provinces", {1444, 1, day}).ok());
    ASSERT_EQ(gamefiles::map_image_cache_len(), 23u);
    ASSERT_TRUE(render_map_mode_cached(context, "provinces", {1444, 1, 1}).ok());
    EXPECT_EQ(gamefiles::map_image_cache_len(), 23u) << "a cached key renders nothing";
    EXPECT_FALSE(render_map_mode_cached(context, "Political", {1444, 1, 1}).ok());
    EXPECT_EQ(gamefiles::map_image_cache_len(), 23u) << "a failure is not kept";
    // Finds 23 entries at its check, so nothing is dropped and the new image becomes the 24th.
    ASSERT_TRUE(render_map_mode_cached(context, "provinces", {1444, 1, 24}).ok());
    ASSERT_EQ(gamefiles::map_image_cache_len(), 24u);
    auto again = render_map_mode_cached(context, "provinces", {1444, 1, 1});
    EXPECT_EQ(gamefiles::map_image_cache_len(), 1u) << "emptied, then the cached key rendered anew";
    ASSERT_TRUE(again.ok()) << again.error();
    EXPECT_EQ(decoded(**again), decoded(render_mode_image(context, "provinces", {1444, 1, 1})));
    gamefiles::clear_map_image_cache();
}

}  // namespace
}  // namespace rk::map
