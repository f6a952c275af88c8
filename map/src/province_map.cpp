// Stub until the province map lands.
#include "province_map.hpp"

namespace rk::map {
Result<ProvinceMap> load_province_map(const gamefiles::GameContext&) { return fail("not built yet"); }
Result<WaterSet> read_default_map(const gamefiles::GameContext&) { return fail("not built yet"); }
Result<std::shared_ptr<const ProvinceMap>> cached_province_map(const gamefiles::CacheKey&,
                                                               const gamefiles::GameContext&) {
    return fail("not built yet");
}
Result<std::vector<std::uint8_t>> encode_province_id_raster(const gamefiles::GameContext&) {
    return fail("not built yet");
}
}  // namespace rk::map
