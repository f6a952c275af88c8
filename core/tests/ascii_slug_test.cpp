// Tests of ASCII slugs under each gap rule, and of the first free name.
#include "core/src/ascii_slug.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace rk::core {
namespace {

// In the first row " & " is one run of three characters, hence one underscore or three. Characters
// are counted, not bytes: the two bytes of \xC3\x89 give a single underscore under either rule.
// Underscores at the ends are dropped, and a name with nothing left gives the fallback.
TEST(ascii_slug, gaps_become_one_underscore_per_run_or_per_character) {
    const struct {
        std::string_view name;
        std::string_view each_run;
        std::string_view each_character;
    } cases[] = {
        {"Better Trade & Colonies", "better_trade_colonies", "better_trade___colonies"},
        {"a\xC3\x89" "b", "a_b", "a_b"},
        {"a\xF0\x9F\x98\x80\xC3\xA9" "b", "a_b", "a__b"},
        {"__x__y__", "x_y", "x__y"},
        {"ABC9", "abc9", "abc9"},
        {"", "none", "none"},
        {"!?", "none", "none"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ascii_slug(c.name, SlugGaps::OneEachRun, "none"), c.each_run) << c.name;
        EXPECT_EQ(ascii_slug(c.name, SlugGaps::OneEachCharacter, "none"), c.each_character) << c.name;
    }
}

TEST(first_free_name, numbers_from_two_with_the_separator) {
    const std::set<std::string> taken = {"x", "x-2", "y_2"};
    auto in = [&](const std::string& name) { return taken.contains(name); };
    EXPECT_EQ(first_free_name("z", "-", in), "z");
    // Both "x" and "x-2" are taken, so the count moves on to 3. With "_" the first candidate,
    // "x_2", is already free.
    EXPECT_EQ(first_free_name("x", "-", in), "x-3");
    EXPECT_EQ(first_free_name("x", "_", in), "x_2");
}

}  // namespace
}  // namespace rk::core
