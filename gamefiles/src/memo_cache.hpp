// The process-wide memo caches of derived game data: one MemoCache per kind
// of value, each a map from a key of the command's game context (plus a date,
// or a map mode and a date) to one shared, read-only value.
//
// A cache's lock is held only to look up, insert, count or empty; a value is
// computed with no lock held, so a slow build never blocks other lookups and
// no failure can leave a lock taken. Two callers missing the same key both
// compute; the later insert stays.
//
// A value computed from files read before a clear must not outlive that
// clear: each lookup notes the cache's generation and the state of the full
// clear, and the insert is dropped when either moved meanwhile (the caller
// still gets the value it computed).
//
// The facility defines the clear order of every cache (CacheSlot) and the
// map-mode image cache; each other cache is a MemoCache that the module
// owning its value declares with its slot, next to its compute step, so that
// clear_all_caches reaches it once it has been used. Slots stand before their
// first user so that the clear order is fixed in one place.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/src/result.hpp"
#include "game_context.hpp"
#include "game_date.hpp"

namespace rk::gamefiles {

// A CacheKey with the view date, for values that depend on it.
struct DatedCacheKey {
    std::string install_path;
    std::optional<std::string> mod_path;
    GameDate date;
    friend bool operator==(const DatedCacheKey&, const DatedCacheKey&) = default;
};

// A CacheKey with the map mode (as the caller named it) and the view date.
struct MapImageKey {
    std::string install_path;
    std::optional<std::string> mod_path;
    std::string mode;
    GameDate date;
    friend bool operator==(const MapImageKey&, const MapImageKey&) = default;
};

// Every slotted cache, in the order clear_all_caches empties them, with the
// subsystem that fills it.
enum class CacheSlot : std::uint8_t {
    ProvinceHistoryFiles,  // this layer (province_history_index)
    CountryTags,           // game data (country tags and colours)
    CountryHistoryFiles,   // this layer (country_history_index)
    ProvinceMap,           // map
    MapModeImages,         // map (the renderer), through map_image_cache
    CoastalProvinces,      // map
    ProvinceAdjacency,     // map
    EvalWorld,             // script content (trigger evaluation)
    ScriptedTriggers,      // script content
    GoodsSpawnModel,       // trade
    IdeaGroupCategories,   // game data (idea groups)
    Events,                // script content (the events' records)
    MissionSeries,         // script content (the series' records)
    SeriesPotentials,      // script content (the series' potential blocks)
    Decisions,             // script content (the decisions' records)
    OnActions,             // script content (the hooks' records)
    ScriptedDefinitions,   // script content (the definitions' records)
    Localisation,          // this layer (loc_cache)
};
inline constexpr std::size_t kCacheSlotCount = 18;

// Lets a helper thread drop `values`, the last reference to what a cache
// emptied: a full localisation takes 10-20 ms to free, which the opening of
// a project would otherwise wait for. Without a helper they are freed here.
void free_on_helper(std::shared_ptr<void> values);

// What clear_all_caches sees of a cache.
class ClearableCache {
public:
    virtual void clear() = 0;

protected:
    ~ClearableCache() = default;
};

// A cache takes its slot when it is created (on first use) and gives it up
// when destroyed. One cache per slot: a second one is a programming error
// and ends the process.
void register_cache(CacheSlot slot, ClearableCache* cache);
void unregister_cache(CacheSlot slot, ClearableCache* cache);

// The state of the full clear as one number: the count of clears running in
// the low bits, a counter of clear starts and ends above them. A value may be
// stored when no clear ran at the lookup and none started or ended since.
std::uint64_t full_clear_state();
inline bool full_clear_allows_store(std::uint64_t at_lookup) {
    return (at_lookup & 0xFFFF) == 0 && full_clear_state() == at_lookup;
}

template <class Key, class Value, class Hash = std::hash<Key>>
class MemoCache final : public ClearableCache {
public:
    using Shared = std::shared_ptr<const Value>;

    // A cache without a slot, emptied by its owner.
    MemoCache() = default;
    explicit MemoCache(CacheSlot slot) : slot_(slot) { register_cache(slot, this); }
    ~MemoCache() {
        if (slot_) unregister_cache(*slot_, this);
    }
    MemoCache(const MemoCache&) = delete;
    MemoCache& operator=(const MemoCache&) = delete;

    // compute() -> Value, which cannot fail.
    template <class Compute>
    Shared get_or_compute(const Key& key, Compute&& compute) {
        Stamp stamp;
        if (Shared hit = lookup(key, stamp)) return hit;
        Shared value = std::make_shared<const Value>(std::forward<Compute>(compute)());
        store(key, value, stamp);
        return value;
    }

    // As get_or_compute, but a stored value for which stale(value) answers
    // true is computed again and replaced: for values made from another
    // cached value that can be emptied on its own.
    template <class Stale, class Compute>
    Shared get_or_compute_unless(const Key& key, Stale&& stale, Compute&& compute) {
        Stamp stamp;
        if (Shared hit = lookup(key, stamp); hit && !stale(*hit)) return hit;
        Shared value = std::make_shared<const Value>(std::forward<Compute>(compute)());
        store(key, value, stamp);
        return value;
    }

    // compute() -> Result<Value>; an error is returned as it is and nothing
    // is stored, so the next call computes again.
    template <class Compute>
    Result<Shared> get_or_try_compute(const Key& key, Compute&& compute) {
        Stamp stamp;
        if (Shared hit = lookup(key, stamp)) return hit;
        Result<Value> computed = std::forward<Compute>(compute)();
        if (!computed) return computed.failure();
        Shared value = std::make_shared<const Value>(std::move(computed).value());
        store(key, value, stamp);
        return value;
    }

    // The stored value, or null; computes nothing.
    Shared find(const Key& key) const {
        std::lock_guard lock(mutex_);
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : it->second;
    }

    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return map_.size();
    }

    // Drops the cache's references; holders keep theirs.
    void clear() override {
        auto dropped = std::make_shared<std::unordered_map<Key, Shared, Hash>>();
        {
            std::lock_guard lock(mutex_);
            dropped->swap(map_);
            ++generation_;
        }
        if (!dropped->empty()) free_on_helper(std::move(dropped));
    }

private:
    struct Stamp {
        std::uint64_t generation = 0;
        std::uint64_t full_clear = 0;
    };

    Shared lookup(const Key& key, Stamp& stamp) {
        std::lock_guard lock(mutex_);
        stamp.generation = generation_;
        stamp.full_clear = full_clear_state();
        if (auto it = map_.find(key); it != map_.end()) return it->second;
        return nullptr;
    }

    void store(const Key& key, const Shared& value, const Stamp& stamp) {
        // Declared before the lock, so a replaced value is freed after it.
        Shared replaced;
        std::lock_guard lock(mutex_);
        if (generation_ != stamp.generation || !full_clear_allows_store(stamp.full_clear)) return;
        auto [it, inserted] = map_.try_emplace(key, value);
        if (!inserted) {
            replaced = std::move(it->second);
            it->second = value;
        }
    }

    mutable std::mutex mutex_;
    std::unordered_map<Key, Shared, Hash> map_;
    std::uint64_t generation_ = 0;
    std::optional<CacheSlot> slot_;
};

// The map-mode image cache: encoded PNG bytes per context, mode and date. Its
// one user, the map renderer, empties it when it holds 24 images or more
// before asking it for another.
using EncodedImage = std::vector<std::uint8_t>;
MemoCache<MapImageKey, EncodedImage>& map_image_cache();
std::size_t map_image_cache_len();
void clear_map_image_cache();

// Empties every slotted cache in slot order, each under its own lock. Values
// already handed out stay valid.
void clear_all_caches();

}  // namespace rk::gamefiles

template <>
struct std::hash<rk::gamefiles::DatedCacheKey> {
    std::size_t operator()(const rk::gamefiles::DatedCacheKey& k) const noexcept {
        using namespace rk::gamefiles;
        return combine_hash(context_hash(k.install_path, k.mod_path), std::hash<GameDate>{}(k.date));
    }
};

template <>
struct std::hash<rk::gamefiles::MapImageKey> {
    std::size_t operator()(const rk::gamefiles::MapImageKey& k) const noexcept {
        using namespace rk::gamefiles;
        std::size_t h = combine_hash(context_hash(k.install_path, k.mod_path), std::hash<std::string>{}(k.mode));
        return combine_hash(h, std::hash<GameDate>{}(k.date));
    }
};
