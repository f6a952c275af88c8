// The province-history index: every file of history/provinces (base and mod
// merged) with the province id its name begins with and its parsed
// statements, built once per installation and mod and shared through its
// memo cache. Readers of province state at a date all start from it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game_context.hpp"
#include "northgate.hpp"

namespace rk::gamefiles {

struct ProvinceHistoryFile {
    // The name as listed, letter case kept.
    std::string file_name;
    // Absent when the file could not be read.
    std::optional<ScriptEntries> entries;
    std::uint32_t province_id = 0;
};

// In name order. Files are not merged: two files of one id both stand here.
using ProvinceHistoryIndex = std::vector<ProvinceHistoryFile>;

// The id of a history file name: the leading ASCII digits of a name whose
// lower-cased form ends with ".txt"; absent without digits, above 2^32 - 1,
// or with another extension.
std::optional<std::uint32_t> province_history_file_id(std::string_view name);

// The compute step: lists, reads and parses history/provinces. Never fails.
ProvinceHistoryIndex build_province_history_index(const GameContext& context);

// The entries of one province alone, in the same order: only its files are
// read, for a reader of one province that should not wait for the index.
ProvinceHistoryIndex read_province_history_files(const GameContext& context, std::uint32_t province_id);

// The shared index for the key (built from the context) on a miss.
std::shared_ptr<const ProvinceHistoryIndex> cached_province_history_files(const CacheKey& key,
                                                                          const GameContext& context);

}  // namespace rk::gamefiles
