// Decoding of game-file bytes into text: the one decoder of the game file
// layer, so every reader turns the same bytes into the same text.
#pragma once

#include <string>
#include <string_view>

namespace rk::gamefiles {

// UTF-8, every maximal invalid subsequence replaced by U+FFFD.
std::string decode_utf8_lossy(std::string_view bytes);
// The same in place; a text that is already valid is left as it is (no copy).
void decode_utf8_lossy_in_place(std::string& bytes);
// Whether the bytes are well-formed UTF-8.
bool is_valid_utf8(std::string_view bytes);

// Windows-1252, one character per byte, appended to `into`. The five bytes
// the code page leaves undefined become the C1 controls of the same number.
void decode_windows1252(std::string_view bytes, std::string& into);

}  // namespace rk::gamefiles
