// Queries over a parsed history file's entries.
#include "history_queries.hpp"

namespace rk::gamedata {

std::vector<DatedEntries> dated_blocks_up_to(const gamefiles::ScriptEntries& entries,
                                             const gamefiles::GameDate& date) {
    std::vector<DatedEntries> blocks;
    for (const gamefiles::ScriptEntry& entry : entries) {
        if (!entry.key || !entry.value.is_block) continue;
        const std::optional<gamefiles::GameDate> at = gamefiles::parse_game_date(*entry.key);
        // An ordinary keyed block fails to parse as a date and is dropped here with the later
        // ones. Only a strictly later date is skipped, so a block dated exactly on the given day
        // stays.
        if (!at || *at > date) continue;
        blocks.push_back(DatedEntries{*entry.key, *at, &entry.value.block});
    }
    return blocks;
}

std::vector<std::string> keyed_scalar_values(const gamefiles::ScriptEntries& entries, std::string_view key) {
    std::vector<std::string> values;
    for (const gamefiles::ScriptEntry& entry : entries) {
        // Keyless list items are ruled out first, since reading an empty optional key is
        // undefined.
        if (entry.key && *entry.key == key && entry.value.is_scalar()) values.push_back(entry.value.scalar);
    }
    return values;
}

}  // namespace rk::gamedata
