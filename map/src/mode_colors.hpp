// The colour sources of the bordered map modes: which colour each province
// shows in one mode at one date, read from the game data that mode is about.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"
#include "map_colors.hpp"
#include "province_map.hpp"

namespace rk::map {

// What one image paints: a colour per province, the political mode's second
// colour of occupied provinces, and the colour of land without an entry.
struct ModeColors {
    std::unordered_map<std::uint32_t, PackedRgb> colors;
    std::unordered_map<std::uint32_t, PackedRgb> stripes;
    PackedRgb default_land = kDefaultLandColor;
};

// The colour sources of a bordered mode at the date; "Unknown map mode: {}"
// for an id outside the table or one without borders.
Result<ModeColors> mode_colors(const gamefiles::GameContext& context, const ProvinceMap& map, std::string_view mode,
                               const gamefiles::GameDate& date);

// The development mode's colour: light green at 3 or less, dark green at 30
// or more, each channel rounded with halves away from zero.
PackedRgb development_color(float development);

}  // namespace rk::map
