// The empire's member provinces at a date, from the province histories'
// "hre" flags.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/src/json.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"

namespace rk::countries {

struct HreMembers {
    // Ascending, each once.
    std::vector<std::uint32_t> province_ids;
    gamefiles::GameDate date;
};
// "provinceCount", "provinceIds", "date".
void to_json(Json& j, const HreMembers& v);

// Every province of map/definition.csv one of whose history files says "hre"
// at the date, from the cached province-history index (no history file is
// parsed here). Never fails.
HreMembers load_hre_members(const gamefiles::GameContext& context, const gamefiles::GameDate& date);

}  // namespace rk::countries
