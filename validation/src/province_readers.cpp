/*
 * Reads the province sets the checks compare: those defined in map/definition.csv, those
 * map/default.map lists as never land, and the land left over once the placed ones are removed.
 * Input that is missing or of the wrong shape gives an empty set, not an error, so a caller cannot
 * tell it from an empty list.
 */
#include "province_readers.hpp"

#include <algorithm>
#include <utility>

#include "core/src/text_decode.hpp"
#include "gamedata/src/definitions.hpp"
#include "gamedata/src/numbers.hpp"
#include "gamedata/src/province_ids.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/shared_loaders.hpp"
#include "gamefiles/src/text_lines.hpp"
#include "gamefiles/src/white_space.hpp"

namespace rk::validation {

ProvinceIdSet read_defined_provinces(const gamefiles::GameContext& context) {
    Result<std::string> bytes = gamefiles::read_layered_file(context, "map/definition.csv");
    if (!bytes) return {};
    ProvinceIdSet ids = defined_province_ids(std::move(*bytes));
    // The game leaves the rows at or above max_provinces out; so do the checks.
    const std::optional<std::uint32_t> bound = gamedata::read_max_provinces(context);
    // The bound is optional and is passed on as it is, leaving the case of no bound to
    // loaded_by_game.
    std::erase_if(ids, [&](std::uint32_t id) { return !gamedata::loaded_by_game(id, bound); });
    return ids;
}

ProvinceIdSet defined_province_ids(std::string bytes) {
    core::decode_utf8_lossy_in_place(bytes);
    ProvinceIdSet ids;
    gamefiles::for_each_line(bytes, [&](const gamefiles::TextLine& line) {
        // Without a semicolon find gives npos and substr takes the whole line. A row
        // "12;128;34;64" yields 12, while a row whose first field does not parse as a number is
        // skipped.
        const std::string_view first = line.bytes.substr(0, line.bytes.find(';'));
        if (auto id = gamedata::parse_u32(gamefiles::trim_unicode_space(first))) ids.insert(*id);
    });
    return ids;
}

ProvinceIdSet collect_listed_ids(const std::optional<gamefiles::ScriptEntries>& file, std::string_view key) {
    if (!file) return {};
    const gamefiles::ScriptEntry* entry = gamefiles::find_entry(*file, key);
    if (!entry || !entry->value.is_block) return {};
    const std::vector<std::uint32_t> listed = gamedata::listed_province_ids(entry->value.block);
    return ProvinceIdSet(listed.begin(), listed.end());
}

std::string province_label(const gamefiles::LocMap& loc, std::uint32_t id) {
    std::string label = std::to_string(id);
    // With the text "Uppland" for PROV1 the label is "1 (Uppland)"; without an entry it is "1".
    const auto text = loc.find("PROV" + label);
    if (text == loc.end()) return label;
    label += " (";
    label += text->second;
    label += ')';
    return label;
}

bool is_unplaced_land(std::uint32_t id, const ProvinceIdSet& non_land, const ProvinceIdSet& placed) {
    return !non_land.contains(id) && !placed.contains(id);
}

ProvinceIdSet read_water_provinces(const gamefiles::GameContext& context) {
    const std::optional<gamefiles::ScriptEntries> default_map = gamefiles::load_layered_script(context, "map/default.map");
    // If the file could not be loaded, all three lists are empty and every defined province then
    // counts as land.
    ProvinceIdSet water = collect_listed_ids(default_map, "sea_starts");
    water.merge(collect_listed_ids(default_map, "lakes"));
    water.merge(collect_listed_ids(default_map, "only_used_for_random"));
    return water;
}

std::vector<std::uint32_t> sorted_unplaced_land(const ProvinceIdSet& defined, const ProvinceIdSet& non_land,
                                                const ProvinceIdSet& placed) {
    std::vector<std::uint32_t> ids;
    for (std::uint32_t id : defined) {
        if (is_unplaced_land(id, non_land, placed)) ids.push_back(id);
    }
    // Sorted because callers report in this order, which should not depend on how the set
    // iterates.
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace rk::validation
