// Tests of the number readers: whole texts only, the type's bounds, and the
// float words and out-of-range magnitudes.
#include "gamedata/src/numbers.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace rk::gamedata {
namespace {

// One text and its value, where no value means that the text is refused.
struct U32Case {
    std::string_view text;
    std::optional<std::uint32_t> expected;
};

TEST(parse_u32, optional_plus_and_digits_within_32_bits) {
    // 4294967295 is the largest 32-bit value, and one more is refused instead of wrapping to 0.
    // The last text is too large even for 64 bits. One plus is allowed and leading zeros are
    // harmless, but a space on either side or a trailing letter refuses the whole text.
    const U32Case cases[] = {
        {"0", 0u},           {"4294967295", 4294967295u}, {"4294967296", std::nullopt}, {"+5", 5u},
        {"0012", 12u},       {"+", std::nullopt},         {"-5", std::nullopt},         {"", std::nullopt},
        {" 5", std::nullopt}, {"5 ", std::nullopt},       {"++5", std::nullopt},        {"5a", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_u32(c.text), c.expected) << c.text;
}

TEST(parse_u8, bounds_of_a_colour_byte) {
    EXPECT_EQ(parse_u8("255"), std::uint8_t{255});
    EXPECT_EQ(parse_u8("006"), std::uint8_t{6});
    // Refused instead of wrapping to 0; likewise -1 below does not turn into 255.
    EXPECT_EQ(parse_u8("256"), std::nullopt);
    EXPECT_EQ(parse_u8("-1"), std::nullopt);
    EXPECT_EQ(parse_u8(""), std::nullopt);
}

struct I64Case {
    std::string_view text;
    std::optional<std::int64_t> expected;
};

TEST(parse_i64, both_signs_up_to_the_limits) {
    constexpr auto min = std::numeric_limits<std::int64_t>::min();
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    // The negative side reaches one further than the positive: 9223372036854775808 is accepted
    // with a minus and refused without one. A plus may lead here too, but not together with a
    // minus.
    const I64Case cases[] = {
        {"-9223372036854775808", min},
        {"9223372036854775807", max},
        {"+9223372036854775807", max},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"-0", 0},
        {"-12", -12},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"1.0", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_i64(c.text), c.expected) << c.text;
}

// nan stands for "parses to NaN"; absent for "refused".
struct FloatCase {
    std::string_view text;
    std::optional<double> expected;
    // NaN compares unequal to itself, so it cannot stand in the expected value and needs a flag of
    // its own.
    bool nan = false;
};

constexpr double kInf = std::numeric_limits<double>::infinity();

// Both readers run through this table, so each row must hold for double and for float. A magnitude
// too large for the type gives infinity and one too small gives zero, both as parsed values and
// not as refusals. Words must be complete, so "infin" and "nan(1)" fail, as do hexadecimal digits
// and an exponent without digits.
const FloatCase kFloatCases[] = {
    {"1.5", 1.5},
    {"-2", -2.0},
    {"+3", 3.0},
    {"1e3", 1000.0},
    {"1E-2", 0.01},
    {".5", 0.5},
    {"5.", 5.0},
    {"inf", kInf},
    {"-inf", -kInf},
    {"Infinity", kInf},
    {"NaN", std::nullopt, true},
    {"1e400", kInf},
    {"-1e400", -kInf},
    {"1e-400", 0.0},
    {" 1", std::nullopt},
    {"1 ", std::nullopt},
    {"0x10", std::nullopt},
    {"1e", std::nullopt},
    {"1e+", std::nullopt},
    {"+-1", std::nullopt},
    {".", std::nullopt},
    {"", std::nullopt},
    {"-", std::nullopt},
    {"infin", std::nullopt},
    {"nan(1)", std::nullopt},
    {"1,5", std::nullopt},
};

// Shared by the double and the float test; T is the type that the reader returns.
template <class T>
void expect_float(std::optional<T> got, const FloatCase& c) {
    if (c.nan) {
        // A failed assertion returns from this helper only, so the loop in the caller goes on with
        // the next case.
        ASSERT_TRUE(got.has_value()) << c.text;
        EXPECT_TRUE(std::isnan(*got)) << c.text;
    } else if (!c.expected) {
        EXPECT_EQ(got, std::nullopt) << c.text;
    } else {
        ASSERT_TRUE(got.has_value()) << c.text;
        // The expected double is rounded to T first. Without the cast, the float read from "1E-2"
        // would be compared with the double 0.01 and differ.
        EXPECT_EQ(*got, static_cast<T>(*c.expected)) << c.text;
    }
}

TEST(parse_f64, standard_form_words_and_magnitudes_beyond_the_type) {
    for (const auto& c : kFloatCases) expect_float(parse_f64(c.text), c);
}

TEST(parse_f32, same_rules_rounded_to_float) {
    for (const auto& c : kFloatCases) expect_float(parse_f32(c.text), c);
    // Beyond float but within double: the float's own range decides.
    EXPECT_EQ(parse_f32("1e39"), std::numeric_limits<float>::infinity());
    // Below the smallest subnormal float, which is about 1.4e-45, so the result is zero although a
    // double could hold the value.
    EXPECT_EQ(parse_f32("1e-50"), 0.0f);
    EXPECT_EQ(parse_f32("0.1"), 0.1f);
}

TEST(parse_f64, subnormal_values_are_kept) {
    // Lies below the smallest normal double, about 2.2e-308, and must not be flushed to zero.
    EXPECT_EQ(parse_f64("1e-310"), 1e-310);
    // A subnormal float has few significant bits, so the test asks that the value survives and not
    // for its digits.
    EXPECT_GT(*parse_f32("1e-40"), 0.0f);
}

TEST(truncate_to_i64, toward_zero_nan_zero_and_saturating) {
    constexpr auto min = std::numeric_limits<std::int64_t>::min();
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    // The constant 9223372036854775808.0 is 2^63, one past the largest 64-bit integer, so it
    // saturates to max; its negative is exactly min and fits. Converting an out-of-range double
    // with a plain cast would be undefined behaviour, hence the cases with 1e300 and the
    // infinities.
    const struct {
        double value;
        std::int64_t expected;
    } cases[] = {
        {2.9, 2},   {-1.5, -1},   {std::nan(""), 0}, {1e300, max}, {-1e300, min}, {kInf, max},
        {-kInf, min}, {9223372036854775808.0, max}, {-9223372036854775808.0, min}, {0.0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(truncate_to_i64(c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace rk::gamedata
