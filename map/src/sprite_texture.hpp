// One sprite's texture (DDS or TGA) as an 8-bit RGBA PNG for the interface.
#pragma once

#include <string_view>

#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/memo_cache.hpp"

namespace rk::map {

// The texture of the sprite named exactly so, read through the layers and
// encoded at its own size. "Sprite not found: {}" when the index lacks it;
// the layered read's errors are passed on as they are.
Result<gamefiles::EncodedImage> load_sprite_png(const gamefiles::GameContext& context, std::string_view name);

}  // namespace rk::map
