/*
 * Looks up fixed map colours by name in two small constant tables, one for climate and winter
 * zones and one for terrain categories. Both public functions share one exact-match search and
 * differ only on a miss: a zone comes back absent, while a terrain category falls back to a colour
 * computed from its key.
 */
#include "map_colors.hpp"

#include <utility>

namespace rk::map {

namespace {

struct NamedColor {
    std::string_view name;
    PackedRgb color;
};

// Red sits in the lowest byte: tropical (64, 142, 63) packs to 0x3F8E40.
constexpr NamedColor kZoneColors[] = {
    {"tropical", pack_rgb(64, 142, 63)},        {"arid", pack_rgb(216, 196, 120)},
    {"arctic", pack_rgb(235, 235, 238)},        {"impassable", pack_rgb(80, 80, 80)},
    {"mild_winter", pack_rgb(176, 206, 224)},   {"normal_winter", pack_rgb(116, 158, 204)},
    {"severe_winter", pack_rgb(72, 92, 148)},
};

// Both ocean entries repeat the numbers of kWaterColor, so a change to one must be made in the
// other to keep them equal.
constexpr NamedColor kTerrainColors[] = {
    {"ocean", pack_rgb(164, 186, 201)},
    {"inland_ocean", pack_rgb(164, 186, 201)},
    {"pti", pack_rgb(122, 122, 122)},
    {"snow", pack_rgb(236, 238, 240)},
    {"glacier", pack_rgb(206, 226, 236)},
    {"hills", pack_rgb(196, 170, 122)},
    {"woods", pack_rgb(74, 128, 66)},
    {"marsh", pack_rgb(72, 154, 142)},
    {"forest", pack_rgb(42, 96, 48)},
    {"jungle", pack_rgb(28, 82, 32)},
    {"steppe", pack_rgb(182, 192, 122)},
    {"desert", pack_rgb(226, 210, 130)},
    {"mountain", pack_rgb(132, 116, 108)},
    {"drylands", pack_rgb(206, 162, 102)},
    {"savannah", pack_rgb(202, 200, 92)},
    {"farmlands", pack_rgb(96, 158, 46)},
    {"highlands", pack_rgb(178, 132, 78)},
    {"coastline", pack_rgb(118, 176, 152)},
    {"grasslands", pack_rgb(124, 186, 78)},
    {"coastal_desert", pack_rgb(236, 202, 152)},
    {"impassable_mountains", pack_rgb(92, 86, 82)},
};

// The first match wins, so a repeated name further down would have no effect. N is deduced, so
// rows can be added freely.
template <std::size_t N>
std::optional<PackedRgb> find_color(const NamedColor (&table)[N], std::string_view name) {
    for (const NamedColor& entry : table)
        if (entry.name == name) return entry.color;
    return std::nullopt;
}

}  // namespace

std::optional<PackedRgb> zone_color(std::string_view zone) { return find_color(kZoneColors, zone); }

PackedRgb terrain_category_color(std::string_view category) {
    if (auto color = find_color(kTerrainColors, category)) return *color;
    return gamedata::key_color(category);
}

}  // namespace rk::map
