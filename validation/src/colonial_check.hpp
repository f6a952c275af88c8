// The colonial membership checks: the provinces of common/colonial_regions or
// common/trade_companies, by kind.
#pragma once

#include <string_view>
#include <vector>

#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/localisation.hpp"
#include "issue.hpp"

namespace rk::validation {

// kind is "colonial_regions" or "trade_companies".
std::vector<Issue> validate_colonial_membership(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                                std::string_view kind);

}  // namespace rk::validation
