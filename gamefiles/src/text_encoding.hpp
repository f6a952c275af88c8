// The encodings game text is written in (Latin-1, Windows-1252, UTF-8), both
// ways: bytes to UTF-8 text and UTF-8 text to bytes, over one Windows-1252
// table, so a character read from a file is written back as the same byte,
// with the file's own line end.
#pragma once

#include <string>
#include <string_view>

#include "core/src/result.hpp"

namespace rk::gamefiles {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// How text is put into a file. A new or empty file gets Latin-1 (one byte
// per character up to U+00FF); an existing file keeps its own encoding.
enum class TextEncoding { Latin1, Windows1252, Utf8 };

// The line end every text put into a file is written with: the file's first
// one (CRLF or LF), LF while it has none.
std::string_view file_line_ending(std::string_view bytes);

// UTF-8 when the bytes start with a byte-order mark, or are valid UTF-8 and
// hold a byte above 0x7F; Latin-1 when empty; Windows-1252 otherwise.
TextEncoding detect_text_encoding(std::string_view bytes);

// Windows-1252, one character per byte, appended to `into`. The five bytes
// the code page leaves undefined become the C1 controls of the same number.
void decode_windows1252(std::string_view bytes, std::string& into);

// Latin-1, each byte the character of the same code (U+0000 to U+00FF), for
// the few files the game reads one byte per character.
std::string decode_latin1(std::string_view bytes);

// The text of bytes written in an encoding, as UTF-8: UTF-8 with each invalid
// sequence as U+FFFD; any other encoding as Windows-1252 (Latin-1 is what an
// empty text is detected as, so no byte is ever read as Latin-1).
std::string decode_text(std::string_view bytes, TextEncoding encoding);

// The bytes of UTF-8 text in an encoding. Fails on the first character the
// encoding cannot hold: "Character € (U+20AC) is not encodable as
// Windows-1252/Latin-1".
Result<std::string> encode_text(std::string_view text, TextEncoding encoding);
Result<std::string> encode_latin1(std::string_view text);

// The same, with `replacement` for each character the encoding cannot hold.
std::string encode_text_lossy(std::string_view text, TextEncoding encoding, char replacement);

}  // namespace rk::gamefiles
