// Reading and writing the game's date text (year.month.day).
#include "game_date.hpp"

#include <cstdint>

namespace rk::gamefiles {

namespace {

// Code points with the Unicode White_Space property.
bool is_unicode_space(std::uint32_t cp) {
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000;
}

// The white-space code point that ends / begins at the given edge of s, by
// its byte length, or 0. Only the encodings of the spaces above are matched.
std::size_t leading_space(std::string_view s) {
    if (s.empty()) return 0;
    auto b = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
    if (b(0) < 0x80) return is_unicode_space(b(0)) ? 1 : 0;
    if (b(0) == 0xC2 && s.size() >= 2) return is_unicode_space(b(1)) ? 2 : 0;  // U+0085, U+00A0
    if ((b(0) == 0xE1 || b(0) == 0xE2 || b(0) == 0xE3) && s.size() >= 3 && (b(1) & 0xC0) == 0x80 &&
        (b(2) & 0xC0) == 0x80) {
        std::uint32_t cp = ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
        return is_unicode_space(cp) ? 3 : 0;
    }
    return 0;
}

std::size_t trailing_space(std::string_view s) {
    if (s.empty()) return 0;
    for (std::size_t len : {std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
        if (s.size() < len) break;
        std::string_view tail = s.substr(s.size() - len);
        if (leading_space(tail) == len) return len;
    }
    return 0;
}

std::string_view trim_unicode_space(std::string_view s) {
    while (std::size_t n = leading_space(s)) s.remove_prefix(n);
    while (std::size_t n = trailing_space(s)) s.remove_suffix(n);
    return s;
}

std::optional<std::uint32_t> parse_date_part(std::string_view part) {
    part = trim_unicode_space(part);
    if (!part.empty() && part.front() == '+') part.remove_prefix(1);
    if (part.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : part) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > 0xFFFFFFFFull) return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

}  // namespace

std::optional<GameDate> parse_game_date(std::string_view text) {
    std::uint32_t fields[3];
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = text.find('.', start);
        std::string_view part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (count == 3) return std::nullopt;
        auto value = parse_date_part(part);
        if (!value) return std::nullopt;
        fields[count++] = *value;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (count != 3) return std::nullopt;
    return GameDate{fields[0], fields[1], fields[2]};
}

std::string to_string(const GameDate& date) {
    std::string out = std::to_string(date.year);
    out.push_back('.');
    out += std::to_string(date.month);
    out.push_back('.');
    out += std::to_string(date.day);
    return out;
}

void to_json(Json& j, const GameDate& date) { j = to_string(date); }

}  // namespace rk::gamefiles
