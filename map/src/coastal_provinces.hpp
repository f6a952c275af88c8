// Land provinces that touch a water province on the map (left and right
// across the map's vertical edges, up and down not).
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>

#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"
#include "province_map.hpp"

namespace rk::map {

using ProvinceIdSet = std::unordered_set<std::uint32_t>;

ProvinceIdSet coastal_provinces_of(const ProvinceMap& map);

// The compute step of cached_coastal_provinces.
Result<ProvinceIdSet> find_coastal_provinces(const gamefiles::GameContext& context);

Result<std::shared_ptr<const ProvinceIdSet>> cached_coastal_provinces(const gamefiles::CacheKey& key,
                                                                      const gamefiles::GameContext& context);

}  // namespace rk::map
