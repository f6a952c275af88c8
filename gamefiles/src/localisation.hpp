// English localisation: the entry-line grammar of the game's .yml files, the
// loading of every English file of an installation and mod into one map from
// key to display text, and the lookups that turn keys into display names.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "game_context.hpp"

namespace rk::gamefiles {

// Lets the map be searched with a string_view without building a string.
// Deliberately not noexcept: libstdc++ then keeps each key's hash in its
// node, so probing and rehashing half a million keys do not rehash texts.
struct LocKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

// Key (exact bytes) to display text (verbatim: no escape is interpreted).
// Built once and never changed; shared read-only through the cache.
using LocMap = std::unordered_map<std::string, std::string, LocKeyHash, std::equal_to<>>;

// One entry line, as views into the line.
struct LocEntry {
    std::string_view key;
    std::string_view value;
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

// The key split at underscores, the first character of each piece
// upper-cased (full Unicode mapping), the rest kept, joined by single spaces.
std::string humanize_key(std::string_view key);

// The map's text for the key (an empty text included), else the fallback.
std::string loc_or(const LocMap& map, std::string_view key, std::string_view fallback);
// The map's text for the key (an empty text included), else humanize_key.
std::string loc_or_humanized(const LocMap& map, std::string_view key);

}  // namespace rk::gamefiles
