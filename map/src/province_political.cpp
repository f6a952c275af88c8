// Province political state replayed from the cached province history files
// and joined to the definition rows, the climate lists and the water set.
#include "province_political.hpp"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "gamedata/src/definitions.hpp"
#include "gamedata/src/water_provinces.hpp"
#include "gamedata/src/history_queries.hpp"
#include "core/src/json_optional.hpp"
#include "gamedata/src/numbers.hpp"
#include "gamedata/src/province_file_name.hpp"
#include "gamedata/src/province_history.hpp"
#include "gamefiles/src/province_history_index.hpp"
#include "mode_loaders.hpp"

namespace rk::map {

namespace {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

// The development value a key sets or adds to; null for other keys.
std::optional<double>* development_part(PoliticalAccumulator& state, std::string_view key) {
    // The pointer leads into state itself, so the caller can overwrite or add through the same
    // lookup. It is valid only as long as state is.
    if (key == "base_tax") return &state.base_tax;
    if (key == "base_production") return &state.base_production;
    if (key == "base_manpower") return &state.base_manpower;
    return nullptr;
}

// Undated statements are applied first, wherever they stand in the file, and the dated blocks
// after them, since a later statement overwrites an earlier one. With `1500.1.1 = { owner = B }`
// followed by `owner = A`, a replay to 1600 ends with B, and one without a date ends with A.
PoliticalAccumulator replay(const ScriptEntries& entries, const std::optional<gamefiles::GameDate>& date) {
    PoliticalAccumulator state;
    for (const ScriptEntry& entry : entries)
        if (entry.key && !gamefiles::parse_game_date(*entry.key))
            apply_political_statement(state, *entry.key, entry.value);
    // Without a date the dated blocks are left out altogether, so the result is the state before
    // any of them.
    if (!date) return state;
    for (const gamedata::DatedEntries& block : gamedata::dated_blocks_up_to(entries, *date))
        for (const ScriptEntry& statement : *block.entries)
            if (statement.key) apply_political_statement(state, *statement.key, statement.value);
    return state;
}

// Reduces the climate map to the ids listed under "impassable"; other climate blocks play no part
// here.
std::unordered_set<std::uint32_t> wasteland_set(const gamefiles::GameContext& context) {
    std::unordered_set<std::uint32_t> wasteland;
    for (const auto& [id, block] : load_climate_list_map(context))
        if (block == "impassable") wasteland.insert(id);
    return wasteland;
}

}  // namespace

void to_json(Json& j, const ProvincePolitical& v) {
    j = Json::object();
    j["id"] = v.id;
    j["file"] = v.file;
    put_optional(j, "owner", v.owner);
    put_optional(j, "controller", v.controller);
    j["cores"] = v.cores;
    j["water"] = v.water;
    j["wasteland"] = v.wasteland;
    put_optional(j, "base_tax", v.base_tax);
    put_optional(j, "base_production", v.base_production);
    put_optional(j, "base_manpower", v.base_manpower);
}

// Applies one statement to the running state, so the order of calls matters: owner, controller and
// the development values take the last one given. Keys that match no branch change nothing. A
// development value that does not parse as a number clears the one held before.
void apply_political_statement(PoliticalAccumulator& state, std::string_view key,
                               const gamefiles::ScriptValue& value) {
    // The keys handled here take a plain value, so a block under any of them is ignored.
    if (value.is_block) return;
    const auto& text = value.scalar;
    if (key == "owner") {
        state.owner = text;
    } else if (key == "controller") {
        state.controller = text;
    } else if (key == "add_core") {
        // This branch has to come before the general "add_" one, which would look up "core" as a
        // development value, find none and lose the statement.
        gamedata::add_unique_entry(state.cores, text);
    } else if (key == "remove_core") {
        gamedata::remove_matching_entries(state.cores, text);
    } else if (std::optional<double>* part = development_part(state, key)) {
        *part = gamedata::parse_f64(text);
    } else if (key.starts_with("add_")) {
        // Cutting the 4 characters of "add_" turns "add_base_tax" into "base_tax". After `base_tax
        // = 3`, `add_base_tax = 2` gives 5; with no earlier value it counts from 0 and gives 2. An
        // amount that does not parse adds 0, which still turns an absent value into 0.
        if (std::optional<double>* added = development_part(state, key.substr(4)))
            *added = added->value_or(0.0) + gamedata::parse_f64(text).value_or(0.0);
    }
}

std::vector<ProvincePolitical> load_province_political(const gamefiles::GameContext& context,
                                                       const std::optional<gamefiles::GameDate>& date) {
    const std::vector<gamedata::DefinitionRow> rows = gamedata::load_definitions(context, gamedata::DefinitionRows::Loaded);
    const std::unordered_set<std::uint32_t> water = gamedata::load_water_province_set(context);
    const std::unordered_set<std::uint32_t> wasteland = wasteland_set(context);

    // Held until the function returns, because file_of stores pointers to the file names inside
    // this index.
    const std::shared_ptr<const gamefiles::ProvinceHistoryIndex> index =
        gamefiles::cached_province_history_files(gamefiles::cache_key(context), context);
    std::unordered_map<std::uint32_t, const std::string*> file_of;
    std::unordered_map<std::uint32_t, PoliticalAccumulator> state_of;
    file_of.reserve(index->size());
    state_of.reserve(index->size());
    for (const gamefiles::ProvinceHistoryFile& file : *index) {
        // When several files carry the same id, the last one in the index gives the name. The
        // state is replaced only by a file that has entries, so a file without them still supplies
        // its name.
        file_of.insert_or_assign(file.province_id, &file.file_name);
        if (file.entries) state_of.insert_or_assign(file.province_id, replay(*file.entries, date));
    }

    std::vector<ProvincePolitical> result;
    result.reserve(rows.size());
    // The definition rows decide what is returned and in which order: one result for each row,
    // with or without a history file. History for an id that no row defines is left out.
    for (const gamedata::DefinitionRow& row : rows) {
        ProvincePolitical& out = result.emplace_back();
        out.id = row.id;
        const auto named = file_of.find(row.id);
        // A province without a file gets the name that new_province_history_file makes from its id
        // and name.
        out.file = named != file_of.end() ? "history/provinces/" + *named->second
                                           : gamedata::new_province_history_file(row.id, row.name);
        // With no replayed state the owner, cores and development values stay as emplace_back
        // created them.
        if (const auto found = state_of.find(row.id); found != state_of.end()) {
            const PoliticalAccumulator& state = found->second;
            out.owner = state.owner;
            out.controller = state.controller;
            out.cores = state.cores;
            out.base_tax = state.base_tax;
            out.base_production = state.base_production;
            out.base_manpower = state.base_manpower;
        }
        // Both flags come from the sets alone, so they are also filled in for provinces that have
        // no history, and neither excludes the other.
        out.water = water.contains(row.id);
        out.wasteland = wasteland.contains(row.id);
    }
    return result;
}

}  // namespace rk::map
