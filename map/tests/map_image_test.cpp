// Tests of the map-mode images: the pixel pass on hand-made province maps,
// the PNG length check, the step order of a render and the image cache rule.
#include "map/src/map_image.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace rk::map {
namespace {

using Pixel = std::array<std::uint8_t, 3>;

constexpr Pixel kWater{164, 186, 201};
constexpr Pixel kDarkWater{141, 159, 172};
constexpr Pixel kBorder{96, 96, 94};
constexpr Pixel kLand{200, 200, 196};
constexpr Pixel kOwner{10, 20, 30};
constexpr Pixel kController{40, 50, 60};
constexpr std::uint32_t kNo = kNoProvince;

PackedRgb packed(Pixel p) { return pack_rgb(p[0], p[1], p[2]); }

ProvinceMap map_of(std::uint32_t width, std::vector<std::uint32_t> ids, WaterSet water = {}) {
    ProvinceMap map;
    map.width = width;
    map.height = static_cast<std::uint32_t>(ids.size() / width);
    map.ids = std::move(ids);
    map.rgb.assign(map.ids.size() * 3, 0);
    map.water = std::move(water);
    return map;
}

std::vector<Pixel> pixels_of(const std::vector<std::uint8_t>& rgb) {
    std::vector<Pixel> out;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) out.push_back({rgb[i], rgb[i + 1], rgb[i + 2]});
    return out;
}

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
             c.colors = {{11, pack_rgb(100, 255, 1)}};
             return c;
         }(),
         {kWater, {86, 219, 0}}},
        {"a province's colour, default land elsewhere", map_of(3, {1, 1, 2}), owned, {kOwner, kOwner, kBorder}},
        {"the climate mode's default land", map_of(2, {1, 1}), climate, {climate_land, climate_land}},
    };
    for (const Case& c : cases) EXPECT_EQ(pixels_of(paint_map(c.map, c.colors)), c.expected) << c.behaviour;
}

TEST(paint_map, stripes_alternate_every_eight_pixels_along_the_diagonal) {
    ModeColors colors;
    colors.colors = {{1, packed(kOwner)}};
    colors.stripes = {{1, packed(kController)}};
    const std::vector<Pixel> pixels = pixels_of(paint_map(map_of(20, std::vector<std::uint32_t>(40, 1)), colors));
    for (std::size_t y = 0; y < 2; ++y)
        for (std::size_t x = 0; x < 20; ++x)
            EXPECT_EQ(pixels[y * 20 + x], ((x + y) & 8) ? kController : kOwner) << x << "," << y;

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
    const std::vector<Pixel> pixels = pixels_of(paint_map(map_of(16, ids), colors));
    EXPECT_EQ(pixels[8], kBorder);
    EXPECT_EQ(pixels[9], kController);
}

TEST(paint_map, ids_beyond_the_dense_table_keep_their_colours) {
    ModeColors colors;
    colors.colors = {{4000000000u, pack_rgb(1, 2, 3)}, {2, pack_rgb(4, 5, 6)}};
    const std::vector<Pixel> pixels =
        pixels_of(paint_map(map_of(4, {4000000000u, 4000000000u, 3000000000u, 4000000001u}, {4000000001u}), colors));
    EXPECT_EQ(pixels, (std::vector<Pixel>{{1, 2, 3}, {1, 2, 3}, kBorder, kBorder}));
}

TEST(encode_map_png, a_buffer_of_the_wrong_length_fails) {
    const std::vector<std::uint8_t> rgb(2 * 2 * 3 - 1, 0);
    auto png = encode_map_png(rgb, 2, 2);
    ASSERT_FALSE(png.ok());
    EXPECT_EQ(png.error().rfind("Failed to encode map image: ", 0), 0u) << png.error();
}

}  // namespace
}  // namespace rk::map
