// The cache slots in clear order, the state of the full clear, the map-mode
// image cache and clear_all_caches.
#include "memo_cache.hpp"

#include "core/src/fan_out.hpp"
#include "platform/src/allocator_setting.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>


namespace rk::gamefiles {

namespace {

// Low 16 bits: full clears running. Above: one count per start and per end.
constexpr std::uint64_t kClearRunning = 1;
constexpr std::uint64_t kClearEvent = std::uint64_t{1} << 16;
std::atomic<std::uint64_t> g_full_clear{0};

// Atomic pointers rather than a locked list: clear_all_caches must not hold
// a registry lock while it takes each cache's own lock.
std::array<std::atomic<ClearableCache*>, kCacheSlotCount> g_slots{};

}  // namespace

void register_cache(CacheSlot slot, ClearableCache* cache) {
    ClearableCache* expected = nullptr;
    if (!g_slots[static_cast<std::size_t>(slot)].compare_exchange_strong(expected, cache)) {
        std::fprintf(stderr, "memo cache slot %u registered twice\n", static_cast<unsigned>(slot));
        std::abort();
    }
}

void unregister_cache(CacheSlot slot, ClearableCache* cache) {
    ClearableCache* expected = cache;
    g_slots[static_cast<std::size_t>(slot)].compare_exchange_strong(expected, nullptr);
}

std::uint64_t full_clear_state() { return g_full_clear.load(); }

void free_on_helper(std::shared_ptr<void> values) {
    try {
        core::run_on_helper([values = std::move(values)]() mutable {
            values.reset();
            platform::heap_memory_freed();
        });
    } catch (...) {
        // The task was never made: the values went with it, freed here.
        platform::heap_memory_freed();
    }
}

MemoCache<MapImageKey, EncodedImage>& map_image_cache() {
    static MemoCache<MapImageKey, EncodedImage> cache(CacheSlot::MapModeImages);
    return cache;
}

std::size_t map_image_cache_len() { return map_image_cache().size(); }

void clear_map_image_cache() { map_image_cache().clear(); }

void clear_all_caches() {
    g_full_clear.fetch_add(kClearEvent + kClearRunning);
    for (auto& slot : g_slots)
        if (ClearableCache* cache = slot.load()) cache->clear();
    g_full_clear.fetch_add(kClearEvent - kClearRunning);
}

}  // namespace rk::gamefiles
