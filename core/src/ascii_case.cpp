// ASCII case over whole texts; the one-byte rules are inline in the header.
#include "ascii_case.hpp"

#include <algorithm>

namespace rk::core {

// Lowers, raises and compares text byte by byte with the header's one-byte rules, so nothing here
// depends on the locale.
std::string to_ascii_lower(std::string_view text) {
    std::string out;
    ascii_lower_into(text, out);
    return out;
}

std::string to_ascii_upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ascii_upper(c);
    return out;
}

void ascii_lower_into(std::string_view text, std::string& out) {
    // Sized first because transform writes through out.begin() and does not grow the string.
    out.resize(text.size());
    std::transform(text.begin(), text.end(), out.begin(), ascii_lower);
}

bool equals_ignore_ascii_case(std::string_view a, std::string_view b) {
    // Passing both end iterators makes texts of different length unequal instead of reading past
    // the shorter one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

int compare_ignore_ascii_case(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Unsigned, so that bytes from 0x80 up sort after ASCII even where char is signed.
        const auto x = static_cast<unsigned char>(ascii_lower(a[i]));
        const auto y = static_cast<unsigned char>(ascii_lower(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    // With a shared prefix the shorter text comes first: "ab" before "ABC".
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

}  // namespace rk::core
