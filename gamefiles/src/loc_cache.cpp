// The localisation cache.
#include "loc_cache.hpp"

#include "memo_cache.hpp"

namespace rk::gamefiles {

namespace {

MemoCache<CacheKey, LocMap>& localisation_cache() {
    static MemoCache<CacheKey, LocMap> cache;
    return cache;
}

}  // namespace

SharedLocMap cached_localisation(const GameContext& context) {
    return localisation_cache().get_or_compute(cache_key(context), [&] { return load_localisation(context); });
}

void clear_localisation_cache() { localisation_cache().clear(); }

}  // namespace rk::gamefiles
