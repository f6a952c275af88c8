// The command parameter that hands a row the cached localisation of its game
// context, so that no row loads it by hand. It reads no key and loads once the
// context is open, before the row runs.
#pragma once

#include <variant>
#include <vector>

#include "core/src/command_table.hpp"
#include "game_context.hpp"
#include "loc_cache.hpp"

namespace rk::gamefiles {

struct LocalisationParam {
    using raw_type = std::monostate;
    using value_type = SharedLocMap;
    using needs = GameContext;

    Result<std::monostate> read(const core::CommandCall&) const { return std::monostate{}; }
    Result<SharedLocMap> finish(std::monostate, const GameContext& context) const {
        return cached_localisation(context);
    }
    std::vector<core::ParamKey> keys() const { return {}; }
};

// Declared after the row's game context.
inline LocalisationParam localisation() { return {}; }

}  // namespace rk::gamefiles
