// The climate check: a province in two zones of one slot of map/climate.txt,
// and impassable provinces that have an owner at the view date.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/localisation.hpp"
#include "issue.hpp"

namespace rk::validation {

// Zones of which a province may have at most one, in the order that decides
// which zone a finding names first.
struct ClimateSlot {
    std::array<std::string_view, 3> zones;
    Severity severity = Severity::Error;
};

inline constexpr std::array<ClimateSlot, 3> CLIMATE_SLOTS = {{
    {{"tropical", "arid", "arctic"}, Severity::Error},
    {{"mild_winter", "normal_winter", "severe_winter"}, Severity::Error},
    {{"mild_monsoon", "normal_monsoon", "severe_monsoon"}, Severity::Warning},
}};

// The localisation is not used: provinces are named by their id.
std::vector<Issue> validate_climate(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                    const gamefiles::GameDate& date);

}  // namespace rk::validation
