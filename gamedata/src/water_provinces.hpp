// The sea and lake provinces of map/default.map, which many readers share.
#pragma once

#include <cstdint>
#include <unordered_set>

#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/northgate.hpp"

namespace rk::gamedata {

// The ids of the first sea_starts and the first lakes block of parsed
// map/default.map entries.
std::unordered_set<std::uint32_t> water_province_set(const gamefiles::ScriptEntries& default_map);

// water_province_set of the layered map/default.map; empty when the file is
// missing or unreadable.
std::unordered_set<std::uint32_t> load_water_province_set(const gamefiles::GameContext& context);

}  // namespace rk::gamedata
