// The small readers behind the map modes' colours and groups: trade-node
// members, climate zones, religion and trade-good colours, area and region
// provinces, and the country colours. Each reads through the layered files
// and never fails; a missing file gives an empty map. A key entered twice
// keeps its later entry.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gamedata/src/country_colors.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/script_queries.hpp"

namespace rk::map {

using ProvinceIds = std::vector<std::uint32_t>;
using ColorByKey = std::unordered_map<std::string, gamefiles::Rgb>;

struct TradeNodeMembers {
    std::optional<gamefiles::Rgb> color;
    // In file order, repeats kept.
    ProvinceIds members;
};

// Top-level blocks of common/tradenodes whose first "members" is a block. A
// later block of the key without one leaves the earlier members in place,
// where gamedata's node reader lets it replace the node.
std::unordered_map<std::string, TradeNodeMembers> load_trade_node_members(const gamefiles::GameContext& context);

// Province id to the key of the last block of map/climate.txt, among those
// named in zones, that lists it.
std::unordered_map<std::uint32_t, std::string> load_climate_zone_map(const gamefiles::GameContext& context,
                                                                     std::span<const std::string_view> zones);

// Province id to the key of the last block of map/climate.txt, whatever its
// name, that lists it.
std::unordered_map<std::uint32_t, std::string> load_climate_list_map(const gamefiles::GameContext& context);

// Religions (keyed blocks inside the groups of common/religions) whose first
// "color" parses.
ColorByKey load_religion_colors(const gamefiles::GameContext& context);

// Trade goods of common/tradegoods whose first "color" parses.
ColorByKey load_trade_good_colors(const gamefiles::GameContext& context);

// The areas of map/area.txt that list at least one province.
std::unordered_map<std::string, ProvinceIds> load_area_provinces(const gamefiles::GameContext& context);

// Each region of map/region.txt with the provinces of the areas its first
// "areas" block names, in that order; regions without one are left out.
std::unordered_map<std::string, ProvinceIds> load_region_provinces(const gamefiles::GameContext& context);

// A copy of the cached country colours of the context.
gamedata::CountryColorMap cached_country_color_map(const gamefiles::GameContext& context);

// The user's culture colours: culture key to colour.
using CultureColors = std::map<std::string, gamefiles::Rgb>;

// A culture's colour, for the image and the mode data alike: the user's
// colour, else the key colour.
gamefiles::Rgb culture_color(const CultureColors& user_colors, std::string_view culture);

// The colour of the trade good "unknown".
std::optional<gamefiles::Rgb> get_unknown_entry(const ColorByKey& trade_good_colors);

}  // namespace rk::map
