// Shadowed history keys gathered from the cached province history files.
#include "shadowed_history_keys.hpp"

#include <memory>
#include <utility>

#include "gamedata/src/history_queries.hpp"
#include "gamedata/src/province_history.hpp"
#include "gamefiles/src/province_history_index.hpp"

namespace rk::map {

// Gathers, for each province, the statement keys in its dated history blocks up to a date, and
// turns that table into a JSON object. The loader walks a cached file index that it only reads,
// and builds a new table on every call.
Json shadowed_keys_json(const ShadowedHistoryKeys& keys) {
    Json j = Json::object();
    for (const auto& [id, list] : keys) j[std::to_string(id)] = list;
    return j;
}

ShadowedHistoryKeys load_shadowed_history_keys(const gamefiles::GameContext& context,
                                               const gamefiles::GameDate& date) {
    // Held until the return, because the loop refers to files owned by the index.
    const std::shared_ptr<const gamefiles::ProvinceHistoryIndex> index =
        gamefiles::cached_province_history_files(gamefiles::cache_key(context), context);
    ShadowedHistoryKeys result;
    for (const gamefiles::ProvinceHistoryFile& file : *index) {
        if (!file.entries) continue;
        std::vector<std::string> keys;
        for (const gamedata::DatedEntries& block : gamedata::dated_blocks_up_to(*file.entries, date))
            for (const gamefiles::ScriptEntry& statement : *block.entries)
                if (statement.key) gamedata::add_unique_entry(keys, *statement.key);
        // With two files for province 5, the first giving owner and the second no dated keys,
        // owner stays.
        if (!keys.empty()) result.insert_or_assign(file.province_id, std::move(keys));
    }
    return result;
}

}  // namespace rk::map
