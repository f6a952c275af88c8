// Stub until the loaders land.
#include "mode_loaders.hpp"

namespace rk::map {
std::unordered_map<std::string, TradeNodeMembers> load_trade_node_members(const gamefiles::GameContext&) { return {}; }
std::unordered_map<std::uint32_t, std::string> load_climate_zone_map(const gamefiles::GameContext&,
                                                                     std::span<const std::string_view>) {
    return {};
}
ColorByKey load_religion_colors(const gamefiles::GameContext&) { return {}; }
ColorByKey load_trade_good_colors(const gamefiles::GameContext&) { return {}; }
std::unordered_map<std::string, ProvinceIds> load_area_provinces(const gamefiles::GameContext&) { return {}; }
std::unordered_map<std::string, ProvinceIds> load_region_provinces(const gamefiles::GameContext&) { return {}; }
gamedata::CountryColorMap cached_country_color_map(const gamefiles::GameContext&) { return {}; }
std::optional<gamefiles::Rgb> get_unknown_entry(const ColorByKey&) { return std::nullopt; }
}  // namespace rk::map
