// Tests of the resampler: exact target sizes, flat pictures kept flat,
// the same size kept unchanged, linear steps of the triangle filter, the
// widening that keeps fine detail from aliasing when shrinking, and alpha
// resampled like colour.
#include "map/src/resample.hpp"

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_bitmaps.hpp"

namespace rk::map {
namespace {

DecodedImage picture(std::uint32_t width, std::uint32_t height, PixelLayout layout, std::vector<std::uint8_t> pixels) {
    return DecodedImage{width, height, layout, std::move(pixels)};
}

DecodedImage flat(std::uint32_t width, std::uint32_t height, PixelLayout layout) {
    std::vector<std::uint8_t> pixels;
    for (std::size_t i = 0; i < std::size_t(width) * height; ++i) {
        pixels.insert(pixels.end(), {37, 201, 0});
        if (layout == PixelLayout::Rgba8) pixels.push_back(90);
    }
    return picture(width, height, layout, std::move(pixels));
}

// Colours that differ from pixel to pixel in every channel.
DecodedImage varied(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> pixels;
    for (std::uint32_t i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), {std::uint8_t(i * 37), std::uint8_t(255 - i * 11), std::uint8_t(i * i)});
    return picture(width, height, PixelLayout::Rgb8, std::move(pixels));
}

constexpr ResampleFilter kFilters[] = {ResampleFilter::Lanczos3, ResampleFilter::Triangle};

TEST(Resample, flat_pictures_stay_flat_at_the_exact_size) {
    const struct {
        std::uint32_t from_w, from_h, to_w, to_h;
    } sizes[] = {{300, 100, 128, 128}, {7, 5, 128, 128}, {2000, 3, 128, 128}, {1, 1, 16, 9}, {128, 128, 1, 1}};
    for (ResampleFilter filter : kFilters)
        for (PixelLayout layout : {PixelLayout::Rgb8, PixelLayout::Rgba8})
            for (const auto& s : sizes) {
                SCOPED_TRACE(std::to_string(s.from_w) + "x" + std::to_string(s.from_h) + " to " +
                             std::to_string(s.to_w) + "x" + std::to_string(s.to_h) + " filter " +
                             std::to_string(int(filter)) + " channels " + std::to_string(int(layout)));
                Result<DecodedImage> out = resample(flat(s.from_w, s.from_h, layout), s.to_w, s.to_h, filter);
                ASSERT_TRUE(out.ok()) << out.error();
                EXPECT_EQ(out->width, s.to_w);
                EXPECT_EQ(out->height, s.to_h);
                EXPECT_EQ(out->layout, layout);
                EXPECT_EQ(out->pixels, flat(s.to_w, s.to_h, layout).pixels);
            }
}

TEST(Resample, same_size_keeps_every_pixel) {
    const DecodedImage source = varied(9, 6);
    for (ResampleFilter filter : kFilters) {
        Result<DecodedImage> out = resample(source, 9, 6, filter);
        ASSERT_TRUE(out.ok()) << out.error();
        EXPECT_EQ(out->pixels, source.pixels) << int(filter);
    }
}

TEST(Resample, triangle_enlarging_interpolates_linearly) {
    // Grey 0 and 200 side by side, doubled: centres a quarter pixel in.
    const DecodedImage source = picture(2, 1, PixelLayout::Rgb8, {0, 0, 0, 200, 200, 200});
    Result<DecodedImage> out = resample(source, 4, 1, ResampleFilter::Triangle);
    ASSERT_TRUE(out.ok()) << out.error();
    EXPECT_EQ(out->pixels, (std::vector<std::uint8_t>{0, 0, 0, 50, 50, 50, 150, 150, 150, 200, 200, 200}));
}

TEST(Resample, shrinking_averages_detail_finer_than_the_target) {
    // Columns alternating black and white, a third as wide: each target
    // pixel's centre sits on one source column, so an unwidened filter
    // would pick that column and give stripes of pure black or white.
    std::vector<std::uint8_t> stripes;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 300; ++x) stripes.insert(stripes.end(), 3, x % 2 ? 255 : 0);
    const DecodedImage source = picture(300, 4, PixelLayout::Rgb8, stripes);
    for (ResampleFilter filter : kFilters) {
        Result<DecodedImage> out = resample(source, 100, 4, filter);
        ASSERT_TRUE(out.ok()) << out.error();
        // The edge columns see the stripes on one side only. The triangle
        // weighs its five taps 1, 2, 3, 2, 1: 113 or 142.
        for (std::uint32_t y = 0; y < 4; ++y)
            for (std::uint32_t x = 2; x < 98; ++x)
                EXPECT_NEAR(out->pixels[(y * 100 + x) * 3], 128, 20) << "filter " << int(filter) << " x " << x;
    }
}

TEST(Resample, lanczos_overshoot_is_clamped_and_rows_stay_equal) {
    // A hard black-to-white edge, off the middle so that no value lands
    // half-way between two bytes; every row the same.
    std::vector<std::uint8_t> edge;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 40; ++x) edge.insert(edge.end(), 3, x < 13 ? 0 : 255);
    Result<DecodedImage> out = resample(picture(40, 8, PixelLayout::Rgb8, edge), 25, 5, ResampleFilter::Lanczos3);
    ASSERT_TRUE(out.ok()) << out.error();
    const std::vector<std::uint8_t> first_row(out->pixels.begin(), out->pixels.begin() + 25 * 3);
    EXPECT_EQ(first_row[0], 0);
    EXPECT_EQ(first_row.back(), 255);
    // Beside the edge the lobes reach below black and above white; a byte
    // that wrapped around would show as the opposite.
    EXPECT_EQ(first_row[7 * 3], 0);
    EXPECT_EQ(first_row[9 * 3], 255);
    for (std::uint32_t y = 1; y < 5; ++y)
        EXPECT_EQ(std::vector<std::uint8_t>(out->pixels.begin() + y * 75, out->pixels.begin() + (y + 1) * 75), first_row);
}

TEST(Resample, alpha_is_resampled_like_colour) {
    // Transparent left half, opaque right half: alpha follows the same edge
    // as red, with no weighting of colour by alpha.
    std::vector<std::uint8_t> pixels;
    for (int x = 0; x < 8; ++x) pixels.insert(pixels.end(), {std::uint8_t(x < 4 ? 0 : 255), 10, 10, std::uint8_t(x < 4 ? 0 : 255)});
    Result<DecodedImage> out = resample(picture(8, 1, PixelLayout::Rgba8, pixels), 4, 1, ResampleFilter::Triangle);
    ASSERT_TRUE(out.ok()) << out.error();
    for (std::size_t x = 0; x < 4; ++x) {
        EXPECT_EQ(out->pixels[x * 4 + 3], out->pixels[x * 4]) << x;
        EXPECT_EQ(out->pixels[x * 4 + 1], 10) << x;
    }
}

TEST(Resample, empty_pictures_are_refused) {
    const struct {
        DecodedImage source;
        std::uint32_t width, height;
        const char* error;
    } cases[] = {
        {picture(0, 0, PixelLayout::Rgb8, {}), 4, 4, "the picture has no pixels"},
        {flat(2, 2, PixelLayout::Rgb8), 0, 4, "cannot resize to an empty picture"},
        {flat(2, 2, PixelLayout::Rgb8), 4, 0, "cannot resize to an empty picture"},
        {picture(2, 2, PixelLayout::Rgb8, {1, 2, 3}), 4, 4, "the picture's pixels do not match its size"},
    };
    for (const auto& c : cases) {
        Result<DecodedImage> out = resample(c.source, c.width, c.height, ResampleFilter::Lanczos3);
        ASSERT_FALSE(out.ok());
        EXPECT_EQ(out.error(), c.error);
    }
}

}  // namespace
}  // namespace rk::map
