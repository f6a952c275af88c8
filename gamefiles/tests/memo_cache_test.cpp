// Tests of the memo-cache facility: hits share one value, a stale hit is
// computed again, concurrent misses both compute and the last insert stays,
// failures are not stored, a clear (of one cache or of all) during a compute
// keeps the stale value out, the clear order, and the keys.
#include "gamefiles/src/memo_cache.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <latch>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace rk::gamefiles {
namespace {

using IntCache = MemoCache<CacheKey, int>;

const CacheKey kKey{"/games/rk", std::nullopt};

// A one-shot gate a thread can wait on.
struct Gate {
    std::mutex mutex;
    std::condition_variable cv;
    bool open = false;
    void release() {
        std::lock_guard lock(mutex);
        open = true;
        cv.notify_all();
    }
    void wait() {
        std::unique_lock lock(mutex);
        cv.wait(lock, [&] { return open; });
    }
};

TEST(memo_cache, hit_shares_the_stored_value) {
    IntCache cache;
    int computes = 0;
    auto first = cache.get_or_compute(kKey, [&] { return ++computes; });
    auto second = cache.get_or_compute(kKey, [&] { return ++computes; });
    EXPECT_EQ(first, second);
    EXPECT_EQ(computes, 1);
    EXPECT_EQ(cache.size(), 1u);
}

TEST(memo_cache, a_stale_hit_is_computed_again_and_replaced) {
    IntCache cache;
    auto stale_below = [](int bound) { return [bound](int stored) { return stored < bound; }; };
    EXPECT_EQ(*cache.get_or_compute_unless(kKey, stale_below(0), [] { return 1; }), 1);
    // Fresh: the stored value is handed out and nothing is computed.
    EXPECT_EQ(*cache.get_or_compute_unless(kKey, stale_below(1), [] { return 2; }), 1);
    // Stale: computed again, and the new value is the one stored.
    EXPECT_EQ(*cache.get_or_compute_unless(kKey, stale_below(2), [] { return 3; }), 3);
    EXPECT_EQ(*cache.find(kKey), 3);
    EXPECT_EQ(cache.size(), 1u);
}

TEST(memo_cache, two_missing_callers_both_compute_and_the_last_insert_stays) {
    IntCache cache;
    std::latch both_computing(2);
    Gate first_done;
    std::shared_ptr<const int> a, b;
    std::thread ta([&] {
        a = cache.get_or_compute(kKey, [&] {
            both_computing.arrive_and_wait();
            return 1;
        });
        first_done.release();
    });
    std::thread tb([&] {
        b = cache.get_or_compute(kKey, [&] {
            both_computing.arrive_and_wait();
            first_done.wait();
            return 2;
        });
    });
    ta.join();
    tb.join();
    EXPECT_EQ(*a, 1);
    EXPECT_EQ(*b, 2);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.get_or_compute(kKey, [] { return 3; }), b);
}

TEST(memo_cache, failed_compute_is_returned_and_not_stored) {
    IntCache cache;
    int computes = 0;
    auto failed = cache.get_or_try_compute(kKey, [&]() -> Result<int> {
        ++computes;
        return fail("Failed to load map/provinces.bmp: broken");
    });
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error(), "Failed to load map/provinces.bmp: broken");
    EXPECT_EQ(cache.size(), 0u);

    auto fixed = cache.get_or_try_compute(kKey, [&]() -> Result<int> { return ++computes; });
    ASSERT_TRUE(fixed.ok());
    EXPECT_EQ(**fixed, 2);
    EXPECT_EQ(cache.size(), 1u);
    auto again = cache.get_or_try_compute(kKey, [&]() -> Result<int> { return ++computes; });
    EXPECT_EQ(*again, *fixed);
}

// Runs a compute that waits until `during` has run on another thread.
std::shared_ptr<const int> compute_across(IntCache& cache, const std::function<void()>& during) {
    Gate computing, cleared;
    std::shared_ptr<const int> got;
    std::thread t([&] {
        got = cache.get_or_compute(kKey, [&] {
            computing.release();
            cleared.wait();
            return 7;
        });
    });
    computing.wait();
    during();
    cleared.release();
    t.join();
    return got;
}

TEST(memo_cache, clear_of_the_cache_during_a_compute_keeps_its_value_out) {
    IntCache cache;
    auto got = compute_across(cache, [&] { cache.clear(); });
    EXPECT_EQ(*got, 7);
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(*cache.get_or_compute(kKey, [] { return 8; }), 8);
}

TEST(memo_cache, full_clear_during_a_compute_keeps_its_value_out) {
    // Not in a slot, so clear_all_caches never empties it: only the full
    // clear's state can keep the value out.
    IntCache cache;
    auto got = compute_across(cache, [] { clear_all_caches(); });
    EXPECT_EQ(*got, 7);
    EXPECT_EQ(cache.size(), 0u);
}

// A slot holder that runs a hook when cleared.
struct HookCache final : ClearableCache {
    CacheSlot slot;
    std::function<void()> hook;
    HookCache(CacheSlot s, std::function<void()> h) : slot(s), hook(std::move(h)) { register_cache(slot, this); }
    ~HookCache() { unregister_cache(slot, this); }
    void clear() override { hook(); }
};

TEST(memo_cache, compute_begun_while_a_full_clear_runs_is_not_stored) {
    // The clear stops halfway (in one slot) while a lookup misses and
    // computes: the caches after that slot may still hold stale values.
    IntCache cache;
    Gate in_clear, resume;
    HookCache stall(CacheSlot::EvalWorld, [&] {
        in_clear.release();
        resume.wait();
    });
    std::thread clearing([] { clear_all_caches(); });
    in_clear.wait();
    auto got = cache.get_or_compute(kKey, [] { return 5; });
    resume.release();
    clearing.join();
    EXPECT_EQ(*got, 5);
    EXPECT_EQ(cache.size(), 0u);
    cache.get_or_compute(kKey, [] { return 6; });
    EXPECT_EQ(cache.size(), 1u);
}

TEST(memo_cache, value_taken_before_a_clear_stays_usable) {
    IntCache cache(CacheSlot::ScriptedTriggers);
    auto held = cache.get_or_compute(kKey, [] { return 41; });
    clear_all_caches();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(*held, 41);
    auto fresh = cache.get_or_compute(kKey, [] { return 42; });
    EXPECT_NE(fresh, held);
    EXPECT_EQ(*fresh, 42);
}

// Opens its gate when the value itself (not a moved-from copy) is freed.
struct FreedSignal {
    Gate* freed;
    explicit FreedSignal(Gate* gate) : freed(gate) {}
    FreedSignal(FreedSignal&& other) noexcept : freed(std::exchange(other.freed, nullptr)) {}
    ~FreedSignal() {
        if (freed) freed->release();
    }
};

TEST(memo_cache, clear_frees_the_values_nobody_holds) {
    MemoCache<CacheKey, FreedSignal> cache;
    Gate freed;
    cache.get_or_compute(kKey, [&] { return FreedSignal{&freed}; });
    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
    // Freed on a helper, so only a while later.
    std::unique_lock lock(freed.mutex);
    EXPECT_TRUE(freed.cv.wait_for(lock, std::chrono::seconds(10), [&] { return freed.open; }));
}

TEST(clear_all_caches, empties_the_slots_in_order_then_the_localisation_cache) {
    // The slots no module of this library fills yet stand in for the others;
    // the localisation cache, the last slot, is this library's own.
    std::vector<CacheSlot> order;
    std::vector<std::unique_ptr<HookCache>> caches;
    for (CacheSlot slot : {CacheSlot::GoodsSpawnModel, CacheSlot::CountryTags, CacheSlot::ScriptedTriggers,
                           CacheSlot::ProvinceMap, CacheSlot::EvalWorld, CacheSlot::CoastalProvinces,
                           CacheSlot::ProvinceAdjacency})
        caches.push_back(std::make_unique<HookCache>(slot, [&order, slot] { order.push_back(slot); }));
    clear_all_caches();
    EXPECT_EQ(order, (std::vector<CacheSlot>{CacheSlot::CountryTags, CacheSlot::ProvinceMap,
                                             CacheSlot::CoastalProvinces, CacheSlot::ProvinceAdjacency,
                                             CacheSlot::EvalWorld, CacheSlot::ScriptedTriggers,
                                             CacheSlot::GoodsSpawnModel}));
    caches.clear();
    clear_all_caches();
    EXPECT_EQ(order.size(), 7u);
}

TEST(clear_all_caches, on_empty_caches_does_nothing_harmful) {
    clear_all_caches();
    clear_all_caches();
    EXPECT_EQ(map_image_cache_len(), 0u);
}

TEST(map_image_cache, counts_and_empties_images) {
    clear_map_image_cache();
    for (std::uint32_t year = 1444; year < 1447; ++year)
        map_image_cache().get_or_compute(MapImageKey{"/g", std::nullopt, "political", GameDate{year, 11, 11}},
                                         [] { return EncodedImage{0x89, 'P', 'N', 'G'}; });
    EXPECT_EQ(map_image_cache_len(), 3u);
    clear_map_image_cache();
    EXPECT_EQ(map_image_cache_len(), 0u);
    map_image_cache().get_or_compute(MapImageKey{"/g", std::nullopt, "political", GameDate{1444, 11, 11}},
                                     [] { return EncodedImage{}; });
    clear_all_caches();
    EXPECT_EQ(map_image_cache_len(), 0u);
}

TEST(cache_keys, every_field_counts) {
    IntCache cache;
    int n = 0;
    auto get = [&](CacheKey key) { return cache.get_or_compute(key, [&] { return ++n; }); };
    auto plain = get({"C:\\Games\\RK", std::nullopt});
    EXPECT_NE(get({"C:\\Games\\RK\\", std::nullopt}), plain);
    EXPECT_NE(get({"C:\\Games\\RK", std::string("C:\\Mods\\m")}), plain);
    EXPECT_NE(get({"C:\\Games\\RK", std::string("")}), plain);
    EXPECT_EQ(get({"C:\\Games\\RK", std::nullopt}), plain);
    EXPECT_EQ(cache.size(), 4u);

    MemoCache<DatedCacheKey, int> dated;
    auto at = [&](GameDate date) { return dated.get_or_compute({"g", std::nullopt, date}, [&] { return ++n; }); };
    auto d1 = at({1444, 11, 11});
    EXPECT_NE(at({1444, 11, 12}), d1);
    EXPECT_NE(at({1445, 11, 11}), d1);
    EXPECT_EQ(at({1444, 11, 11}), d1);

    MemoCache<MapImageKey, int> images;
    auto image = [&](std::string mode) {
        return images.get_or_compute({"g", std::nullopt, mode, {1444, 11, 11}}, [&] { return ++n; });
    };
    auto political = image("political");
    EXPECT_NE(image("Political"), political);
    EXPECT_EQ(image("political"), political);
}

}  // namespace
}  // namespace rk::gamefiles
