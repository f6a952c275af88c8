// How validation messages name a country (or any other localised key): the
// localised name with the key beside it, so the modder sees both.
#pragma once

#include <string>
#include <string_view>

#include "gamefiles/src/localisation.hpp"

namespace rk::validation {

// "{name} ({key})" when the localisation has a text for the key that differs
// from it (an empty text included), else the key alone: "Sweden (SWE)".
std::string display_name_with_key(const gamefiles::LocMap& loc, std::string_view key);

// "{} and {}" with the two labels in the given order.
std::string pair_label(const gamefiles::LocMap& loc, std::string_view a, std::string_view b);

}  // namespace rk::validation
