// Queries over the entries of a parsed history file that several of its
// readers share.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/northgate.hpp"

namespace rk::gamedata {

// One date-keyed block of a history file. The entries point into the parsed
// file, which must outlive the list.
struct DatedEntries {
    // The key as written.
    std::string date;
    gamefiles::GameDate at;
    const gamefiles::ScriptEntries* entries = nullptr;
};

// The top-level blocks whose key parses as a date on or before the date
// (inclusive), in file order, never sorted.
std::vector<DatedEntries> dated_blocks_up_to(const gamefiles::ScriptEntries& entries,
                                             const gamefiles::GameDate& date);

// Offers apply(key, value) every keyed statement the history has made by the
// date: the top level's keyed entries, then those of the dated blocks on or
// before it, in file order. A date key names no statement, so the first
// pass need not leave the dated blocks out.
template <class Apply>
void replay_history_to_date(const gamefiles::ScriptEntries& entries, const gamefiles::GameDate& date, Apply&& apply) {
    for (const gamefiles::ScriptEntry& entry : entries)
        if (entry.key) apply(*entry.key, entry.value);
    for (const gamefiles::ScriptEntry& entry : entries) {
        if (!entry.key || !entry.value.is_block) continue;
        const std::optional<gamefiles::GameDate> dated = gamefiles::parse_game_date(*entry.key);
        if (!dated || *dated > date) continue;
        for (const gamefiles::ScriptEntry& statement : entry.value.block)
            if (statement.key) apply(*statement.key, statement.value);
    }
}

// The scalar values of every entry with exactly this key, in order, repeats
// kept; entries whose value is a block are passed over.
std::vector<std::string> keyed_scalar_values(const gamefiles::ScriptEntries& entries, std::string_view key);

}  // namespace rk::gamedata
