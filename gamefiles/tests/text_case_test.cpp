// Tests of the per-code-point Unicode case mapping and the case-insensitive
// name order.
#include "gamefiles/src/text_case.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace rk::gamefiles {
namespace {

TEST(unicode_case, full_mapping_per_code_point) {
    struct Case {
        std::string text, lower, upper;
    };
    const Case cases[] = {
        {"Hello World_1", "hello world_1", "HELLO WORLD_1"},
        {"stra\xC3\x9F" "e", "stra\xC3\x9F" "e", "STRASSE"},            // sharp s upper-cases to SS
        {"\xEF\xAC\x81", "\xEF\xAC\x81", "FI"},                         // fi ligature
        {"\xC4\xB0", "i\xCC\x87", "\xC4\xB0"},                          // capital I with dot
        {"\xCE\xA3\xCE\xA3", "\xCF\x83\xCF\x83", "\xCE\xA3\xCE\xA3"},   // sigma, no final form
        {"\xCF\x82", "\xCF\x82", "\xCE\xA3"},                           // final sigma upper-cases
        {"\xC3\x84\xC3\xA4", "\xC3\xA4\xC3\xA4", "\xC3\x84\xC3\x84"},
        {"\xD0\x96\xD0\xB6", "\xD0\xB6\xD0\xB6", "\xD0\x96\xD0\x96"},   // Cyrillic zhe
        {"\xC5\x89", "\xC5\x89", "\xCA\xBCN"},                          // n preceded by apostrophe
        {"i", "i", "I"},                                                // no Turkish rules
        {"a\xFF", "a\xEF\xBF\xBD", "A\xEF\xBF\xBD"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(to_unicode_lower(c.text), c.lower) << c.text;
        EXPECT_EQ(to_unicode_upper(c.text), c.upper) << c.text;
    }
}

TEST(less_ignore_case, lower_cased_byte_order) {
    struct Case {
        const char* a;
        const char* b;
        bool less;
    };
    const Case cases[] = {
        {"apple", "Banana", true},
        {"Zeta", "alpha", false},
        {"abc", "ABC", false},
        {"ABC", "abc", false},
        {"ab", "ABC", true},
        {"_x", "a", true},   // "_" (0x5F) sorts before "a" but after "A"
        {"\xC3\x89ta", "\xC3\xA9tz", true},
        {"\xC3\x89t\xC3\xA9", "\xC3\xA9tz", false},
        {"z", "\xC3\xA9", true},
        {"", "a", true},
        {"a", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(less_ignore_case(c.a, c.b), c.less) << c.a << " < " << c.b;
}

TEST(less_ignore_case, stable_sort_keeps_equal_names_in_order) {
    std::vector<std::string> names{"beta", "Alpha", "BETA", "alpha", "Beta"};
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return less_ignore_case(a, b);
    });
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "alpha", "beta", "BETA", "Beta"}));
}

}  // namespace
}  // namespace rk::gamefiles
