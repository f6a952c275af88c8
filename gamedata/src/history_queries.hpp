// Queries over the entries of a parsed country history that several of its
// readers share.
#pragma once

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

// The scalar values of every entry with exactly this key, in order, repeats
// kept; entries whose value is a block are passed over.
std::vector<std::string> keyed_scalar_values(const gamefiles::ScriptEntries& entries, std::string_view key);

}  // namespace rk::gamedata
