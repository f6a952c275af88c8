// Unicode white space in UTF-8 text: the blank test, trimming and splitting
// that names, colours and Steam's library file are read with. Code points
// with the White_Space property count, not only ASCII blanks.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace rk::gamefiles {

// Byte length of the white-space character that begins `text` at `pos`, or 0.
std::size_t unicode_space_at(std::string_view text, std::size_t pos = 0);

std::string_view trim_unicode_space(std::string_view text);

// True when the text holds no character other than white space.
bool is_blank(std::string_view text);

// The pieces between runs of white space; none for leading or trailing runs.
std::vector<std::string_view> split_at_unicode_space(std::string_view text);

}  // namespace rk::gamefiles
