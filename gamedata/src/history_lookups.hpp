// Two lookups shared by many readers: a country tag's history file, and the
// sea and lake provinces of map/default.map.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/northgate.hpp"

namespace rk::gamedata {

struct CountryHistoryFile {
    // As listed, letter case kept; its first three characters are the tag.
    std::string file_name;
    // The whole file, undecoded.
    std::string bytes;
};

// The tag's ASCII letters raised; absent when no file carries it or the file
// cannot be read.
std::optional<CountryHistoryFile> find_country_history_file(const gamefiles::GameContext& context,
                                                            std::string_view tag);

// The ids of the first sea_starts and the first lakes block of parsed
// map/default.map entries.
std::unordered_set<std::uint32_t> water_province_set(const gamefiles::ScriptEntries& default_map);

// water_province_set of the layered map/default.map; empty when the file is
// missing or unreadable.
std::unordered_set<std::uint32_t> load_water_province_set(const gamefiles::GameContext& context);

}  // namespace rk::gamedata
