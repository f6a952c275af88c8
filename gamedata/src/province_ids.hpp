// Province ids as game files list them inside a block: key-less scalar items
// that read as unsigned 32-bit numbers (one optional "+"). Keyed items,
// nested blocks and other words are passed over.
#pragma once

#include <cstdint>
#include <vector>

#include "gamefiles/src/northgate.hpp"

namespace rk::gamedata {

// In item order, repeats kept.
std::vector<std::uint32_t> listed_province_ids(const gamefiles::ScriptEntries& block);

bool lists_province(const gamefiles::ScriptEntries& block, std::uint32_t id);

}  // namespace rk::gamedata
