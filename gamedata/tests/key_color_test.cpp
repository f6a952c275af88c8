// Tests of the key colour: known hashes and colours, and the range every
// colour stays in.
#include "gamedata/src/key_color.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace rk::gamedata {
namespace {

TEST(key_color, known_keys_give_known_colours) {
    struct Case {
        std::string key;
        PackedRgb packed;
        gamefiles::Rgb rgb;
    };
    const Case cases[] = {
        {"abc", 102u | 76u << 8 | 220u << 16, {102, 76, 220}},
        {"", 218u | 219u << 8 | 117u << 16, {218, 219, 117}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(key_color(c.key), c.packed) << c.key;
        EXPECT_EQ(unpack_rgb(key_color(c.key)), c.rgb) << c.key;
    }
}

TEST(key_color, keys_are_hashed_as_given) {
    EXPECT_NE(key_color("abc"), key_color("ABC"));
    EXPECT_NE(key_color("abc"), key_color(" abc"));
    EXPECT_EQ(key_color(std::string("abc")), key_color("abc"));
}

// Lightness of at least 0.55 means the brightest channel is at least
// 0.55 * 255 and the top byte stays empty, whatever the hue sector.
TEST(key_color, no_key_gives_a_dark_colour) {
    for (int n = 0; n < 2000; ++n) {
        const std::string key = "key_" + std::to_string(n);
        const PackedRgb packed = key_color(key);
        EXPECT_EQ(packed >> 24, 0u) << key;
        const gamefiles::Rgb rgb = unpack_rgb(packed);
        EXPECT_GE(std::max({rgb.r, rgb.g, rgb.b}), 140) << key;
    }
}

}  // namespace
}  // namespace rk::gamedata
