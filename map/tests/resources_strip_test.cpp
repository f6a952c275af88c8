// Tests of the trade-goods strip grown for new goods: the placeholder's
// border, band and colours, the widths, and the refusals.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gamefiles/tests/temp_tree.hpp"
#include "map/src/icon_strips.hpp"
#include "map/src/resources_strip.hpp"
#include "test_dds.hpp"

namespace rk::map {
namespace {

using gamefiles::test::GameTree;
using test::numbered_strip;
using test::rgba_at;
using test::Rgba;

// Each case writes strips into a temporary game tree, has extend_resources_strip grow them, and
// decodes the returned DDS bytes so that single pixels and sizes can be checked. Frames are
// squares as wide as the strip is high and count from 0, so frame n starts at x = n * height. A
// refusal comes back through the same Result, which lets the last test compare error texts.
constexpr const char* kStrip = "gfx/interface/resources.dds";

// The base context is passed on only when the mod takes part; otherwise the pointer is null. The
// string_view merely borrows the bytes of dds, so decoding has to finish before this function
// returns.
Result<DecodedImage> extend(const GameTree& tree, const std::vector<PlaceholderRequest>& requests,
                            bool with_mod = false) {
    const gamefiles::GameContext context = tree.open(with_mod);
    const gamefiles::GameContext base = tree.open(false);
    Result<std::vector<std::uint8_t>> dds = extend_resources_strip(context, with_mod ? &base : nullptr, requests);
    if (!dds) return dds.failure();
    return read_dds_bgra(std::string_view(reinterpret_cast<const char*>(dds->data()), dds->size()));
}

TEST(ResourcesStrip, placeholder_has_a_dark_border_and_a_light_band) {
    // For the requested colour 10, 200, 100 the dark values equal 45 percent of each channel, 4.5
    // becoming 5, and the light ones equal each channel raised to at least 180.
    const Rgba dark{5, 90, 45, 255}, light{180, 200, 180, 255}, own{10, 200, 100, 255};
    struct Case {
        std::uint32_t side;
        std::uint32_t border;
    };
    // The borders equal a twelfth of the side rounded down: 32 gives 2, 48 gives 4.
    for (const Case c : {Case{32, 2}, Case{48, 4}, Case{24, 2}, Case{36, 3}}) {
        SCOPED_TRACE(c.side);
        GameTree tree;
        tree.write(std::string("game/") + kStrip, numbered_strip(2 * c.side, c.side));
        Result<DecodedImage> strip = extend(tree, {{1, 10, 200, 100}});
        ASSERT_TRUE(strip.ok()) << strip.error();
        ASSERT_EQ(strip->width, 2 * c.side);
        const std::uint32_t s = c.side, b = c.border, x0 = s;
        struct Pixel {
            std::uint32_t x, y;
            Rgba color;
        };
        // The band is the rising diagonal, three pixels thick: x + y from s - 2 to s. At side 32
        // and x = 16 that makes rows 14 to 16 light, while 13 and 17 keep the own colour. The
        // points at b - 1 and s - b pin the border's inner edge.
        const Pixel pixels[] = {
            {0, 0, dark},         {b - 1, s / 2, dark},  {b, s / 2 + 3, own},   {s - b, s / 2 + 3, dark},
            {s - b - 1, b + 3, own}, {s / 2, b - 1, dark}, {s / 2, s - b, dark}, {s / 2 + 3, s - b - 1, own},
            {s / 2, s / 2 - 1, light}, {s / 2, s / 2, light}, {s / 2, s / 2 - 2, light}, {s / 2, s / 2 + 1, own},
            {s / 2, s / 2 - 3, own},   {s - b - 1, b, light}, {b, s - b - 1, light}, {s - 1, s - 1, dark},
        };
        for (const Pixel& p : pixels) EXPECT_EQ(rgba_at(*strip, x0 + p.x, p.y), p.color) << p.x << "," << p.y;
        // The last pixel of frame 0 touches the placeholder, so a drawing shifted left by one
        // would show here.
        EXPECT_EQ(rgba_at(*strip, s - 1, s - 1), (Rgba{0, 100, 200, 255}));
    }
}

TEST(ResourcesStrip, widths_follow_the_requests) {
    struct Case {
        std::uint32_t width, height;
        std::vector<PlaceholderRequest> requests;
        std::uint32_t new_width;
    };
    // A partial last frame is cut off (330 holds ten frames of 32), but at least one frame
    // remains. Frame 4 needs five frames, 160 pixels; frame 0 already exists, so the width stays.
    const Case cases[] = {
        {330, 32, {}, 320},
        {16, 32, {}, 32},
        {64, 32, {{4, 1, 2, 3}}, 160},
        {64, 32, {{0, 1, 2, 3}}, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " " + std::to_string(c.requests.size()));
        GameTree tree;
        tree.write(std::string("game/") + kStrip, numbered_strip(c.width, c.height));
        Result<DecodedImage> strip = extend(tree, c.requests);
        ASSERT_TRUE(strip.ok()) << strip.error();
        EXPECT_EQ(strip->width, c.new_width);
        EXPECT_EQ(strip->height, c.height);
    }
}

TEST(ResourcesStrip, later_requests_win_gaps_stay_transparent_and_a_compressed_mod_strip_gives_way) {
    GameTree tree;
    tree.write(std::string("game/") + kStrip, numbered_strip(64, 32));
    tree.write(std::string("mod/") + kStrip, test::dxt5_of(64, 32, 0xF800));
    Result<DecodedImage> strip = extend(tree, {{3, 1, 1, 1}, {3, 7, 8, 9}}, true);
    ASSERT_TRUE(strip.ok()) << strip.error();
    ASSERT_EQ(strip->width, 128u);
    // Frame 1 carries the base strip's numbering, which shows that the mod's DXT5 strip was not
    // the one extended.
    EXPECT_EQ(rgba_at(*strip, 40, 10), (Rgba{1, 100, 200, 255}));
    EXPECT_EQ(rgba_at(*strip, 70, 10), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(rgba_at(*strip, 96 + 5, 10), (Rgba{7, 8, 9, 255}));
}

TEST(ResourcesStrip, refusals) {
    struct Case {
        std::string strip;
        std::vector<PlaceholderRequest> requests;
        std::string error;
    };
    // An empty strip text means that no file is written. Frame 4294967295 plus one would wrap to 0
    // in 32 bits, whereas 131073 frames of 32 pixels still fit, so the limit lies below plain
    // overflow.
    const Case cases[] = {
        {"", {}, "File not found: gfx/interface/resources.dds"},
        {numbered_strip(32, 0), {}, "resources strip has zero height"},
        {numbered_strip(32, 32), {{4294967295u, 1, 2, 3}, {2, 1, 2, 3}}, "resources strip frame 4294967295 is too large"},
        {numbered_strip(32, 32), {{131072, 1, 2, 3}}, "resources strip frame 131072 is too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        GameTree tree;
        if (!c.strip.empty()) tree.write(std::string("game/") + kStrip, c.strip);
        Result<DecodedImage> strip = extend(tree, c.requests);
        ASSERT_FALSE(strip.ok());
        EXPECT_EQ(strip.error(), c.error);
    }
}

}  // namespace
}  // namespace rk::map
