// ASCII case: the case rule of the game's keywords, file extensions and
// process names, where only A-Z and a-z have a case. Every other byte is left
// as it is, so UTF-8 text passes through unchanged. (Unicode case per code
// point is gamefiles/src/text_case.)
#pragma once

#include <string>
#include <string_view>

namespace rk::core {

constexpr char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr bool is_ascii_alnum(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}
// A byte of a script or Lua identifier: an ASCII letter, digit or "_".
constexpr bool is_ascii_word_char(char c) { return is_ascii_alnum(c) || c == '_'; }

std::string to_ascii_lower(std::string_view text);
std::string to_ascii_upper(std::string_view text);

// The text lower-cased into out, whose storage is reused: for scans that
// lower many texts in turn.
void ascii_lower_into(std::string_view text, std::string& out);

// Same length and the same bytes once A-Z are lowered.
bool equals_ignore_ascii_case(std::string_view a, std::string_view b);
// Negative, zero or positive as a comes before, with or after b once A-Z
// are lowered, bytes compared unsigned.
int compare_ignore_ascii_case(std::string_view a, std::string_view b);

}  // namespace rk::core
