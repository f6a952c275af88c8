// The country-history index: which file of history/countries (base and mod
// merged) holds each country tag's history, built once per installation and
// mod and shared through its memo cache.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "game_context.hpp"

namespace rk::gamefiles {

struct CountryHistoryEntry {
    // The name as listed.
    std::string file_name;
    std::filesystem::path path;
};

// Tag to its file; the first file in name order wins a tag.
using CountryHistoryIndex = std::unordered_map<std::string, CountryHistoryEntry>;

// The tag of a history file name: its first three bytes, a to z raised, when
// the fourth byte starts a character that is neither an ASCII letter nor a
// digit and the lower-cased name ends with ".txt".
std::optional<std::string> country_history_tag(std::string_view name);

// The compute step: lists history/countries. Never fails.
CountryHistoryIndex build_country_history_index(const GameContext& context);

std::shared_ptr<const CountryHistoryIndex> cached_country_history_files(const CacheKey& key,
                                                                        const GameContext& context);

struct CountryHistoryFile {
    // As listed, letter case kept; its first three characters are the tag.
    std::string file_name;
    // The whole file, undecoded.
    std::string bytes;
};

// The tag's file (its ASCII letters raised), read through the cached index;
// absent when no file carries the tag or its file cannot be read (the first
// of its name order counts, readable or not).
std::optional<CountryHistoryFile> find_country_history_file(const GameContext& context, std::string_view tag);

}  // namespace rk::gamefiles
