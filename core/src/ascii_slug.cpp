// ASCII slugs and free names.
#include "ascii_slug.hpp"

#include "ascii_case.hpp"

namespace rk::core {

// Turns a display name into a lower-case ASCII identifier, and finds an unused variant of a name
// by counting up.
std::string ascii_slug(std::string_view name, SlugGaps gaps, std::string_view fallback) {
    std::string slug;
    for (const char c : name) {
        if (is_ascii_alnum(c)) {
            slug += ascii_lower(c);
        } else if (gaps == SlugGaps::OneEachCharacter ? (static_cast<unsigned char>(c) & 0xC0) != 0x80
                                                       : !slug.empty() && slug.back() != '_') {
            // In OneEachCharacter mode UTF-8 continuation bytes are skipped, so a two-byte letter
            // adds one underscore; otherwise a run of gaps shares one.
            slug += '_';
        }
    }
    const std::size_t first = slug.find_first_not_of('_');
    // Nothing but underscores, or an empty name, yields the fallback unchanged.
    if (first == std::string::npos) return std::string(fallback);
    return slug.substr(first, slug.find_last_not_of('_') - first + 1);
}

std::string first_free_name(const std::string& base, std::string_view separator,
                            const std::function<bool(const std::string&)>& taken) {
    if (!taken(base)) return base;
    // Numbering starts at 2, the bare base counting as the first; the loop ends only once taken
    // returns false.
    for (std::size_t n = 2;; ++n) {
        std::string candidate = base + std::string(separator) + std::to_string(n);
        if (!taken(candidate)) return candidate;
    }
}

}  // namespace rk::core
