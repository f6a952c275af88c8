// The continent table of map/continent.txt: continent key to its provinces,
// for the continent conditions of triggers and of the goods-spawn model.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "gamefiles/src/game_context.hpp"

namespace rk::gamedata {

using ContinentTable = std::unordered_map<std::string, std::unordered_set<std::uint32_t>>;

// The layered file's top-level blocks, a later block of a key replacing the
// earlier one whole; empty when the file cannot be read. Never fails.
ContinentTable load_continents(const gamefiles::GameContext& context);

}  // namespace rk::gamedata
