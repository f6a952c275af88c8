// ASCII case: only A-Z and a-z change, every other byte (UTF-8 included)
// stays, and the comparison needs equal lengths.
#include <gtest/gtest.h>

#include "core/src/ascii_case.hpp"

namespace rk::core {
namespace {

TEST(ascii_case, only_the_ascii_letters_change) {
    struct Case {
        std::string_view text, lower, upper;
    } cases[] = {
        {"", "", ""},
        {"Steamapps.MOD", "steamapps.mod", "STEAMAPPS.MOD"},
        // The bytes just outside both letter ranges.
        {"@[`{", "@[`{", "@[`{"},
        {"AZaz09_", "azaz09_", "AZAZ09_"},
        // UTF-8 bytes have the high bit set and are never letters here.
        {"\xC3\x89t\xC3\xA9", "\xC3\x89t\xC3\xA9", "\xC3\x89T\xC3\xA9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(to_ascii_lower(c.text), c.lower) << c.text;
        EXPECT_EQ(to_ascii_upper(c.text), c.upper) << c.text;
    }
}

TEST(ascii_case, lowering_into_reuses_and_resizes_the_buffer) {
    std::string out = "a much longer earlier text";
    ascii_lower_into("OR", out);
    EXPECT_EQ(out, "or");
}

TEST(equals_ignore_ascii_case, same_letters_in_any_ascii_case) {
    // order: the sign compare_ignore_ascii_case gives, which agrees with equal.
    struct Case {
        std::string_view a, b;
        bool equal;
        int order;
    } cases[] = {
        {"", "", true, 0},
        {"Infinity", "iNFINITY", true, 0},
        {".LUA", ".lua", true, 0},
        {"inf", "infinity", false, -1},
        {"infinity", "inf", false, 1},
        {"nan", "nap", false, -1},
        {"\xC3\x89", "\xC3\xA9", false, -1},  // not ASCII: no case here
        {"@", "`", false, -1},                // 0x40 and 0x60 differ by the case bit but are no letters
        {"Z", "a", false, 1},                 // lowered first: "z" after "a"
        {"\xC3", "a", false, 1},               // bytes compare unsigned
    };
    for (const Case& c : cases) {
        EXPECT_EQ(equals_ignore_ascii_case(c.a, c.b), c.equal) << c.a << " / " << c.b;
        const int order = compare_ignore_ascii_case(c.a, c.b);
        EXPECT_EQ((order > 0) - (order < 0), c.order) << c.a << " / " << c.b;
    }
}

}  // namespace
}  // namespace rk::core
