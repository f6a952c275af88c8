// The coastal scan over the province map's pixels, and its memo cache.
#include "coastal_provinces.hpp"

#include "gamefiles/src/memo_cache.hpp"

namespace rk::map {

namespace {

// Finds the land provinces that have at least one pixel beside a water pixel, and memoises the
// answer per cache key. A request enters through cached_coastal_provinces, which lets the cache
// held here call find_coastal_provinces as its compute step. That step takes the province map from
// its own cache under a key made from the same context, passes a failed load on, and otherwise
// hands the map to coastal_provinces_of for one pass over the pixels.
gamefiles::MemoCache<gamefiles::CacheKey, ProvinceIdSet>& coastal_cache() {
    static gamefiles::MemoCache<gamefiles::CacheKey, ProvinceIdSet> cache(gamefiles::CacheSlot::CoastalProvinces);
    return cache;
}

}  // namespace

ProvinceIdSet coastal_provinces_of(const ProvinceMap& map) {
    ProvinceIdSet coastal;
    if (map.water.empty()) return coastal;
    const std::size_t width = map.width;
    const std::size_t height = map.height;
    // Pixels come in runs of one id: whether the id is skipped is decided
    // once per run, and a neighbour of the pixel's own id is never water.
    std::uint32_t run_id = kNoProvince;
    // Agrees with the starting run_id: a map that opens with kNoProvince pixels sees no id change
    // there, so the skip must already be set.
    bool run_skipped = true;
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint32_t* row = map.ids.data() + y * width;
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint32_t id = row[x];
            if (id != run_id) {
                run_id = id;
                // An id already found is skipped too, so later runs of it cost no neighbour tests.
                run_skipped = id == kNoProvince || map.water.contains(id) || coastal.contains(id);
            }
            if (run_skipped) continue;
            auto is_water = [&](std::uint32_t other) { return other != id && map.water.contains(other); };
            // With a width of 4, x = 0 looks left to column 3 and x = 3 looks right to column 0.
            // The row tests come before the reads above and below, which would otherwise leave the
            // raster.
            const bool touches_water = is_water(row[x == 0 ? width - 1 : x - 1]) ||
                                       is_water(row[x + 1 == width ? 0 : x + 1]) ||
                                       (y > 0 && is_water(row[x - width])) ||
                                       (y + 1 < height && is_water(row[x + width]));
            if (touches_water) {
                coastal.insert(id);
                // The skip is otherwise decided only when the id changes, so the rest of this run
                // needs it set by hand.
                run_skipped = true;
            }
        }
    }
    return coastal;
}

Result<ProvinceIdSet> find_coastal_provinces(const gamefiles::GameContext& context) {
    Result<std::shared_ptr<const ProvinceMap>> map = cached_province_map(gamefiles::cache_key(context), context);
    if (!map) return map.failure();
    return coastal_provinces_of(**map);
}

Result<std::shared_ptr<const ProvinceIdSet>> cached_coastal_provinces(const gamefiles::CacheKey& key,
                                                                      const gamefiles::GameContext& context) {
    return coastal_cache().get_or_try_compute(key, [&] { return find_coastal_provinces(context); });
}

}  // namespace rk::map
