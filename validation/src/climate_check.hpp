// The climate check: a province in two zones of one slot of map/climate.txt,
// and impassable provinces that have an owner at the view date.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/localisation.hpp"
#include "gamefiles/src/northgate.hpp"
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

// Zone key to its province ids: every keyed block of map/climate.txt (none
// when the file is missing), a repeated key appending, in file order.
using ZoneLists = std::unordered_map<std::string, std::vector<std::uint32_t>>;
ZoneLists read_zone_lists(const std::optional<gamefiles::ScriptEntries>& climate);

// The findings of two zones of one slot, slot by slot in table order.
std::vector<Issue> zone_conflicts(const ZoneLists& zones);

// The owner a province history's entries give at the date: the first owner
// statement, then each dated block on or before the date in file order.
std::optional<std::string> owner_at(const gamefiles::ScriptEntries& history, const gamefiles::GameDate& date);

// The localisation is not used: provinces are named by their id.
std::vector<Issue> validate_climate(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                    const gamefiles::GameDate& date);

}  // namespace rk::validation
