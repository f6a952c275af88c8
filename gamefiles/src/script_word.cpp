/*
 * Decides whether text may go into script or become a file name, and how it is written there. Two
 * fault finders scan the text and return the first breach as a verb phrase, which one helper wraps
 * into the full refusal sentence for the public checks. The same word check also picks between the
 * bare and the quoted form of a value. Typed names go through a separate scan that reports where
 * in the typed text the control character stands.
 */
#include "script_word.hpp"

#include <cstdio>

#include "white_space.hpp"

namespace rk::gamefiles {

namespace {

// Counts bytes of the word itself, not of the escaped text, so a shown word can run longer than
// this: sixty NUL bytes come out as 240 characters.
constexpr std::size_t kShownBytes = 60;

// C0, DEL, and C1 (U+0080 to U+009F, encoded C2 80 to C2 9F): the byte
// length of the control character at pos, or 0.
std::size_t control_at(std::string_view text, std::size_t pos) {
    const auto b = static_cast<unsigned char>(text[pos]);
    if (b < 0x20 || b == 0x7F) return 1;
    // A C2 that is the last byte has nothing to pair with and counts as no control character,
    // which also keeps the next read in bounds.
    if (b != 0xC2 || pos + 1 >= text.size()) return 0;
    const auto next = static_cast<unsigned char>(text[pos + 1]);
    return next >= 0x80 && next <= 0x9F ? 2 : 0;
}

bool is_script_syntax(char c) { return c == '{' || c == '}' || c == '=' || c == '"' || c == '#'; }

// No game key holds one, and keys name files and sprites: a path separator
// in one would let it reach another folder.
bool is_path_separator(char c) { return c == '/' || c == '\\'; }

bool is_utf8_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The word as the error shows it: control characters escaped, so a line
// break or a NUL cannot cut the sentence, and a long word cut short after
// a whole character.
std::string shown(std::string_view word) {
    std::string out;
    for (std::size_t i = 0; i < word.size(); ++i) {
        // The cut waits for a byte that starts a character: if a three-byte character begins at
        // byte 59, bytes 60 and 61 are still copied and the cut falls at 62. A word of exactly 60
        // bytes gets no dots.
        if (i >= kShownBytes && !is_utf8_continuation(word[i])) return out + "...";
        const auto b = static_cast<unsigned char>(word[i]);
        if (word[i] == '\n') out += "\\n";
        else if (word[i] == '\r') out += "\\r";
        else if (word[i] == '\t') out += "\\t";
        else if (b < 0x20 || b == 0x7F) {
            // Exactly enough for a backslash, "x", two hex digits and the closing NUL; b is at
            // most 0x7F here.
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02X", b);
            out += code;
        } else out += word[i];
    }
    return out;
}

// What the word breaks, or none.
std::optional<std::string> word_fault(std::string_view word) {
    if (word.empty()) return "be empty";
    if (is_blank(word)) return "be blank";
    for (std::size_t pos = 0; pos < word.size(); ++pos) {
        // Must come before control_at, which also matches both of these and would give the vaguer
        // reason. A tab, in turn, is reported as a control character, not as white space.
        if (word[pos] == '\n' || word[pos] == '\r') return "hold a line break";
        if (control_at(word, pos) > 0) return "hold a control character";
        if (unicode_space_at(word, pos) > 0) return "hold white space";
        if (is_script_syntax(word[pos]) || is_path_separator(word[pos]))
            return std::string("hold the character ") + word[pos];
    }
    // Tested last, so a long word with a forbidden character is refused for the character. 255
    // bytes pass, 256 do not.
    if (word.size() > kScriptWordBytes) return "be longer than " + std::to_string(kScriptWordBytes) + " bytes";
    return std::nullopt;
}

// What the name breaks, or none.
std::optional<std::string> file_name_fault(std::string_view name, std::size_t around) {
    if (name.empty()) return "be empty";
    if (is_blank(name)) return "be blank";
    for (std::size_t pos = 0; pos < name.size(); ++pos) {
        if (name[pos] == '\n' || name[pos] == '\r') return "hold a line break";
        if (control_at(name, pos) > 0) return "hold a control character";
        if (is_path_separator(name[pos])) return std::string("hold the character ") + name[pos];
    }
    // Only the whole name counts; "..a" passes.
    if (name == "." || name == "..") return "be \"" + std::string(name) + "\"";
    // The comparison keeps the unsigned subtraction from wrapping. With around 4 the limit is 251;
    // with around 255 or more it is 0, and no name fits.
    const std::size_t limit = around < kFileNameBytes ? kFileNameBytes - around : 0;
    if (name.size() > limit) return "be longer than " + std::to_string(limit) + " bytes";
    return std::nullopt;
}

Failure refusal(std::string_view value, std::string_view what, std::string_view rule, const std::string& fault) {
    // An empty value leaves out the quotes, giving for example "Invalid key: a word written into a
    // script cannot be empty".
    const std::string named = value.empty() ? std::string(what) : std::string(what) + " \"" + shown(value) + "\"";
    return fail("Invalid " + named + ": " + std::string(rule) + " cannot " + fault);
}

}  // namespace

Result<void> check_script_word(std::string_view word, std::string_view what) {
    if (std::optional<std::string> fault = word_fault(word))
        return refusal(word, what, "a word written into a script", *fault);
    return {};
}

Result<void> check_file_name(std::string_view name, std::string_view what, std::size_t around) {
    if (std::optional<std::string> fault = file_name_fault(name, around))
        return refusal(name, what, "a name that becomes a file name", *fault);
    return {};
}

Result<void> check_file_name_word(std::string_view word, std::string_view what, std::size_t around) {
    if (Result<void> checked = check_script_word(word, what); !checked) return checked;
    // After the word check passes, this can refuse only "." and "..", or a length that exceeds the
    // limit once around is taken off.
    return check_file_name(word, what, around);
}

std::string script_value_text(std::string_view value) {
    // Only success or failure matters here, so the label "value" reaches nobody. An empty value
    // fails the check and is written as a pair of quotes.
    return check_script_word(value, "value") ? std::string(value) : quoted_script_text(value);
}

std::optional<std::string> plain_name_refusal(std::string_view typed, std::size_t at, std::string_view name,
                                              std::string_view subject) {
    std::size_t position = 1;
    // Needs at to be no more than typed.size(). Continuation bytes add nothing, so a two-byte
    // letter before the name moves the position by one.
    for (std::size_t i = 0; i < at; ++i) position += is_utf8_continuation(typed[i]) ? 0 : 1;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (const std::size_t control = control_at(name, i); control > 0) {
            std::string kind;
            if (c == '\n') kind = "a line break";
            else if (c == '\r') kind = "a carriage return";
            else if (c == '\t') kind = "a tab";
            else {
                // For a two-byte control the second byte equals the code point: C2 85 is U+0085.
                // Reading name[i + 1] is in bounds because control_at returns 2 only when that
                // byte exists.
                const unsigned code_point =
                    control == 1 ? static_cast<unsigned char>(c) : static_cast<unsigned char>(name[i + 1]);
                char code[7];
                std::snprintf(code, sizeof code, "U+%04X", code_point);
                kind = std::string("a control character (") + code + ")";
            }
            return std::string(subject) + " holds " + kind + " at character " + std::to_string(position) +
                   "; a name must be plain text on one line";
        }
        if (!is_utf8_continuation(c)) ++position;
    }
    return std::nullopt;
}

std::string quoted_script_text(std::string_view text) {
    std::string out = "\"";
    out.reserve(text.size() + 2);
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        // Each replacement is one byte for one byte, so the result is always two bytes longer than
        // the text.
        out += c == '"' ? '\'' : b < 0x20 || b == 0x7F ? ' ' : c;
    }
    out += '"';
    return out;
}

}  // namespace rk::gamefiles
