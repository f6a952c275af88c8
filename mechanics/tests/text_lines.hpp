// The lines of a scaffold's text, split at line feeds, the text after the
// last one included, so that a missing or extra line break shows.
#pragma once

#include <string>
#include <vector>

namespace rk::mechanics::test {

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

}  // namespace rk::mechanics::test
