// The country tag declarations: the entries of common/country_tags that bind
// each tag to its country file.
#pragma once

#include <string>
#include <vector>

#include "gamefiles/src/game_context.hpp"

namespace rk::gamedata {

// One declaration: the tag as written and the country file's path relative
// to common/, neither examined further, and the name of the tag file that
// holds the line (a deletion removes it there).
struct CountryTagEntry {
    std::string tag;
    std::string file;
    std::string tag_file_name;
};

// Every keyed scalar at the top level of the tag files, in listing and file
// order; a tag declared twice gives two entries. Never fails.
std::vector<CountryTagEntry> collect_country_tag_entries(const gamefiles::GameContext& context);

}  // namespace rk::gamedata
