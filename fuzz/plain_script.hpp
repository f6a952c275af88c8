// Which fuzz inputs the path checks of the script readers hold for: text
// whose braces pair up and that holds no quotes. A block left open at the
// end of a file is read, but no path can address it.
#pragma once

#include <cstddef>
#include <string_view>

namespace rk::fuzz {

// No quote, and the braces outside comments pair up.
inline bool plain_and_paired(std::string_view text) {
    if (text.find('"') != std::string_view::npos) return false;
    long depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '#') {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth < 0) {
            return false;
        }
    }
    return depth == 0;
}

}  // namespace rk::fuzz
