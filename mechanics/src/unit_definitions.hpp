// The units of common/units, one file each, as the Units view and the units
// check read them: the category, the combat stats (seven land pips or the
// naval stats a file has), the total of the whole-number pips and the
// technology level that first enables the unit. Not the country panel's
// unit names, which gamedata lists from the same folder by name only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/src/json.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/localisation.hpp"
#include "technology_tables.hpp"

namespace rk::mechanics {

inline constexpr std::string_view kUnitsDir = "common/units";

// Compared byte for byte: "Infantry" is no land category.
inline constexpr std::array<std::string_view, 3> LAND_UNIT_CATEGORIES = {"infantry", "cavalry", "artillery"};
// The order of a land unit's pips.
inline constexpr std::array<std::string_view, 7> LAND_UNIT_PIPS = {
    "maneuver",       "offensive_morale", "defensive_morale", "offensive_fire",
    "defensive_fire", "offensive_shock",  "defensive_shock"};
inline constexpr std::array<std::string_view, 6> NAVAL_UNIT_STATS = {"hull_size", "base_cannons", "blockade",
                                                                      "sail_speed", "sailors", "trade_power"};

bool is_land_category(std::string_view category);

struct UnitPip {
    std::string_view key;
    // Trimmed; "0" for a land pip the file lacks.
    std::string value;
    bool present = false;
};
// Keys "key", "value", "present".
void to_json(Json& j, const UnitPip& v);

struct UnitDefinition {
    // The file name less ".txt" or ".TXT"; any other ending stays.
    std::string key;
    // "common/units/{file name as listed}".
    std::string file;
    gamefiles::FileOrigin origin = gamefiles::FileOrigin::Base;
    std::string name;
    // The "type" line; "" without one.
    std::string category;
    std::optional<std::string> unit_type;
    bool is_land = false;
    std::vector<UnitPip> pips;
    // Land units only: the sum of the pips that are whole numbers.
    std::optional<std::int64_t> total_pips;
    // The technology kind and level index that first enable the unit.
    std::optional<std::string> arrives_tech;
    std::optional<std::uint64_t> arrives_level;
    std::vector<std::string> raw_extra;
};
// Keys "key", "file", "origin", "name", "category", "unitType", "isLand",
// "pips", "totalPips", "arrivesTech", "arrivesLevel", "rawExtra".
void to_json(Json& j, const UnitDefinition& v);

// Unit key to (technology kind, level index) of the first level enabling it:
// an earlier table beats a later one, an earlier level a later one.
using ArrivalIndex = std::unordered_map<std::string, std::pair<std::string_view, std::uint64_t>>;
ArrivalIndex build_arrival_index(std::span<const TechTable> tables);

// The unit key of a file name.
std::string unit_key_of_file_name(std::string_view file_name);

// One unit file's bytes; `file_name` as the folder listing gives it.
UnitDefinition read_unit_file(std::string bytes, std::string_view file_name, gamefiles::FileOrigin origin,
                              const gamefiles::LocMap& loc, const ArrivalIndex& arrivals);

// Every ".txt" file of common/units, mod over base, sorted by key bytes
// (stable). Never fails: an unreadable file is left out.
std::vector<UnitDefinition> load_units(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                       std::span<const TechTable> tables);

// The units with the tables of the same context.
std::vector<UnitDefinition> load_unit_definitions(const gamefiles::GameContext& context, const gamefiles::LocMap& loc);

}  // namespace rk::mechanics
