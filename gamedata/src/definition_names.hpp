// The names map/definition.csv gives one province id: the trimmed fifth
// field of each line whose first field reads as that id, colour fields left
// unread. Readers that name a province apply their own rule to the list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamefiles/src/game_context.hpp"

namespace rk::gamedata {

// In line order; lines with fewer than five fields give nothing. A missing
// or unreadable table gives an empty list.
std::vector<std::string> definition_names_of(const gamefiles::GameContext& context, std::uint32_t id);

}  // namespace rk::gamedata
