// The climate check: the climate slots of map/climate.txt at the view date.
#pragma once

#include <vector>

#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/localisation.hpp"
#include "issue.hpp"

namespace rk::validation {

std::vector<Issue> validate_climate(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                        const gamefiles::GameDate& date);

}  // namespace rk::validation
