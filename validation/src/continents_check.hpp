// The continents check: map/continent.txt against the provinces of map/definition.csv.
#pragma once

#include <optional>
#include <vector>

#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/localisation.hpp"
#include "gamefiles/src/northgate.hpp"
#include "issue.hpp"
#include "province_readers.hpp"

namespace rk::validation {

// The findings on parsed map/continent.txt (none when the file is missing)
// against the defined provinces and those that are never land.
std::vector<Issue> check_continents(const std::optional<gamefiles::ScriptEntries>& continents,
                                    const ProvinceIdSet& defined, const ProvinceIdSet& non_land,
                                    const gamefiles::LocMap& loc);

std::vector<Issue> validate_continents(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                        const gamefiles::GameDate& date);

}  // namespace rk::validation
