/*
 * Reads unit files into definitions that hold the category, the combat stats and the technology
 * level that first enables the unit. load_units turns the technology tables into an ArrivalIndex
 * once, passes each readable file with it to read_unit_file, and sorts the results by key. The
 * category decides the form: a land unit gets a fixed list of pips and a total, while any other
 * unit is read as naval and gets just the stats its file has.
 */
#include "unit_definitions.hpp"

#include <algorithm>
#include <limits>

#include "block_model.hpp"
#include "content/src/layered_scripts.hpp"
#include "core/src/json_optional.hpp"
#include "core/src/text_decode.hpp"
#include "gamedata/src/numbers.hpp"
#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/white_space.hpp"

namespace rk::mechanics {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

namespace {

// "type", "unit_type" and the stats of the unit's own table.
template <std::size_t N>
constexpr std::array<std::string_view, N + 2> claimed_with(const std::array<std::string_view, N>& stats) {
    // The two type keys take the first two slots and the stats follow, so the array is two longer
    // than the stats: nine keys for land, eight for naval.
    std::array<std::string_view, N + 2> keys{"type", "unit_type"};
    std::copy(stats.begin(), stats.end(), keys.begin() + 2);
    return keys;
}
// Keys claimed here stay out of raw_extra. As each list holds only its own table's stats, a
// hull_size line in an infantry file is reported as extra.
constexpr auto kLandClaimed = claimed_with(LAND_UNIT_PIPS);
constexpr auto kNavalClaimed = claimed_with(NAVAL_UNIT_STATS);

// The first top-level line of the key, trimmed; a block counts as missing.
std::optional<std::string> line_value(const ScriptEntries& lines, std::string_view key) {
    const ScriptEntry* entry = gamefiles::find_entry(lines, key);
    // Since only the first entry is looked at, a block hides a scalar line of the same key further
    // down.
    if (!entry || entry->value.is_block) return std::nullopt;
    return std::string(gamefiles::trim_unicode_space(entry->value.scalar));
}

// A sum of seven 64-bit pips can leave the range: it stops at the limit
// rather than wrap.
std::int64_t add_saturated(std::int64_t sum, std::int64_t value) {
    std::int64_t out = 0;
    if (!__builtin_add_overflow(sum, value, &out)) return out;
    // A sum can only overflow when both numbers have the same sign, so the sign of the value tells
    // which limit was passed.
    return value > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

}  // namespace

bool is_land_category(std::string_view category) {
    return std::find(LAND_UNIT_CATEGORIES.begin(), LAND_UNIT_CATEGORIES.end(), category) != LAND_UNIT_CATEGORIES.end();
}

void to_json(Json& j, const UnitPip& v) {
    j = Json::object();
    j["key"] = v.key;
    j["value"] = v.value;
    j["present"] = v.present;
}

void to_json(Json& j, const UnitDefinition& v) {
    j = Json::object();
    j["key"] = v.key;
    j["file"] = v.file;
    j["origin"] = v.origin;
    j["name"] = v.name;
    j["category"] = v.category;
    put_optional(j, "unitType", v.unit_type);
    j["isLand"] = v.is_land;
    j["pips"] = v.pips;
    put_optional(j, "totalPips", v.total_pips);
    put_optional(j, "arrivesTech", v.arrives_tech);
    put_optional(j, "arrivesLevel", v.arrives_level);
    j["rawExtra"] = v.raw_extra;
}

// try_emplace leaves an existing entry alone, so the first level met wins: a unit enabled at mil 5
// and again at mil 9 keeps 5. First means first in the order of the tables and their levels, not
// the lowest index, since indexes restart with each file that feeds a table.
ArrivalIndex build_arrival_index(std::span<const TechTable> tables) {
    ArrivalIndex index;
    for (const TechTable& table : tables) {
        for (const TechLevel& level : table.levels) {
            for (const TechEffect& unit : level.units) index.try_emplace(unit.value, table.kind, level.index);
        }
    }
    return index;
}

std::string unit_key_of_file_name(std::string_view file_name) {
    // One ending at most is cut, so "a.txt.txt" becomes "a.txt".
    if (file_name.ends_with(".txt") || file_name.ends_with(".TXT")) file_name.remove_suffix(4);
    return std::string(file_name);
}

UnitDefinition read_unit_file(std::string bytes, std::string_view file_name, gamefiles::FileOrigin origin,
                              const gamefiles::LocMap& loc, const ArrivalIndex& arrivals) {
    core::decode_utf8_lossy_in_place(bytes);
    const ScriptEntries lines = gamefiles::parse_script(bytes);
    UnitDefinition unit;
    unit.key = unit_key_of_file_name(file_name);
    unit.file = std::string(kUnitsDir) + "/" + std::string(file_name);
    unit.origin = origin;
    unit.name = gamefiles::loc_or_humanized(loc, unit.key);
    // Without a usable "type" line the category is "", which is no land category, so the file is
    // read as a naval unit.
    unit.category = line_value(lines, "type").value_or("");
    unit.unit_type = line_value(lines, "unit_type");
    unit.is_land = is_land_category(unit.category);
    if (unit.is_land) {
        std::int64_t total = 0;
        for (std::string_view stat : LAND_UNIT_PIPS) {
            std::optional<std::string> value = line_value(lines, stat);
            // A missing pip still gets a row, so a land unit has all seven, in the order of
            // LAND_UNIT_PIPS whatever the order in the file.
            if (!value) {
                unit.pips.push_back({stat, "0", false});
                continue;
            }
            // A pip that is no whole number keeps its text in the list but adds nothing to the
            // total. The sum comes first because the next line moves the value.
            if (std::optional<std::int64_t> whole = gamedata::parse_i64(*value)) total = add_saturated(total, *whole);
            unit.pips.push_back({stat, std::move(*value), true});
        }
        unit.total_pips = total;
        unit.raw_extra = collect_raw_extra(lines, kLandClaimed);
    } else {
        // Missing stats get no row here and total_pips stays unset, unlike for a land unit.
        for (std::string_view stat : NAVAL_UNIT_STATS) {
            if (std::optional<std::string> value = line_value(lines, stat)) unit.pips.push_back({stat, std::move(*value), true});
        }
        unit.raw_extra = collect_raw_extra(lines, kNavalClaimed);
    }
    if (const auto arrival = arrivals.find(unit.key); arrival != arrivals.end()) {
        unit.arrives_tech = std::string(arrival->second.first);
        unit.arrives_level = arrival->second.second;
    }
    return unit;
}

std::vector<UnitDefinition> load_units(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                       std::span<const TechTable> tables) {
    const ArrivalIndex arrivals = build_arrival_index(tables);
    std::vector<UnitDefinition> units;
    // The folder and its slash, 13 characters: "common/units/a.txt" is cut to "a.txt", and
    // read_unit_file puts the folder back in front.
    const std::size_t prefix = kUnitsDir.size() + 1;
    for (const content::ScriptFolderFile& listed : content::list_script_files(context, kUnitsDir)) {
        Result<std::string> bytes = content::read_script_file(listed);
        if (!bytes) continue;
        units.push_back(read_unit_file(std::move(*bytes), std::string_view(listed.file).substr(prefix), listed.origin,
                                       loc, arrivals));
    }
    // Names that give the same key, as a.txt and a.TXT would, keep the order of the listing.
    std::stable_sort(units.begin(), units.end(),
                     [](const UnitDefinition& a, const UnitDefinition& b) { return a.key < b.key; });
    return units;
}

std::vector<UnitDefinition> load_unit_definitions(const gamefiles::GameContext& context, const gamefiles::LocMap& loc) {
    // The temporary tables live until load_units returns, which covers the span's use of them.
    return load_units(context, loc, load_technologies(context, loc));
}

}  // namespace rk::mechanics
