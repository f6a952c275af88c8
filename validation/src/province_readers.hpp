// The province readers the map checks share: the ids map/definition.csv
// defines, the ids a file lists under one key, the text that names a
// province in a message, and which defined provinces are land left unplaced.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/localisation.hpp"
#include "gamefiles/src/northgate.hpp"

namespace rk::validation {

using ProvinceIdSet = std::unordered_set<std::uint32_t>;

// The first ";" field of every line that reads as a province id the game
// loads (below max_provinces); empty when the file is missing or unreadable.
// Only the id matters, so a line with fewer fields than the table has still
// counts.
ProvinceIdSet read_defined_provinces(const gamefiles::GameContext& context);

// The same reading of the file's bytes.
ProvinceIdSet defined_province_ids(std::string bytes);

// The ids listed in the block of the first top-level entry keyed `key`;
// empty without the file, without the entry, or when that entry is a scalar
// (a later entry of the key never stands in).
ProvinceIdSet collect_listed_ids(const std::optional<gamefiles::ScriptEntries>& file, std::string_view key);

// "{id} ({PROV text})" when the localisation has PROV{id}, an empty text
// included; the id alone otherwise.
std::string province_label(const gamefiles::LocMap& loc, std::uint32_t id);

// Neither water nor set aside, and in no list of the check.
bool is_unplaced_land(std::uint32_t id, const ProvinceIdSet& non_land, const ProvinceIdSet& placed);

// The ids map/default.map lists under sea_starts, lakes and
// only_used_for_random: the provinces that are never land.
ProvinceIdSet read_water_provinces(const gamefiles::GameContext& context);

// The defined ids for which is_unplaced_land holds, ascending, so a report
// does not depend on the sets' order.
std::vector<std::uint32_t> sorted_unplaced_land(const ProvinceIdSet& defined, const ProvinceIdSet& non_land,
                                                const ProvinceIdSet& placed);

}  // namespace rk::validation
