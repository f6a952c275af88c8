// The diplomatic relations one country takes part in, as the diplomacy panel
// lists them: every kind and every date, in force or not.
#pragma once

#include <string_view>
#include <vector>

#include "gamedata/src/diplomatic_relations.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"

namespace rk::countries {

// The relations of history/diplomacy whose first or second country is tag,
// compared exactly, in the loader's order; whether each is in force is
// judged at date. Never fails.
std::vector<gamedata::DiplomaticRelation> load_country_relations(const gamefiles::GameContext& context,
                                                                 const gamefiles::GameDate& date, std::string_view tag);

}  // namespace rk::countries
