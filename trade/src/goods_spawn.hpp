// The goods-spawn model: for every province whose trade good is still
// "unknown" at a date, the goods it is likely to receive. Provinces are
// weighed with the chance rules, neighbours with identical weights form one
// group, and each group gets one label ("likely Grain 80%, Wine 20%"). The
// map reads the model through its memo cache; this is the compute step the
// application hands it.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "gamedata/src/province_state.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/localisation.hpp"
#include "map/src/goods_spawn_model.hpp"
#include "map/src/province_adjacency.hpp"
#include "spawn_condition.hpp"

namespace rk::trade {

// One profile per open province, in the order of `open`, from the terrain,
// map/climate.txt, the areas and regions, the continents, the culture and
// religion groups of the states and the native sizes of the history files.
// The inputs are read at once.
std::vector<SpawnProfile> load_spawn_profiles(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                              const gamefiles::GameDate& date,
                                              const gamedata::ProvinceStates& states,
                                              const std::vector<std::uint32_t>& open);

// The hash the groups compare weights by: one 64-bit step per weight's bit
// pattern, so 0 and -0 differ.
std::uint64_t spawn_weights_hash(const std::vector<double>& weights);

// The groups of the open ids (ascending): with an adjacency, the provinces
// connected through open neighbours of the same hash; without one, all of
// the same hash. Each group ascending, the groups by their smallest id.
std::vector<std::vector<std::uint32_t>> group_spawn_provinces(
    const std::vector<std::uint32_t>& open, const std::unordered_map<std::uint32_t, std::uint64_t>& hashes,
    const map::ProvinceAdjacency* adjacency);

// "likely " and the three largest positive weights with their shares of the
// total ("Grain 75%, Wine 25%"), names[i] naming weight i; "no spawn data"
// when the total is not above 0 or no weight is positive.
std::string spawn_label(const std::vector<double>& weights, const std::vector<std::string>& names);

// Never fails. Its inputs are read at once, the province map included, so
// that map is read also when no province turns out to be open.
map::GoodsSpawnModel compute_goods_spawn_model(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                               const gamefiles::GameDate& date);

}  // namespace rk::trade
