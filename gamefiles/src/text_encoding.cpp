// Reading and writing text in the single-byte encodings. Text is UTF-8
// everywhere inside; only these functions see the other encodings' bytes.
#include "text_encoding.hpp"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "core/src/text_decode.hpp"

namespace rk::gamefiles {

namespace {

// Code points of the bytes 0x80 to 0x9F; 0 marks the undefined ones, which
// stand for the C1 control of the same number.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

void append_utf8(std::uint32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The byte of a character in a single-byte encoding, or none.
std::optional<unsigned char> single_byte(char32_t c, TextEncoding encoding) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    if (encoding == TextEncoding::Latin1) {
        if (c <= 0xFF) return static_cast<unsigned char>(c);
        return std::nullopt;
    }
    for (unsigned i = 0; i < 32; ++i) {
        const char32_t mapped = kWindows1252High[i] ? kWindows1252High[i] : static_cast<char32_t>(0x80 + i);
        if (mapped == c) return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

// Walks well-formed UTF-8 (the input is decoded lossily first), giving each
// character with its bytes.
template <class F>
void for_each_char(std::string_view utf8, F&& f) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        std::size_t len = b0 < 0x80 ? 1 : b0 < 0xE0 ? 2 : b0 < 0xF0 ? 3 : 4;
        char32_t c = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
        for (std::size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        f(c, utf8.substr(i, len));
        i += len;
    }
}

std::string unencodable_message(std::string_view character, char32_t c) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(c));
    return "Character " + std::string(character) + " (U+" + hex + ") is not encodable as Windows-1252/Latin-1";
}

// The text (decoded lossily first) in a single-byte encoding or UTF-8. For a
// character the encoding cannot hold, unencodable(character, its bytes, out)
// may append a stand-in; its false ends the encoding there.
template <class Unencodable>
std::string encode_each(std::string_view text, TextEncoding encoding, Unencodable&& unencodable) {
    std::string utf8 = core::decode_utf8_lossy(text);
    if (encoding == TextEncoding::Utf8) return utf8;
    std::string out;
    out.reserve(utf8.size());
    bool stopped = false;
    for_each_char(utf8, [&](char32_t c, std::string_view bytes) {
        if (stopped) return;
        if (auto byte = single_byte(c, encoding)) out.push_back(static_cast<char>(*byte));
        else stopped = !unencodable(c, bytes, out);
    });
    return out;
}

}  // namespace

TextEncoding detect_text_encoding(std::string_view bytes) {
    if (bytes.empty()) return TextEncoding::Latin1;
    if (bytes.substr(0, 3) == kByteOrderMark) return TextEncoding::Utf8;
    bool high = false;
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            high = true;
            break;
        }
    }
    if (high && core::is_valid_utf8(bytes)) return TextEncoding::Utf8;
    return TextEncoding::Windows1252;
}

std::string_view file_line_ending(std::string_view bytes) {
    const std::size_t nl = bytes.find('\n');
    return nl != std::string_view::npos && nl > 0 && bytes[nl - 1] == '\r' ? "\r\n" : "\n";
}

void decode_windows1252(std::string_view bytes, std::string& into) {
    into.reserve(into.size() + bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<std::uint8_t>(c);
        std::uint32_t cp = b;
        if (b >= 0x80 && b <= 0x9F && kWindows1252High[b - 0x80] != 0) cp = kWindows1252High[b - 0x80];
        append_utf8(cp, into);
    }
}

std::string decode_latin1(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) append_utf8(static_cast<std::uint8_t>(c), out);
    return out;
}

std::string decode_text(std::string_view bytes, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8) return core::decode_utf8_lossy(bytes);
    // Runs of ASCII, nearly all of a script, are copied whole; the decoder
    // sees only the bytes above 0x7F.
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t run = i;
        while (run < bytes.size() && static_cast<unsigned char>(bytes[run]) < 0x80) ++run;
        out.append(bytes.substr(i, run - i));
        if (run == bytes.size()) break;
        decode_windows1252(bytes.substr(run, 1), out);
        i = run + 1;
    }
    return out;
}

Result<std::string> encode_text(std::string_view text, TextEncoding encoding) {
    std::optional<std::string> error;
    std::string out = encode_each(text, encoding, [&](char32_t c, std::string_view bytes, std::string&) {
        error = unencodable_message(bytes, c);
        return false;
    });
    if (error) return fail(*error);
    return out;
}

Result<std::string> encode_latin1(std::string_view text) { return encode_text(text, TextEncoding::Latin1); }

std::string encode_text_lossy(std::string_view text, TextEncoding encoding, char replacement) {
    return encode_each(text, encoding, [&](char32_t, std::string_view, std::string& out) {
        out.push_back(replacement);
        return true;
    });
}

}  // namespace rk::gamefiles
