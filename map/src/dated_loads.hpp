// A dated mode's image reads the province-history index, which needs nothing
// the province map needs: it is built beside it.
#pragma once

#include "core/src/fan_out.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/province_history_index.hpp"
#include "map_modes.hpp"

namespace rk::map {

// Calls load(); for a dated row, the history index is built on another
// thread meanwhile. Returns when both are done.
template <class Load>
void load_beside_history(const MapMode* row, const gamefiles::GameContext& context, Load&& load) {
    core::fan_out_items(row && row->dated ? 2 : 1, [&](std::size_t part) {
        if (part == 0) load();
        else gamefiles::cached_province_history_files(gamefiles::cache_key(context), context);
    });
}

}  // namespace rk::map
