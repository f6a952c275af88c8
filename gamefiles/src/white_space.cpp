// White space of UTF-8 text, matched by its encoded bytes.
#include "white_space.hpp"

#include <cstddef>
#include <cstdint>

namespace rk::gamefiles {

namespace {

bool is_unicode_space(std::uint32_t cp) {
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000;
}

}  // namespace

// Every white-space code point encodes in one to three bytes.
std::size_t unicode_space_at(std::string_view text, std::size_t pos) {
    auto b = [&](std::size_t i) { return static_cast<std::uint8_t>(text[pos + i]); };
    std::size_t left = text.size() - pos;
    if (left == 0) return 0;
    if (b(0) < 0x80) return is_unicode_space(b(0)) ? 1 : 0;
    if (b(0) == 0xC2 && left >= 2) return is_unicode_space(b(1)) ? 2 : 0;
    if (b(0) >= 0xE1 && b(0) <= 0xE3 && left >= 3 && (b(1) & 0xC0) == 0x80 && (b(2) & 0xC0) == 0x80) {
        std::uint32_t cp = ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
        return is_unicode_space(cp) ? 3 : 0;
    }
    return 0;
}

namespace {

// Byte length of the white-space character that ends text, or 0.
std::size_t space_before_end(std::string_view text) {
    for (std::size_t len = 1; len <= 3 && len <= text.size(); ++len) {
        if (unicode_space_at(text, text.size() - len) == len) return len;
    }
    return 0;
}

}  // namespace

std::string_view trim_unicode_space(std::string_view text) {
    // Most texts start and end with a printable ASCII byte: no white space
    // there, since every other white-space character ends in a byte >= 0x80.
    auto printable = [](char c) { return c > 0x20 && c < 0x7F; };
    if (!text.empty() && printable(text.front()) && printable(text.back())) return text;
    while (std::size_t n = unicode_space_at(text, 0)) text.remove_prefix(n);
    while (std::size_t n = space_before_end(text)) text.remove_suffix(n);
    return text;
}

bool is_blank(std::string_view text) { return trim_unicode_space(text).empty(); }

std::vector<std::string_view> split_at_unicode_space(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t pos = 0;
    std::size_t start = std::string_view::npos;
    while (pos < text.size()) {
        if (std::size_t n = unicode_space_at(text, pos)) {
            if (start != std::string_view::npos) pieces.push_back(text.substr(start, pos - start));
            start = std::string_view::npos;
            pos += n;
        } else {
            if (start == std::string_view::npos) start = pos;
            ++pos;
        }
    }
    if (start != std::string_view::npos) pieces.push_back(text.substr(start));
    return pieces;
}

}  // namespace rk::gamefiles
