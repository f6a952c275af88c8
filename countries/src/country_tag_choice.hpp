// The tag and map colour of a new country: a tag from its name that no
// declared, reserved or pending country uses, and of the colours its tag
// gives the one farthest from every existing country's colour.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/script_queries.hpp"

namespace rk::countries {

// Tags compared byte for byte, already upper-cased.
using TagSet = std::unordered_set<std::string>;

// The tags derived from the name, in the order they are tried; repeats kept.
std::vector<std::string> tag_candidates(std::string_view name);

// The first free candidate, else the first free text of AAA ... ZZZ; the
// tags of the country-tags files (upper-cased) and `excluded` are used.
Result<std::string> choose_country_tag(const gamefiles::GameContext& context, std::string_view name,
                                       const TagSet& excluded);

// Of the 256 key colours of "{tag}#{j}", the one whose nearest colour in
// use lies farthest; the lowest j wins a tie.
gamefiles::Rgb choose_country_color(const gamefiles::GameContext& context, std::string_view tag);

}  // namespace rk::countries
