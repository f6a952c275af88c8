// The unit names: the stems of the unit files, for the country panel's
// historical units picker.
#pragma once

#include <string>
#include <vector>

#include "gamefiles/src/game_context.hpp"

namespace rk::gamedata {

// The distinct stems of the ".txt" files of common/units, in byte order.
// Never fails.
std::vector<std::string> load_unit_names(const gamefiles::GameContext& context);

}  // namespace rk::gamedata
