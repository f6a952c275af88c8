// Tests of the country tag check: which texts are tags and the error text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/src/country_tag_check.hpp"

namespace rk::gamedata {
namespace {

TEST(validate_country_tag, accepts_three_ascii_letters_or_digits) {
    struct Case {
        const char* tag;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"SWE", true}, {"swe", true}, {"A1b", true}, {"123", true},  {"sw-", false},
        {"SWED", false}, {"SW", false}, {"", false}, {"SW\xC3\x89", false}, {"S E", false},
    };
    for (const Case& c : cases) {
        const Result<void> checked = validate_country_tag(c.tag);
        EXPECT_EQ(checked.ok(), c.ok) << c.tag;
        if (!checked) {
            EXPECT_EQ(checked.error(), std::string("Invalid country tag: ") + c.tag);
        }
    }
}

}  // namespace
}  // namespace rk::gamedata
