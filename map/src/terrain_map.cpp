// Stub until the terrain map lands.
#include "terrain_map.hpp"

namespace rk::map {
Result<ProvinceTerrainMap> load_terrain_map(const gamefiles::GameContext&, const ProvinceMap&) {
    return fail("not built yet");
}
Result<ProvinceTerrainMap> load_province_terrain(const gamefiles::GameContext&) { return fail("not built yet"); }
}  // namespace rk::map
