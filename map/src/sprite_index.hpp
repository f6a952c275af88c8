// The sprite index: the names of the interface pictures defined in the
// spriteTypes blocks of interface/*.gfx, each with its texture file. Read
// anew on every call; nothing is cached.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "gamefiles/src/game_context.hpp"

namespace rk::map {

struct SpriteEntry {
    // As written in its definition, case kept.
    std::string name;
    // Relative to the game root, "/" between the parts.
    std::string texturefile;
};
void to_json(Json& j, const SpriteEntry& v);

// One entry per distinct name, at the place of its first definition with the
// texture of its last (files in name order). Unreadable files lose only
// their own definitions; never fails.
std::vector<SpriteEntry> read_sprite_index(const gamefiles::GameContext& context);

// The index, or only the names that begin with the prefix when one is given
// and not empty, both sides lower-cased (Unicode).
std::vector<SpriteEntry> list_sprites(const gamefiles::GameContext& context,
                                      const std::optional<std::string>& prefix_filter);

}  // namespace rk::map
