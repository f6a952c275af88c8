// The war histories: one record per file of history/wars, with its sides,
// its war goal, its battle count and whether it is under way at a date.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"
#include "key_records.hpp"

namespace rk::gamedata {

struct WarParticipant {
    // As written.
    std::string tag;
    // "attacker" or "defender".
    std::string side;
    // Dates as "year.month.day" without leading zeros: the first join and the
    // last leave of this (tag, side) pair.
    std::optional<std::string> join_date;
    std::optional<std::string> leave_date;
    friend bool operator==(const WarParticipant&, const WarParticipant&) = default;
};
void to_json(Json& j, const WarParticipant& v);

struct WarGoal {
    std::optional<std::string> goal_type;
    std::optional<std::string> casus_belli;
    std::optional<std::uint32_t> province;
    std::optional<std::string> tag;
    // The block's other scalar statements.
    std::vector<KeyValueRow> raw_extra;
    friend bool operator==(const WarGoal&, const WarGoal&) = default;
};
void to_json(Json& j, const WarGoal& v);

struct War {
    // "history/wars/{file name}".
    std::string file;
    std::optional<std::string> name;
    std::optional<WarGoal> war_goal;
    // One per (tag, side) pair, in the order the pairs first occur.
    std::vector<WarParticipant> participants;
    // The battle blocks inside the dated blocks.
    std::uint64_t battle_count = 0;
    bool active_at_date = false;
    friend bool operator==(const War&, const War&) = default;
};
// "file", "name", "war_goal", "participants", "battle_count", "active_at_date".
void to_json(Json& j, const War& v);

// The participant has a join date on or before date and no leave date on
// or before it; a date text that does not read as a date never joins and
// never leaves.
bool is_participant_active_at(const WarParticipant& participant, const gamefiles::GameDate& date);

// Some participant of the side has a join date on or before date and no
// leave date on or before it; a date text that does not read as a date
// never joins and never leaves.
bool is_side_active_at(const std::vector<WarParticipant>& participants, std::string_view side,
                       const gamefiles::GameDate& date);

// One war per ".txt" file of history/wars in listing order, a file with
// neither a name nor a participant giving none, so that a mod empties a base
// war by a file of its name. Activity is judged at date. Never fails.
std::vector<War> load_wars(const gamefiles::GameContext& context, const gamefiles::GameDate& date);

}  // namespace rk::gamedata
