// The successions of an empire's emperor in the diplomatic history, marked
// against a date, with who holds the title then.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/command_table.hpp"
#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "empires_successions.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/localisation.hpp"

namespace rk::countries {

// One empire the timeline serves: its statement key and the file new
// successions go to.
struct EmpireKind {
    std::string_view kind;
    std::string_view emperor_key;
    std::string_view write_file;
};

// "hre" and "celestial".
extern const EmpireKind EMPIRE_KINDS[2];

struct EmperorTimeline {
    std::string kind;
    std::string emperor_key;
    std::string write_file;
    bool write_file_exists = false;
    // By date, then occurrence index; ties in file and statement order.
    std::vector<EmperorEntry> entries;
    gamefiles::GameDate date;
    // As written; absent when nobody holds the title at the date.
    std::optional<std::string> current;
    std::optional<std::string> current_name;
};
// "kind", "emperorKey", "writeFile", "writeFileExists", "entries", "date",
// "current", "currentName"; written entry by entry.
core::JsonText emperor_timeline_json(const EmperorTimeline& v);

// "Unknown empire kind: {}" for a kind outside the table (compared exactly).
// Every history/diplomacy file is read on each call.
Result<EmperorTimeline> load_emperor_timeline(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                              std::string_view kind, const gamefiles::GameDate& date);

}  // namespace rk::countries
