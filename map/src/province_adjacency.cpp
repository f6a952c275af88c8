// Stub until the adjacency lands.
#include "province_adjacency.hpp"

namespace rk::map {
ProvinceAdjacency compute_province_adjacency(const ProvinceMap&) { return {}; }
Result<std::shared_ptr<const ProvinceAdjacency>> cached_province_adjacency(const gamefiles::CacheKey&,
                                                                           const gamefiles::GameContext&) {
    return fail("not built yet");
}
}  // namespace rk::map
