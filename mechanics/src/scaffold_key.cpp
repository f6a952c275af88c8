/*
 * Scans a proposed key byte by byte and refuses it at the first character that would not survive
 * in script text, with a stricter variant for keys that become file names.
 */
#include "scaffold_key.hpp"

#include <cstddef>
#include <string>

#include "gamefiles/src/white_space.hpp"

namespace rk::mechanics {

namespace {

// C0, DEL, and C1 (U+0080 to U+009F, encoded C2 80 to C2 9F).
bool control_at(std::string_view key, std::size_t pos) {
    // Where char is signed, bytes from 0x80 up would be negative and pass the test for values
    // below 0x20, refusing every non-ASCII letter.
    const auto b = static_cast<unsigned char>(key[pos]);
    if (b < 0x20 || b == 0x7F) return true;
    if (b != 0xC2 || pos + 1 >= key.size()) return false;
    const auto next = static_cast<unsigned char>(key[pos + 1]);
    // C2 85 is refused as a control, while C2 A9 is not.
    return next >= 0x80 && next <= 0x9F;
}

bool is_script_syntax(char c) { return c == '{' || c == '}' || c == '=' || c == '"' || c == '#'; }

}  // namespace

Result<void> check_scaffold_key(std::string_view key) {
    bool bad = key.empty();
    for (std::size_t pos = 0; !bad && pos < key.size(); ++pos) {
        bad = is_script_syntax(key[pos]) || control_at(key, pos) || gamefiles::unicode_space_at(key, pos) > 0;
    }
    if (bad) return fail("Invalid key: " + std::string(key));
    return {};
}

Result<void> check_file_scaffold_key(std::string_view key) {
    if (Result<void> checked = check_scaffold_key(key); !checked) return checked;
    // Two dots in a row are refused anywhere, so "a..b" fails too; a single dot passes.
    if (key.find_first_of("/\\") != std::string_view::npos || key.find("..") != std::string_view::npos) {
        return fail("Invalid key: " + std::string(key));
    }
    return {};
}

}  // namespace rk::mechanics
