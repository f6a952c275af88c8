// UTF-8 decoding of game-file bytes, one rule for every reader, so the same
// bytes always give the same text. The single-byte encodings are
// gamefiles' text_encoding's; JSON text writing needs this decoding, so it
// lives here in core.
#pragma once

#include <string>
#include <string_view>

namespace rk::core {

// UTF-8, every maximal invalid subsequence replaced by U+FFFD.
std::string decode_utf8_lossy(std::string_view bytes);
// The same in place; a text that is already valid is left as it is (no copy).
void decode_utf8_lossy_in_place(std::string& bytes);
// Whether the bytes are well-formed UTF-8.
bool is_valid_utf8(std::string_view bytes);

}  // namespace rk::core
