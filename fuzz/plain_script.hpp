// Which fuzz inputs the path checks of the script readers hold for: text
// whose braces pair up and that holds no quotes. A block left open at the
// end of a file is read, but no path can address it.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gamefiles/src/northgate.hpp"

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

// Aborts unless the raw text, read back alone, is one bare block holding
// `entries`.
inline void must_be_block_of(const std::string& raw, const gamefiles::ScriptEntries& entries) {
    const gamefiles::ScriptEntries again = gamefiles::parse_script(raw);
    if (again.size() != 1 || again[0].key || !again[0].value.is_block || !(again[0].value.block == entries)) {
        std::abort();
    }
}

}  // namespace rk::fuzz
