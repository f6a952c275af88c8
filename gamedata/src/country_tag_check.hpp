// The form a country tag must have where a command or a file name takes one.
#pragma once

#include <string_view>

#include "core/src/result.hpp"

namespace rk::gamedata {

// Exactly three bytes, each an ASCII letter or digit; else "Invalid country
// tag: {}" with the tag as given. The tag's case is never changed.
Result<void> validate_country_tag(std::string_view tag);

}  // namespace rk::gamedata
