#include "decimal_number.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

#include "ascii_case.hpp"

namespace rk::core {

namespace {

// Whether the text, its sign taken off, is the standard float form or an
// inf/nan word.
bool float_syntax(std::string_view body) {
    if (equals_ignore_ascii_case(body, "inf") || equals_ignore_ascii_case(body, "infinity") ||
        equals_ignore_ascii_case(body, "nan"))
        return true;
    std::size_t i = 0;
    std::size_t digits = 0;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, ++digits;
    if (i < body.size() && body[i] == '.') {
        ++i;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
        std::size_t exp_digits = 0;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, ++exp_digits;
        if (exp_digits == 0) return false;
    }
    return i == body.size();
}

// The power of ten of the first non-zero digit of a float text in standard
// form; only its sign is used. The exponent saturates at 2^40, beyond the
// length of any text held in memory, so the digits before the point can never
// outweigh a saturated exponent.
long long decimal_magnitude(std::string_view text) {
    const std::size_t e = text.find_first_of("eE");
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view ex = text.substr(e + 1);
        const bool negative = !ex.empty() && ex.front() == '-';
        if (!ex.empty() && (ex.front() == '-' || ex.front() == '+')) ex.remove_prefix(1);
        for (char c : ex) exponent = std::min<long long>(exponent * 10 + (c - '0'), 1LL << 40);
        if (negative) exponent = -exponent;
        text = text.substr(0, e);
    }
    const std::size_t point = std::min(text.find('.'), text.size());
    const std::size_t first = text.find_first_of("123456789");
    if (first == std::string_view::npos) return -1;
    const long long position = first < point ? static_cast<long long>(point - first - 1)
                                             : -static_cast<long long>(first - point);
    return position + exponent;
}

template <typename T>
std::optional<T> parse_float(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (!float_syntax(text)) return std::nullopt;
    T value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value unset: only overflow or underflow matters.
        value = decimal_magnitude(text) >= 0 ? std::numeric_limits<T>::infinity() : T{0};
    } else if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace

std::optional<double> parse_f64(std::string_view text) { return parse_float<double>(text); }

std::optional<float> parse_f32(std::string_view text) { return parse_float<float>(text); }

}  // namespace rk::core
