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
#include "mode_row.hpp"
#include "province_map.hpp"

namespace rk::map {

// What one image paints: a colour per province, the political mode's second
// colour of occupied provinces, and the colour of land without an entry.
struct ModeColors {
    std::unordered_map<std::uint32_t, PackedRgb> colors;
    std::unordered_map<std::uint32_t, PackedRgb> stripes;
    PackedRgb default_land = kDefaultLandColor;
};

// What a colour rule reads from.
struct ColorSources {
    const gamefiles::GameContext& context;
    const ProvinceMap& map;
    const gamefiles::GameDate& date;
};

// The rules the rows of the mode table name.
namespace color_rules {
Result<ModeColors> none(const MapMode& mode, const ColorSources& in);
Result<ModeColors> political(const MapMode& mode, const ColorSources& in);
Result<ModeColors> religion(const MapMode& mode, const ColorSources& in);
Result<ModeColors> culture(const MapMode& mode, const ColorSources& in);
Result<ModeColors> trade_goods(const MapMode& mode, const ColorSources& in);
Result<ModeColors> trade_nodes(const MapMode& mode, const ColorSources& in);
Result<ModeColors> development(const MapMode& mode, const ColorSources& in);
Result<ModeColors> areas(const MapMode& mode, const ColorSources& in);
Result<ModeColors> regions(const MapMode& mode, const ColorSources& in);
// The colonial_membership of the mode's folder.
Result<ModeColors> colonial(const MapMode& mode, const ColorSources& in);
// The mode's zones of map/climate.txt.
Result<ModeColors> zones(const MapMode& mode, const ColorSources& in);
Result<ModeColors> simple_terrain(const MapMode& mode, const ColorSources& in);
}  // namespace color_rules

// The development mode's colour: light green at 3 or less, dark green at 30
// or more, each channel rounded with halves away from zero.
PackedRgb development_color(float development);

}  // namespace rk::map
