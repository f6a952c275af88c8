// Descriptor lines and their value check.
#include "descriptor_lines.hpp"

namespace rk::projects {

namespace {

// Byte length of the unsafe character at `pos`, or 0. Only the encodings of
// the characters looked for are matched; other bytes pass.
std::size_t unsafe_char_at(std::string_view text, std::size_t pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char b = byte(pos);
    if (b < 0x20 || b == 0x7F || b == '"') return 1;
    if (b == 0xC2 && pos + 1 < text.size() && byte(pos + 1) >= 0x80 && byte(pos + 1) <= 0x9F) return 2;
    if (b == 0xE2 && pos + 2 < text.size() && byte(pos + 1) == 0x80 && (byte(pos + 2) == 0xA8 || byte(pos + 2) == 0xA9))
        return 3;
    return 0;
}

}  // namespace

std::string descriptor_line(std::string_view key, std::string_view value) {
    std::string line;
    line.reserve(key.size() + value.size() + 4);
    line.append(key).append("=\"").append(value).append("\"\n");
    return line;
}

bool holds_unsafe_descriptor_chars(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (unsafe_char_at(text, i) != 0) return true;
    return false;
}

std::string without_unsafe_descriptor_chars(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (std::size_t n = unsafe_char_at(text, i)) {
            i += n;
            continue;
        }
        out.push_back(text[i++]);
    }
    return out;
}

}  // namespace rk::projects
