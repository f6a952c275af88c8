/*
 * Serves goods spawn models from one shared cache, running the caller's compute function for a
 * combination of install path, mod path and date that the cache does not hold.
 */
#include "goods_spawn_model.hpp"

#include "gamefiles/src/memo_cache.hpp"

namespace rk::map {

namespace {

gamefiles::MemoCache<gamefiles::DatedCacheKey, GoodsSpawnModel>& spawn_cache() {
    // The static local is built on the first call and shared by later ones.
    static gamefiles::MemoCache<gamefiles::DatedCacheKey, GoodsSpawnModel> cache(gamefiles::CacheSlot::GoodsSpawnModel);
    return cache;
}

}  // namespace

std::shared_ptr<const GoodsSpawnModel> get_goods_spawn_model(const gamefiles::GameContext& context,
                                                             const gamefiles::LocMap& loc,
                                                             const gamefiles::GameDate& date,
                                                             const GoodsSpawnCompute& compute) {
    // Without a compute function the caller gets an empty model, not null, and the cache stays
    // untouched.
    if (!compute) return std::make_shared<const GoodsSpawnModel>();
    const gamefiles::CacheKey key = gamefiles::cache_key(context);
    return spawn_cache().get_or_compute(gamefiles::DatedCacheKey{key.install_path, key.mod_path, date},
                                        [&] { return compute(context, loc, date); });
}

}  // namespace rk::map
