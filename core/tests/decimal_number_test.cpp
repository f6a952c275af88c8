// The one float reader of script numbers, at the edges where the colour
// reader and the data reader used to disagree or could: magnitudes beyond the
// type, signs, "+1", bare points and exponent-like text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/src/decimal_number.hpp"

namespace rk::core {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(parse_f64, edge_cases) {
    struct Case {
        std::string_view text;
        std::optional<double> expected;
    } cases[] = {
        // Overflow and underflow, the exponent far past a double's range.
        {"1e309", kInf},
        {"-1e309", -kInf},
        {"1000e306", kInf},
        {"0.01e311", kInf},
        {"1e99999999999999999999", kInf},
        {"1e-99999999999999999999", 0.0},
        {"0.0001e-321", 0.0},
        {"0e99999", 0.0},
        {"0.0e-99999", 0.0},
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"1e-310", 1e-310},
        // Signs.
        {"+1", 1.0},
        {"-1", -1.0},
        {"+inf", kInf},
        {"-INF", -kInf},
        {"--1", std::nullopt},
        {"1-", std::nullopt},
        // Leading and trailing points.
        {".5", 0.5},
        {"5.", 5.0},
        {"-.5", -0.5},
        {"+5.", 5.0},
        {"-.", std::nullopt},
        {"..5", std::nullopt},
        {"5..", std::nullopt},
        {"1.2.3", std::nullopt},
        // Exponent-like text.
        {"1e5", 1e5},
        {"1E+5", 1e5},
        {"5.e-1", 0.5},
        {".5e1", 5.0},
        {"e5", std::nullopt},
        {".e5", std::nullopt},
        {"1e-", std::nullopt},
        {"1e5.0", std::nullopt},
        {"1e5e5", std::nullopt},
        {"1d5", std::nullopt},
        {"0x1p3", std::nullopt},
        {"1_000", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_f64(c.text), c.expected) << c.text;
}

TEST(parse_f64, signs_of_zero_and_nan_follow_the_text) {
    EXPECT_TRUE(std::signbit(*parse_f64("-0")));
    EXPECT_TRUE(std::signbit(*parse_f64("-1e-400")));
    EXPECT_FALSE(std::signbit(*parse_f64("+0.0")));
    for (std::string_view text : {"nan", "-NaN", "+nan"}) {
        const std::optional<double> got = parse_f64(text);
        ASSERT_TRUE(got.has_value()) << text;
        EXPECT_TRUE(std::isnan(*got)) << text;
    }
}

TEST(parse_f32, overflow_is_judged_against_float) {
    struct Case {
        std::string_view text;
        std::optional<float> expected;
    } cases[] = {
        {"3.4e38", 3.4e38f},
        {"1e39", std::numeric_limits<float>::infinity()},
        {"-1e39", -std::numeric_limits<float>::infinity()},
        {"1e-50", 0.0f},
        {"+1", 1.0f},
        {".", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_f32(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace rk::core
