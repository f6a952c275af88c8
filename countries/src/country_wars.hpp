// The wars of history/wars as the wars panel and the map's war brushes ask
// for them: all of them, or those one country ever takes part in.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gamedata/src/wars.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"

namespace rk::countries {

// Every war when tag is absent; else the wars with a participant whose tag
// equals it exactly, on either side and whatever its dates (wars it left
// long ago and those it joins later included). Activity is judged at date;
// the loader's order is kept. Never fails.
std::vector<gamedata::War> list_wars(const gamefiles::GameContext& context, const gamefiles::GameDate& date,
                                     const std::optional<std::string>& tag);

}  // namespace rk::countries
