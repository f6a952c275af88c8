// The lines of the descriptors and launcher files this subsystem writes
// whole: key="value" and a line feed, in UTF-8, the value unescaped. A value
// with a double quote, a line break or another control character in it would
// end the line early or start a new key, so such characters are either
// refused (names the user typed, paths) or removed (names found on disk)
// before a value gets here.
#pragma once

#include <string>
#include <string_view>

namespace rk::projects {

// key, "=", the value in double quotes, a line feed.
std::string descriptor_line(std::string_view key, std::string_view value);

// Whether the text holds a double quote, a C0 or C1 control character
// (tab and line breaks included), DEL, or U+2028 / U+2029.
bool holds_unsafe_descriptor_chars(std::string_view text);

// The text without those characters.
std::string without_unsafe_descriptor_chars(std::string_view text);

}  // namespace rk::projects
