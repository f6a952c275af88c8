// The trade-goods strip grown for new trade goods: a frame for each one,
// holding a placeholder drawn in the good's colour until the modder imports
// a real icon.
#pragma once

#include <cstdint>
#include <vector>

#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"

namespace rk::map {

struct PlaceholderRequest {
    std::uint32_t frame = 0;
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// The new gfx/interface/resources.dds (uncompressed), cut to whole frames
// and wide enough for every requested frame; a later request for a frame
// overwrites an earlier one. fallback: the installation alone, when a mod
// is open.
Result<std::vector<std::uint8_t>> extend_resources_strip(const gamefiles::GameContext& context,
                                                         const gamefiles::GameContext* fallback,
                                                         const std::vector<PlaceholderRequest>& requests);

}  // namespace rk::map
