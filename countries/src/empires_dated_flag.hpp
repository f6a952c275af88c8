// The yes/no flag a history file gives one statement key at a date, read
// the way the empire's member and elector lists read "hre" and "elector".
#pragma once

#include <string_view>

#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/northgate.hpp"

namespace rk::countries {

// The first top-level statement of key gives the undated value (a scalar
// that is "yes" once trimmed of white space; anything else, a block or no
// statement is false). The first key statement of each top-level block whose
// key is a date on or before date is a dated flag (a block there adds none);
// the latest dated flag wins, the later in the file of two with one date,
// and overrides the undated value either way.
bool dated_flag_at(const gamefiles::ScriptEntries& entries, std::string_view key, const gamefiles::GameDate& date);

}  // namespace rk::countries
