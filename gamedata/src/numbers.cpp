/*
 * Reads whole numbers from script text and cuts floating-point values down to 64-bit integers. The
 * unsigned readers share one template and differ only in their type's limit, while the signed
 * reader has its own loop so that it can reach the lowest value. A text that is empty, malformed
 * or out of range gives no value, never a partial one.
 */
#include "numbers.hpp"

#include <cmath>
#include <algorithm>
#include <limits>

namespace rk::gamedata {

namespace {

bool all_digits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

template <typename T>
std::optional<T> parse_unsigned(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (!all_digits(text)) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        // Checking after each digit keeps value small enough that the next step cannot wrap 64
        // bits. For a byte, "300" goes 3, 30, 300 and fails at 300.
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > std::numeric_limits<T>::max()) return std::nullopt;
    }
    return static_cast<T>(value);
}

}  // namespace

std::optional<std::uint32_t> parse_u32(std::string_view text) { return parse_unsigned<std::uint32_t>(text); }

std::optional<std::uint8_t> parse_u8(std::string_view text) { return parse_unsigned<std::uint8_t>(text); }

std::optional<std::int64_t> parse_i64(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (!all_digits(text)) return std::nullopt;
    // Accumulated as a negative number, which reaches the minimum.
    std::int64_t value = 0;
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    for (char c : text) {
        const int digit = c - '0';
        // Tested before the multiplication, as signed overflow is undefined. Division rounds
        // toward zero, so after 922337203685477580 a last digit 8 passes and a 9 fails.
        if (value < (min + digit) / 10) return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        // The minimum has no positive counterpart, so negating it would overflow.
        if (value == min) return std::nullopt;
        value = -value;
    }
    return value;
}

std::int64_t truncate_to_i64(double value) {
    // NaN compares false with both limits and would otherwise reach the cast, which is undefined
    // for it.
    if (std::isnan(value)) return 0;
    // 2^63 is exact as a double; anything at or above it saturates.
    if (value >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
    if (value <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

}  // namespace rk::gamedata
