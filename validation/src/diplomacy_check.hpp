// The diplomacy check: the relations of history/diplomacy in force at the view date.
#pragma once

#include <vector>

#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/localisation.hpp"
#include "issue.hpp"

namespace rk::validation {

std::vector<Issue> validate_diplomacy(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                      const gamefiles::GameDate& date);

}  // namespace rk::validation
