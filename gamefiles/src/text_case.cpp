// Unicode case mapping per code point. utf8proc gives the simple (one to one)
// mappings; the unconditional one-to-many mappings of Unicode's special
// casing data (15.0) are listed here, since utf8proc does not carry them.
// No locale and no context rules (final sigma) apply: each code point maps
// on its own.
#include "text_case.hpp"

#include <utf8proc.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "core/src/ascii_case.hpp"
#include "core/src/text_decode.hpp"

namespace rk::gamefiles {

namespace {

// One row of a special casing table: a code point and its full replacement as NUL-terminated
// UTF-8, which may hold several code points.
struct SpecialCase {
    std::int32_t code_point;
    const char* mapped;
};

constexpr SpecialCase kSpecialLower[] = {
    {0x0130, "\x69\xCC\x87"},
};

// Rows must stay in ascending order of code point, because find_special searches by halves; a row
// out of place could make it or its neighbours impossible to find. Each value is the complete
// result, not an addition to the simple mapping: U+00DF gives "SS" and U+FB03 gives "FFI".
constexpr SpecialCase kSpecialUpper[] = {
    {0x00DF, "\x53\x53"},
    {0x0149, "\xCA\xBC\x4E"},
    {0x01F0, "\x4A\xCC\x8C"},
    {0x0390, "\xCE\x99\xCC\x88\xCC\x81"},
    {0x03B0, "\xCE\xA5\xCC\x88\xCC\x81"},
    {0x0587, "\xD4\xB5\xD5\x92"},
    {0x1E96, "\x48\xCC\xB1"},
    {0x1E97, "\x54\xCC\x88"},
    {0x1E98, "\x57\xCC\x8A"},
    {0x1E99, "\x59\xCC\x8A"},
    {0x1E9A, "\x41\xCA\xBE"},
    {0x1F50, "\xCE\xA5\xCC\x93"},
    {0x1F52, "\xCE\xA5\xCC\x93\xCC\x80"},
    {0x1F54, "\xCE\xA5\xCC\x93\xCC\x81"},
    {0x1F56, "\xCE\xA5\xCC\x93\xCD\x82"},
    {0x1F80, "\xE1\xBC\x88\xCE\x99"},
    {0x1F81, "\xE1\xBC\x89\xCE\x99"},
    {0x1F82, "\xE1\xBC\x8A\xCE\x99"},
    {0x1F83, "\xE1\xBC\x8B\xCE\x99"},
    {0x1F84, "\xE1\xBC\x8C\xCE\x99"},
    {0x1F85, "\xE1\xBC\x8D\xCE\x99"},
    {0x1F86, "\xE1\xBC\x8E\xCE\x99"},
    {0x1F87, "\xE1\xBC\x8F\xCE\x99"},
    {0x1F88, "\xE1\xBC\x88\xCE\x99"},
    {0x1F89, "\xE1\xBC\x89\xCE\x99"},
    {0x1F8A, "\xE1\xBC\x8A\xCE\x99"},
    {0x1F8B, "\xE1\xBC\x8B\xCE\x99"},
    {0x1F8C, "\xE1\xBC\x8C\xCE\x99"},
    {0x1F8D, "\xE1\xBC\x8D\xCE\x99"},
    {0x1F8E, "\xE1\xBC\x8E\xCE\x99"},
    {0x1F8F, "\xE1\xBC\x8F\xCE\x99"},
    {0x1F90, "\xE1\xBC\xA8\xCE\x99"},
    {0x1F91, "\xE1\xBC\xA9\xCE\x99"},
    {0x1F92, "\xE1\xBC\xAA\xCE\x99"},
    {0x1F93, "\xE1\xBC\xAB\xCE\x99"},
    {0x1F94, "\xE1\xBC\xAC\xCE\x99"},
    {0x1F95, "\xE1\xBC\xAD\xCE\x99"},
    {0x1F96, "\xE1\xBC\xAE\xCE\x99"},
    {0x1F97, "\xE1\xBC\xAF\xCE\x99"},
    {0x1F98, "\xE1\xBC\xA8\xCE\x99"},
    {0x1F99, "\xE1\xBC\xA9\xCE\x99"},
    {0x1F9A, "\xE1\xBC\xAA\xCE\x99"},
    {0x1F9B, "\xE1\xBC\xAB\xCE\x99"},
    {0x1F9C, "\xE1\xBC\xAC\xCE\x99"},
    {0x1F9D, "\xE1\xBC\xAD\xCE\x99"},
    {0x1F9E, "\xE1\xBC\xAE\xCE\x99"},
    {0x1F9F, "\xE1\xBC\xAF\xCE\x99"},
    {0x1FA0, "\xE1\xBD\xA8\xCE\x99"},
    {0x1FA1, "\xE1\xBD\xA9\xCE\x99"},
    {0x1FA2, "\xE1\xBD\xAA\xCE\x99"},
    {0x1FA3, "\xE1\xBD\xAB\xCE\x99"},
    {0x1FA4, "\xE1\xBD\xAC\xCE\x99"},
    {0x1FA5, "\xE1\xBD\xAD\xCE\x99"},
    {0x1FA6, "\xE1\xBD\xAE\xCE\x99"},
    {0x1FA7, "\xE1\xBD\xAF\xCE\x99"},
    {0x1FA8, "\xE1\xBD\xA8\xCE\x99"},
    {0x1FA9, "\xE1\xBD\xA9\xCE\x99"},
    {0x1FAA, "\xE1\xBD\xAA\xCE\x99"},
    {0x1FAB, "\xE1\xBD\xAB\xCE\x99"},
    {0x1FAC, "\xE1\xBD\xAC\xCE\x99"},
    {0x1FAD, "\xE1\xBD\xAD\xCE\x99"},
    {0x1FAE, "\xE1\xBD\xAE\xCE\x99"},
    {0x1FAF, "\xE1\xBD\xAF\xCE\x99"},
    {0x1FB2, "\xE1\xBE\xBA\xCE\x99"},
    {0x1FB3, "\xCE\x91\xCE\x99"},
    {0x1FB4, "\xCE\x86\xCE\x99"},
    {0x1FB6, "\xCE\x91\xCD\x82"},
    {0x1FB7, "\xCE\x91\xCD\x82\xCE\x99"},
    {0x1FBC, "\xCE\x91\xCE\x99"},
    {0x1FC2, "\xE1\xBF\x8A\xCE\x99"},
    {0x1FC3, "\xCE\x97\xCE\x99"},
    {0x1FC4, "\xCE\x89\xCE\x99"},
    {0x1FC6, "\xCE\x97\xCD\x82"},
    {0x1FC7, "\xCE\x97\xCD\x82\xCE\x99"},
    {0x1FCC, "\xCE\x97\xCE\x99"},
    {0x1FD2, "\xCE\x99\xCC\x88\xCC\x80"},
    {0x1FD3, "\xCE\x99\xCC\x88\xCC\x81"},
    {0x1FD6, "\xCE\x99\xCD\x82"},
    {0x1FD7, "\xCE\x99\xCC\x88\xCD\x82"},
    {0x1FE2, "\xCE\xA5\xCC\x88\xCC\x80"},
    {0x1FE3, "\xCE\xA5\xCC\x88\xCC\x81"},
    {0x1FE4, "\xCE\xA1\xCC\x93"},
    {0x1FE6, "\xCE\xA5\xCD\x82"},
    {0x1FE7, "\xCE\xA5\xCC\x88\xCD\x82"},
    {0x1FF2, "\xE1\xBF\xBA\xCE\x99"},
    {0x1FF3, "\xCE\xA9\xCE\x99"},
    {0x1FF4, "\xCE\x8F\xCE\x99"},
    {0x1FF6, "\xCE\xA9\xCD\x82"},
    {0x1FF7, "\xCE\xA9\xCD\x82\xCE\x99"},
    {0x1FFC, "\xCE\xA9\xCE\x99"},
    {0xFB00, "\x46\x46"},
    {0xFB01, "\x46\x49"},
    {0xFB02, "\x46\x4C"},
    {0xFB03, "\x46\x46\x49"},
    {0xFB04, "\x46\x46\x4C"},
    {0xFB05, "\x53\x54"},
    {0xFB06, "\x53\x54"},
    {0xFB13, "\xD5\x84\xD5\x86"},
    {0xFB14, "\xD5\x84\xD4\xB5"},
    {0xFB15, "\xD5\x84\xD4\xBB"},
    {0xFB16, "\xD5\x8E\xD5\x86"},
    {0xFB17, "\xD5\x84\xD4\xBD"},
};

template <std::size_t N>
const char* find_special(const SpecialCase (&table)[N], std::int32_t cp) {
    // Finds the first row not below cp, which need not be a match. In the upper table U+00E9 lands
    // on the row for U+0149 and so has no special mapping, while a code point above U+FB17 lands
    // on the end, which must be ruled out before the row is read.
    auto it = std::lower_bound(std::begin(table), std::end(table), cp,
                               [](const SpecialCase& row, std::int32_t c) { return row.code_point < c; });
    if (it != std::end(table) && it->code_point == cp) return it->mapped;
    return nullptr;
}

void append_code_point(std::int32_t cp, std::string& out) {
    std::uint8_t buf[4];
    // Writes at most four bytes, returns how many, and adds no NUL, so the append needs the count.
    auto n = utf8proc_encode_char(cp, buf);
    out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
}

// Both directions share this loop, with Upper choosing the table and the simple mapping. The text
// is repaired first if it is not valid UTF-8, then mapped one code point at a time into a new
// string.
template <bool Upper>
std::string map_case(std::string_view input) {
    // Declared outside the if because input may be pointed at it for the rest of the function.
    std::string valid;
    if (!core::is_valid_utf8(input)) {
        valid = core::decode_utf8_lossy(input);
        input = valid;
    }
    std::string out;
    // Only a first guess: U+0390 grows from two bytes to six in upper case. Offsets into the input
    // therefore do not carry over to the result.
    out.reserve(input.size());
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(input.data());
    std::size_t i = 0;
    while (i < input.size()) {
        const char c = input[i];
        // ASCII needs neither decoding nor the tables, since no row lies below U+0080.
        if (static_cast<unsigned char>(c) < 0x80) {
            out.push_back(Upper ? core::ascii_upper(c) : core::ascii_lower(c));
            ++i;
            continue;
        }
        utf8proc_int32_t cp = 0;
        auto n = utf8proc_iterate(bytes + i, static_cast<utf8proc_ssize_t>(input.size() - i), &cp);
        // The text was validated above, so n is positive.
        i += static_cast<std::size_t>(n);
        // Must be asked before the simple mapping, which can give only one code point and would
        // lose the rest of the expansion.
        if (const char* special = Upper ? find_special(kSpecialUpper, cp) : find_special(kSpecialLower, cp)) {
            out.append(special);
            continue;
        }
        // A code point without a case mapping comes back from utf8proc unchanged, so digits, signs
        // and scripts without case pass through.
        append_code_point(Upper ? utf8proc_toupper(cp) : utf8proc_tolower(cp), out);
    }
    return out;
}

}  // namespace

std::string to_unicode_lower(std::string_view text) { return map_case<false>(text); }

// The result can have more characters than the text: "straße" becomes "STRASSE". Lowering that
// again gives "strasse", so the two mappings do not undo each other.
std::string to_unicode_upper(std::string_view text) { return map_case<true>(text); }

bool less_ignore_case(std::string_view a, std::string_view b) {
    // Compares the lowered bytes, which for UTF-8 is code point order, not the alphabetical order
    // of a language. "a" sorts before "B", though its raw byte is larger. Names that differ only
    // in case are less in neither direction, so an ordered set or map using this would treat them
    // as one key. Each call builds two new strings, which adds up in a large sort.
    return to_unicode_lower(a) < to_unicode_lower(b);
}

}  // namespace rk::gamefiles
