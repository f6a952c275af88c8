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

struct CountryHistoryFile {
    // The name as listed.
    std::string file_name;
    std::filesystem::path path;
};

// Tag to its file; the first file in name order wins a tag.
using CountryHistoryIndex = std::unordered_map<std::string, CountryHistoryFile>;

// The tag of a history file name: its first three bytes, a to z raised, when
// the fourth byte starts a character that is neither an ASCII letter nor a
// digit and the lower-cased name ends with ".txt".
std::optional<std::string> country_history_tag(std::string_view name);

// The compute step: lists history/countries. Never fails.
CountryHistoryIndex build_country_history_index(const GameContext& context);

std::shared_ptr<const CountryHistoryIndex> cached_country_history_files(const CacheKey& key,
                                                                        const GameContext& context);

}  // namespace rk::gamefiles
