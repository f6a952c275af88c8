// The modifier icons: one texture per modifier key in
// gfx/interface/ideas_RK4, answered whole as a PNG for the modifier rows.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"

namespace rk::map {

// The key is not looked up in any list: letters, digits, "-" and "_" only,
// so it cannot name a path outside the folder; lower-cased in the path. A
// mod icon that does not decode gives way to the installation's.
Result<std::vector<std::uint8_t>> load_modifier_icon(const gamefiles::GameContext& context, std::string_view key);

}  // namespace rk::map
