// Stub until the coastal scan lands.
#include "coastal_provinces.hpp"

namespace rk::map {
ProvinceIdSet coastal_provinces_of(const ProvinceMap&) { return {}; }
Result<ProvinceIdSet> find_coastal_provinces(const gamefiles::GameContext&) { return fail("not built yet"); }
Result<std::shared_ptr<const ProvinceIdSet>> cached_coastal_provinces(const gamefiles::CacheKey&,
                                                                      const gamefiles::GameContext&) {
    return fail("not built yet");
}
}  // namespace rk::map
