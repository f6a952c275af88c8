// The predicted trade-good spawns of one context at one date, as the
// trade-goods map mode groups its "unknown" provinces by them. Kept in the
// memo cache per context and date.
//
// The prediction reads the trade goods' chance rules, which belong to the
// trade library above the map: the application hands its compute step in
// (GoodsSpawnCompute) when it registers the map's commands.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/localisation.hpp"

namespace rk::map {

struct GoodsSpawnModel {
    // One label per group of provinces with the same prediction.
    std::vector<std::string> labels;
    // Province id to an index into labels.
    std::unordered_map<std::uint32_t, std::uint32_t> province_label;
};

// Computes the model of a context at a date; never fails.
using GoodsSpawnCompute = std::function<GoodsSpawnModel(
    const gamefiles::GameContext&, const gamefiles::LocMap&, const gamefiles::GameDate&)>;

// The cached model of the context and date, computed by `compute` on a miss.
// Without a compute step the model is empty (no province has an entry) and
// nothing is cached. The names in the labels are those of the localisation
// of the call that computed the entry.
std::shared_ptr<const GoodsSpawnModel> get_goods_spawn_model(const gamefiles::GameContext& context,
                                                             const gamefiles::LocMap& loc,
                                                             const gamefiles::GameDate& date,
                                                             const GoodsSpawnCompute& compute);

}  // namespace rk::map
