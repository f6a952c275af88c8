// The localisation cache: one shared LocMap per installation and mod, kept
// until the next clear. A slotted memo cache like the others, emptied last by
// the full clear and on its own after a localisation write.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game_context.hpp"
#include "localisation.hpp"

namespace rk::gamefiles {

using SharedLocMap = std::shared_ptr<const LocMap>;

// The map of the context's two paths (its cache key: the paths as the
// command gave them), loaded from the context on a miss.
SharedLocMap cached_localisation(const GameContext& context);

// Drops every cached map; maps already handed out stay valid.
void clear_localisation_cache();

}  // namespace rk::gamefiles
