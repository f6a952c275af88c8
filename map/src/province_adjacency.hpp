// Which provinces touch on the province map: right and lower neighbours of
// every pixel, the map wrapping around horizontally but not vertically.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"
#include "province_map.hpp"

namespace rk::map {

// Province id to the ids touching it, each once, in no fixed order; a
// province without neighbours has no entry.
using ProvinceAdjacency = std::unordered_map<std::uint32_t, std::vector<std::uint32_t>>;

ProvinceAdjacency compute_province_adjacency(const ProvinceMap& map);

Result<std::shared_ptr<const ProvinceAdjacency>> cached_province_adjacency(const gamefiles::CacheKey& key,
                                                                           const gamefiles::GameContext& context);

}  // namespace rk::map
