/*
 * Looks a key up with itself as the fallback, so a missing text and a text equal to the key both
 * give the bare key.
 */
#include "country_labels.hpp"

namespace rk::validation {

std::string display_name_with_key(const gamefiles::LocMap& loc, std::string_view key) {
    std::string text = gamefiles::loc_or(loc, key, key);
    if (text == key) return text;
    return text.append(" (").append(key).append(")");
}

std::string pair_label(const gamefiles::LocMap& loc, std::string_view a, std::string_view b) {
    return display_name_with_key(loc, a) + " and " + display_name_with_key(loc, b);
}

}  // namespace rk::validation
