// Country tags: the entries of common/country_tags that declare them, and the
// form a tag must have where a command takes one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"

namespace rk::gamedata {

// One declaration: the tag as written and the country file's path relative
// to common/, neither examined further.
struct CountryTagEntry {
    std::string tag;
    std::string file;
};

// Every keyed scalar at the top level of the tag files, in listing and file
// order; a tag declared twice gives two entries. Never fails.
std::vector<CountryTagEntry> collect_country_tag_entries(const gamefiles::GameContext& context);

// Exactly three bytes, each an ASCII letter or digit; else "Invalid country
// tag: {}" with the tag as given.
Result<void> validate_country_tag(std::string_view tag);

}  // namespace rk::gamedata
