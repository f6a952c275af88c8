// The one-level tree queries and the colour triple.
#include "script_queries.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <unordered_set>

#include "core/src/ascii_case.hpp"

namespace rk::gamefiles {

const ScriptEntry* find_entry(const ScriptEntries& entries, std::string_view key) {
    for (const ScriptEntry& e : entries)
        if (e.key && *e.key == key) return &e;
    return nullptr;
}

std::optional<std::string> find_scalar(const ScriptEntries& entries, std::string_view key) {
    const ScriptEntry* e = find_entry(entries, key);
    if (!e || e->value.is_block) return std::nullopt;
    return e->value.scalar;
}

std::vector<std::string> first_keyless_values(const ScriptEntries& entries, std::size_t n) {
    std::vector<std::string> out;
    for (const ScriptEntry& e : entries) {
        if (out.size() >= n) break;
        if (!e.key && !e.value.is_block) out.push_back(e.value.scalar);
    }
    return out;
}

std::vector<std::string> keyless_values(const ScriptEntries& entries) {
    return first_keyless_values(entries, entries.size());
}

std::vector<std::string> keyed_block_keys(const ScriptEntries& entries) {
    std::vector<std::string> out;
    for (const ScriptEntry& e : entries) {
        if (e.key && e.value.is_block) out.push_back(*e.key);
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> keyed_scalar_pairs(const ScriptEntries& entries) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const ScriptEntry& e : entries) {
        if (e.key && !e.value.is_block) out.emplace_back(*e.key, e.value.scalar);
    }
    return out;
}

std::vector<std::string> collect_raw_extra(const ScriptEntries& entries, std::span<const std::string_view> claimed) {
    // Looked up in a set, not searched for each entry: a block of many keys
    // would cost their number squared.
    std::unordered_set<std::string_view> passed(claimed.begin(), claimed.end());
    std::vector<std::string> keys;
    for (const ScriptEntry& e : entries) {
        if (e.key && passed.insert(*e.key).second) keys.push_back(*e.key);
    }
    return keys;
}

// ---- Colours ------------------------------------------------------------------

namespace {

// Decimal exponent of the first significant digit of a well-formed number
// (digits, optional fraction, optional exponent), saturating.
long long decimal_magnitude(std::string_view body) {
    std::size_t e = body.find_first_of("eE");
    std::string_view mantissa = body.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = body.substr(e + 1);
        bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
        for (char c : digits) exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
        if (negative) exponent = -exponent;
    }
    std::size_t dot = mantissa.find('.');
    std::size_t int_digits = dot == std::string_view::npos ? mantissa.size() : dot;
    std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) return -1'000'000'000LL;
    long long position = first < int_digits ? static_cast<long long>(int_digits - first - 1)
                                            : -static_cast<long long>(first - int_digits);
    return position + exponent;
}

// The whole text as a decimal floating-point number: sign, digits with an
// optional fraction ("5.", ".5"), optional exponent; or inf / infinity / nan
// in any letter case. Anything else, spaces included, is not a number.
std::optional<double> parse_decimal_number(std::string_view text) {
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (core::equals_ignore_ascii_case(body, "inf") || core::equals_ignore_ascii_case(body, "infinity"))
        return negative ? -HUGE_VAL : HUGE_VAL;
    if (core::equals_ignore_ascii_case(body, "nan")) return std::nan("");

    std::size_t i = 0;
    std::size_t int_digits = 0, frac_digits = 0;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, ++int_digits;
    if (i < body.size() && body[i] == '.') {
        ++i;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, ++frac_digits;
    }
    if (int_digits + frac_digits == 0) return std::nullopt;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
        std::size_t exp_digits = 0;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, ++exp_digits;
        if (exp_digits == 0) return std::nullopt;
    }
    if (i != body.size()) return std::nullopt;

    double value = 0;
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Beyond a double: only whether it overflows or underflows matters.
        value = decimal_magnitude(body) > 0 ? HUGE_VAL : 0.0;
    } else if (ec != std::errc() || end != body.data() + body.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::uint8_t to_colour_byte(double v) {
    if (std::isnan(v)) return 0;
    v = std::round(v);
    if (v <= 0) return 0;
    if (v >= 255) return 255;
    return static_cast<std::uint8_t>(v);
}

}  // namespace

std::optional<Rgb> parse_color_triple(const ScriptEntries& entries) {
    std::vector<std::string> values = first_keyless_values(entries, 3);
    if (values.size() < 3) return std::nullopt;
    bool scaled = false;
    for (const std::string& v : values) scaled = scaled || v.find('.') != std::string::npos;
    std::uint8_t bytes[3];
    for (std::size_t k = 0; k < 3; ++k) {
        auto number = parse_decimal_number(values[k]);
        if (!number) return std::nullopt;
        bytes[k] = to_colour_byte(scaled ? *number * 255.0 : *number);
    }
    return Rgb{bytes[0], bytes[1], bytes[2]};
}

void to_json(Json& j, const Rgb& rgb) { j = Json::array({rgb.r, rgb.g, rgb.b}); }

}  // namespace rk::gamefiles
