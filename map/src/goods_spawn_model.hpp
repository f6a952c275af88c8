// The predicted trade-good spawns of one context at one date, as the
// trade-goods map mode groups its "unknown" provinces by them. Kept in the
// memo cache per context and date.
#pragma once

#include <cstdint>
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

// Until the trade library computes predictions the model is empty, so no
// province has an entry.
std::shared_ptr<const GoodsSpawnModel> get_goods_spawn_model(const gamefiles::GameContext& context,
                                                             const gamefiles::LocMap& loc,
                                                             const gamefiles::GameDate& date);

}  // namespace rk::map
