// Tests of the modifier icons: the key's characters, the lower-cased path,
// the base game's icon behind a compressed mod icon, and the read error.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gamefiles/tests/temp_tree.hpp"
#include "map/src/modifier_icons.hpp"
#include "test_dds.hpp"

namespace rk::map {
namespace {

using gamefiles::test::GameTree;
using test::rgba_at;
using test::Rgba;

// Relative to a layer's root; the tests put game/ or mod/ in front.
constexpr const char* kFolder = "gfx/interface/ideas_RK4/";

// An uncompressed icon whose red value tells which file was read. Width and height differ, so a
// swap of the two would show.
std::string icon_dds(std::uint8_t red) {
    return test::dds_of(test::rgba_pixels(6, 4, [red](auto, auto) { return Rgba{red, 2, 3, 255}; }), 6, 4);
}

TEST(ModifierIcons, keys_of_letters_digits_dash_and_underscore_name_lower_cased_files) {
    GameTree tree;
    tree.write(std::string("game/") + kFolder + "global_tax_modifier.dds", icon_dds(40));
    tree.write(std::string("game/") + kFolder + "army-2.dds", icon_dds(50));
    for (const char* key : {"Global_Tax_Modifier", "global_tax_modifier", "ARMY-2"}) {
        SCOPED_TRACE(key);
        Result<std::vector<std::uint8_t>> png = load_modifier_icon(tree.open(false), key);
        ASSERT_TRUE(png.ok()) << png.error();
        const DecodedImage image = test::decoded_png(*png);
        EXPECT_EQ(image.width, 6u);
        EXPECT_EQ(image.height, 4u);
        // The last pixel of the 6 by 4 image; its green value is 2 in both icons.
        EXPECT_EQ(rgba_at(image, 5, 3)[1], 2);
    }
}

// The file lies one folder above the icons, where the key ../x would lead if it were joined to the
// path. The message names the key as given and not a missing file, which shows that the key itself
// was refused.
TEST(ModifierIcons, other_keys_are_refused_before_any_read) {
    GameTree tree;
    tree.write("game/gfx/interface/x.dds", icon_dds(1));
    for (const char* key : {"", "tax modifier", "../x", "ideas_RK4/x", "x.dds", ".", "caf\u00e9", "tab\t"}) {
        SCOPED_TRACE(key);
        Result<std::vector<std::uint8_t>> png = load_modifier_icon(tree.open(true), key);
        ASSERT_FALSE(png.ok());
        EXPECT_EQ(png.error(), std::string("Not a modifier key: ") + key);
    }
}

// The mod's icon wins when it can be decoded. A DXT5 one falls back to the base game's 10, and if
// there is no base icon the error is that of the missing file. A compressed base icon has nothing
// behind it, so its own read error comes through.
TEST(ModifierIcons, layers_and_fall_back) {
    struct Case {
        std::string base, mod;
        bool with_mod;
        std::uint8_t red;
        std::string error;
    };
    const Case cases[] = {
        {icon_dds(10), icon_dds(20), true, 20, ""},
        {icon_dds(10), test::dxt5_of(8, 8, 0xF800), true, 10, ""},
        {"", icon_dds(20), true, 20, ""},
        {"", "", true, 0, "File not found: gfx/interface/ideas_RK4/morale.dds"},
        {"", test::dxt5_of(8, 8, 0xF800), true, 0, "File not found: gfx/interface/ideas_RK4/morale.dds"},
        {test::dxt5_of(8, 8, 0xF800), "", false, 0, "compressed DDS unsupported (fourCC DXT5); need an uncompressed strip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error + " " + std::to_string(c.red));
        GameTree tree;
        // An empty string in a case means that the layer has no such file.
        if (!c.base.empty()) tree.write(std::string("game/") + kFolder + "morale.dds", c.base);
        if (!c.mod.empty()) tree.write(std::string("mod/") + kFolder + "morale.dds", c.mod);
        Result<std::vector<std::uint8_t>> png = load_modifier_icon(tree.open(c.with_mod), "Morale");
        if (!c.error.empty()) {
            ASSERT_FALSE(png.ok());
            EXPECT_EQ(png.error(), c.error);
            continue;
        }
        ASSERT_TRUE(png.ok()) << png.error();
        // Red is 20 for the mod's icon and 10 for the base game's.
        EXPECT_EQ(rgba_at(test::decoded_png(*png), 0, 0), (Rgba{c.red, 2, 3, 255}));
    }
}

}  // namespace
}  // namespace rk::map
