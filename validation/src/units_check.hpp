// The units check: the units of common/units against the technology levels that enable them.
#pragma once

#include <cstdint>
#include <vector>

#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/localisation.hpp"
#include "issue.hpp"
#include "mechanics/src/unit_definitions.hpp"

namespace rk::validation {

// How far a land unit's total pips may stand above the strongest other unit
// of its category arriving at the same level.
inline constexpr std::int64_t UNIT_PIP_TOLERANCE = 6;

// The findings on a unit list as load_units gives it.
std::vector<Issue> check_units(const std::vector<mechanics::UnitDefinition>& units);

std::vector<Issue> validate_units(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                  const gamefiles::GameDate& date);

}  // namespace rk::validation
