// The emperor successions one history/diplomacy file states: its undated
// statement and the first statement of each date-keyed block.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "empires_emperors.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/northgate.hpp"

namespace rk::countries {

// A succession with the date it sorts by. Of the entry, date, tag, file,
// occurrence_index and undated are filled.
struct Succession {
    gamefiles::GameDate at;
    EmperorEntry entry;
};

// In file order, the undated statement first (dated 1444.11.11); a
// statement whose value is a block adds nothing. Every date-keyed block
// raises the count of its key text, succession or not.
void append_file_successions(const gamefiles::ScriptEntries& entries, std::string_view emperor_key,
                             const std::string& file, std::vector<Succession>& into);

}  // namespace rk::countries
