// The view date most map tests read at: the game's usual start.
#pragma once

#include "gamefiles/src/game_date.hpp"

namespace rk::map::test {

inline constexpr gamefiles::GameDate kDate{1444, 11, 11};

}  // namespace rk::map::test
