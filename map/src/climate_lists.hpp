// Which provinces map/climate.txt lists under each climate zone (impassable
// among them) and each winter, and the names of all its lists, so that an
// edit knows whether a list must be created before an id joins it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/src/json.hpp"
#include "gamefiles/src/game_context.hpp"

namespace rk::map {

struct ProvinceZone {
    std::uint32_t id = 0;
    std::string key;
    friend bool operator==(const ProvinceZone&, const ProvinceZone&) = default;
};
void to_json(Json& j, const ProvinceZone& v);

struct ClimateLists {
    std::string file = "map/climate.txt";
    // One entry per listed id per block, in file order.
    std::vector<ProvinceZone> zones;
    std::vector<ProvinceZone> winters;
    // Every top-level block's key in file order, repeats kept.
    std::vector<std::string> existing_lists;
};
void to_json(Json& j, const ClimateLists& v);

// A missing file gives empty lists; never fails.
ClimateLists load_climate_lists(const gamefiles::GameContext& context);

}  // namespace rk::map
