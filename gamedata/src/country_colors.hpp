// The country colour map: each declared tag's political map colour, read
// from its country file and memoised per installation and mod.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/script_queries.hpp"

namespace rk::gamedata {

// Tag (exact, case kept) to colour; a tag whose file gives no colour is
// absent, so this is no complete list of tags.
using CountryColorMap = std::unordered_map<std::string, gamefiles::Rgb>;

// The compute step: reads every declared country file. Never fails.
CountryColorMap load_country_colors(const gamefiles::GameContext& context);

// The shared map of the context, computed on a miss and kept until the
// caches are cleared as a whole.
std::shared_ptr<const CountryColorMap> cached_country_tags(const gamefiles::CacheKey& key,
                                                           const gamefiles::GameContext& context);

}  // namespace rk::gamedata
