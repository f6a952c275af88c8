#include "map_modes.hpp"

#include <algorithm>

namespace rk::map {

namespace {

constexpr MapMode kModes[] = {
    {"provinces", "Provinces", false},
    {"political", "Political", false},
    {"religion", "Religion", false},
    {"culture", "Culture", false},
    {"trade_goods", "Trade Goods", false},
    {"trade_nodes", "Trade Nodes", false},
    {"development", "Development", false},
    {"areas", "Areas", false},
    {"regions", "Regions", false},
    {"colonial_regions", "Colonial Regions", false},
    {"trade_companies", "Trade Companies", false},
    {"climate", "Climate", false},
    {"winter", "Winter", false},
    {"simple_terrain", "Simple Terrain", false},
    {"terrain", "Terrain", true},
    {"heightmap", "Heightmap", true},
    {"province_colors", "Province Colors", false},
};

}  // namespace

void to_json(Json& j, const MapMode& mode) {
    j = Json::object();
    j["id"] = mode.id;
    j["label"] = mode.label;
    j["viewOnly"] = mode.view_only;
}

std::span<const MapMode> map_modes() { return kModes; }

bool is_map_mode(std::string_view id) {
    return std::any_of(std::begin(kModes), std::end(kModes), [&](const MapMode& m) { return m.id == id; });
}

}  // namespace rk::map
