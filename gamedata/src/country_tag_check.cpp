// Checking a country tag's form.
#include "country_tag_check.hpp"

#include <algorithm>
#include <string>

#include "core/src/ascii_case.hpp"

namespace rk::gamedata {

Result<void> validate_country_tag(std::string_view tag) {
    // The length is tested first, so "FR" or "FRAN" fails before a single character is looked at.
    if (tag.size() == 3 && std::ranges::all_of(tag, core::is_ascii_alnum)) return {};
    return fail("Invalid country tag: " + std::string(tag));
}

}  // namespace rk::gamedata
