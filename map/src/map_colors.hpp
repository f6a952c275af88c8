// The fixed colours of the map: water, borders, the default land, the
// climate and winter zones and the terrain categories. Things without a
// fixed colour take the key colour of their key.
#pragma once

#include <optional>
#include <string_view>

#include "gamedata/src/key_color.hpp"

namespace rk::map {

using gamedata::PackedRgb;

constexpr PackedRgb pack_rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return PackedRgb{r} | PackedRgb{g} << 8 | PackedRgb{b} << 16;
}

// Writes the colour as three bytes R, G, B.
inline void store_rgb(std::uint8_t* out, PackedRgb color) {
    out[0] = static_cast<std::uint8_t>(color & 0xFF);
    out[1] = static_cast<std::uint8_t>(color >> 8 & 0xFF);
    out[2] = static_cast<std::uint8_t>(color >> 16 & 0xFF);
}

inline constexpr PackedRgb kWaterColor = pack_rgb(164, 186, 201);
inline constexpr PackedRgb kBorderColor = pack_rgb(96, 96, 94);
inline constexpr PackedRgb kDefaultLandColor = pack_rgb(200, 200, 196);
inline constexpr PackedRgb kClimateLandColor = pack_rgb(126, 171, 97);
// Occupied by rebels, in the political stripes.
inline constexpr PackedRgb kRebelColor = pack_rgb(80, 80, 80);

// The zones of map/climate.txt that the climate and winter modes show.
inline constexpr std::string_view kClimateZones[] = {"tropical", "arid", "arctic", "impassable"};
inline constexpr std::string_view kWinterZones[] = {"mild_winter", "normal_winter", "severe_winter"};

// The colour of one of the seven zones above; absent for any other key.
std::optional<PackedRgb> zone_color(std::string_view zone);

// Names compared exactly (case-sensitive); any other name gives key_color.
PackedRgb terrain_category_color(std::string_view category);

}  // namespace rk::map
