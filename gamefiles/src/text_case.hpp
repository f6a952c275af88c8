// Unicode case mapping of text, per code point and without regard to the
// locale (full mappings: one character may become several), and the
// case-insensitive ordering of names shown sorted.
#pragma once

#include <string>
#include <string_view>

namespace rk::gamefiles {

// Full lower / upper case mapping of each code point of UTF-8 text. Invalid
// sequences become U+FFFD.
std::string to_unicode_lower(std::string_view text);
std::string to_unicode_upper(std::string_view text);

// Both texts lower-cased, then compared as bytes: true when a comes first.
// Meant for std::stable_sort, so texts equal after lower-casing keep their order.
bool less_ignore_case(std::string_view a, std::string_view b);

}  // namespace rk::gamefiles
