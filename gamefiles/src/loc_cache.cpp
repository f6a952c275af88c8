// The localisation cache.
#include "loc_cache.hpp"

#include <mutex>

#include "memo_cache.hpp"

namespace rk::gamefiles {

namespace {

MemoCache<CacheKey, LocMap>& localisation_cache() {
    static MemoCache<CacheKey, LocMap> cache(CacheSlot::Localisation);
    return cache;
}

}  // namespace

SharedLocMap cached_localisation(const GameContext& context) {
    const CacheKey key = cache_key(context);
    if (SharedLocMap hit = localisation_cache().find(key)) return hit;
    // One load at a time: a load takes every core, and the commands that the
    // editor sends together at its start would each load the same map. The
    // later callers find it cached (unless a clear came between); a hit never
    // waits for a load.
    static std::mutex loading;
    std::lock_guard lock(loading);
    return localisation_cache().get_or_compute(key, [&] { return load_localisation(context); });
}

void clear_localisation_cache() { localisation_cache().clear(); }

}  // namespace rk::gamefiles
