// English localisation: the entry-line grammar of the game's .yml files, the
// loading of every English file of an installation and mod into one map from
// key to display text, and the lookups that turn keys into display names.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "game_context.hpp"

namespace rk::gamefiles {

// Lets a map of keys be searched with a string_view without building a
// string. Deliberately not noexcept: libstdc++ then keeps each key's hash in
// its node, so probing and rehashing do not rehash texts. LocMap keeps the
// same hash beside each key.
struct LocKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

// One entry line, as views into the line.
struct LocEntry {
    std::string_view key;
    std::string_view value;
};

// Key (exact bytes) to display text (verbatim: no escape is interpreted).
// Built once and never changed; shared read-only through the cache. The
// texts are views into storage the map owns: a loaded map keeps each decoded
// file whole and points into it, so half a million entries cost no
// allocations of their own. Open-addressing tables with each key's hash
// kept beside it, so probing compares few texts and growing hashes none;
// the top bits of the hash choose one of kShards tables, so that a load
// fills them on every core at once.
class LocMap {
public:
    // Named as a map's element, so that finding reads as it does on one.
    struct Slot {
        std::string_view first;   // the key; no data while the slot is free
        std::string_view second;  // the text
        std::size_t hash = 0;
    };
    using const_iterator = const Slot*;

    static constexpr unsigned kShardBits = 6;
    static constexpr std::size_t kShards = std::size_t{1} << kShardBits;
    // The table a key of this hash (LocKeyHash) belongs to.
    static std::size_t shard_of(std::size_t hash) { return hash >> (sizeof(std::size_t) * 8 - kShardBits); }

    LocMap() = default;
    // Copies every key and text.
    LocMap(std::initializer_list<std::pair<std::string_view, std::string_view>> entries);
    LocMap(const LocMap& other);
    LocMap& operator=(const LocMap& other);
    LocMap(LocMap&&) noexcept = default;
    LocMap& operator=(LocMap&&) noexcept = default;
    ~LocMap() = default;

    // The key's entry, else end().
    const_iterator find(std::string_view key) const;
    const_iterator end() const { return nullptr; }
    bool contains(std::string_view key) const { return find(key) != end(); }
    // The key's text; throws std::out_of_range when it is absent.
    std::string_view at(std::string_view key) const;
    std::size_t size() const;
    bool empty() const { return size() == 0; }

    // Copy the key and the text in: insert_or_assign replaces the text of a
    // present key, emplace leaves it.
    void insert_or_assign(std::string_view key, std::string_view value);
    bool emplace(std::string_view key, std::string_view value);

    // Room for this many keys of one shard without growing; calls for
    // different shards may run on different threads at once.
    void reserve_shard(std::size_t shard, std::size_t keys);
    // Keeps the text alive as long as the map, for views into it.
    void hold(std::unique_ptr<const std::string> text);
    // Adds an entry whose key and text the map already holds, with the key's
    // hash (LocKeyHash); a later entry for a key replaces the earlier. Calls
    // for keys of different shards may run on different threads at once.
    void put_held(std::size_t hash, std::string_view key, std::string_view value);

private:
    struct Table {
        std::vector<Slot> slots;  // a power of two long, or empty
        std::size_t size = 0;
        void reserve(std::size_t keys);
        Slot* slot_for(std::size_t hash, std::string_view key);
    };
    Table& table_for(std::size_t hash);
    std::string_view copied(std::string_view key, std::string_view value, std::string_view& value_copy);

    std::array<Table, kShards> tables_;
    std::vector<std::unique_ptr<const std::string>> texts_;
};

// The entry-line rules: leading U+FEFF and trailing carriage returns are
// dropped; a blank line, a "#" comment, a line without a colon or with an
// empty key, or without an opening and a closing quote after the colon is
// not an entry. The value runs from the first quote after the colon to the
// last quote of the line.
std::optional<LocEntry> parse_loc_entry(std::string_view line);

// The key of a line that has a key and an opening quote after the colon (a
// closing quote is not needed). The caller has already removed byte-order
// marks and carriage returns.
std::optional<std::string> parse_loc_line(std::string_view line);

// Adds every entry of one decoded file's text to the map; a later line wins.
void add_localisation_text(std::string_view text, LocMap& into);

// Every "_l_english.yml" file of the context (installation, then the mod,
// then the mod's localisation/replace): later files win. Unreadable files are
// skipped. Never fails.
LocMap load_localisation(const GameContext& context);

// Only the entries of these keys, exactly as load_localisation gives them:
// every file is still read, but nothing else is kept. For the few names the
// editor shows first, which must not wait for the whole map.
LocMap load_localisation_keys(const GameContext& context, const std::vector<std::string>& keys);

// The key split at underscores, the first character of each piece
// upper-cased (full Unicode mapping), the rest kept, joined by single spaces.
std::string humanize_key(std::string_view key);

// The map's text for the key (an empty text included), else the fallback.
std::string loc_or(const LocMap& map, std::string_view key, std::string_view fallback);
// The map's text for the key (an empty text included), else humanize_key.
std::string loc_or_humanized(const LocMap& map, std::string_view key);

}  // namespace rk::gamefiles
