// Reading the war files: the war goal, the sides from the add and remove
// statements of the dated blocks, and the battles.
#include "wars.hpp"

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>

#include "extra_rows.hpp"
#include "core/src/json_optional.hpp"
#include "layered_script_files.hpp"
#include "numbers.hpp"
#include "gamefiles/src/script_queries.hpp"

namespace rk::gamedata {

namespace {

using gamefiles::GameDate;
using gamefiles::ScriptEntries;

// Turns the war scripts into War records judged at one date. load_wars hands each parsed file to
// war_of, which reads the name and the goal, lets read_dated_blocks build the participant list,
// and only then judges activity, because is_side_active_at needs the finished join and leave
// dates. Those dates are kept as text and parsed again at each comparison. The to_json overloads
// write the finished records, passing the fields that may be absent through put_optional.
constexpr std::string_view kWarFolder = "history/wars";

struct SideKey {
    std::string tag;
    bool attacker = false;
    friend bool operator==(const SideKey&, const SideKey&) = default;
};

// The side flips the lowest bit, so one tag on both sides gives two different hashes. Equality
// over both fields settles collisions.
struct SideKeyHash {
    std::size_t operator()(const SideKey& key) const noexcept {
        return std::hash<std::string>{}(key.tag) ^ static_cast<std::size_t>(key.attacker);
    }
};

// What a side statement of a dated block does.
struct SideStatement {
    bool attacker;
    bool joins;
};

// The match is exact, case included; nullopt makes the caller skip the entry as unrelated to the
// sides.
std::optional<SideStatement> side_statement(std::string_view key) {
    if (key == "add_attacker") return SideStatement{true, true};
    if (key == "add_defender") return SideStatement{false, true};
    if (key == "rem_attacker") return SideStatement{true, false};
    if (key == "rem_defender") return SideStatement{false, false};
    return std::nullopt;
}

WarGoal war_goal_of(const ScriptEntries& block) {
    WarGoal goal;
    goal.goal_type = gamefiles::find_scalar(block, "type");
    goal.casus_belli = gamefiles::find_scalar(block, "casus_belli");
    goal.province = first_number(block, "province", parse_u32);
    goal.tag = gamefiles::find_scalar(block, "tag");
    // The list repeats the keys read above. A key read into a field but missing here would also
    // turn up among the extra rows.
    goal.raw_extra = extra_scalar_rows(block, {"type", "casus_belli", "province", "tag"});
    return goal;
}

// The participants of the dated blocks and their battles; a pair is found
// through the map, not by searching the list, as large wars have many.
void read_dated_blocks(const ScriptEntries& entries, War& war) {
    // Maps each pair to its index in war.participants, not to a pointer, since push_back may move
    // the elements.
    std::unordered_map<SideKey, std::size_t, SideKeyHash> positions;
    for (const gamefiles::ScriptEntry& dated : entries) {
        if (!dated.key || !dated.value.is_block) continue;
        const std::optional<GameDate> date = gamefiles::parse_game_date(*dated.key);
        if (!date) continue;
        const std::string date_text = gamefiles::to_string(*date);
        for (const gamefiles::ScriptEntry& entry : dated.value.block) {
            if (!entry.key) continue;
            if (*entry.key == "battle") {
                // A battle written as a plain value is not counted, and in either form the entry
                // ends here.
                if (entry.value.is_block) ++war.battle_count;
                continue;
            }
            const std::optional<SideStatement> statement = side_statement(*entry.key);
            if (!statement || entry.value.is_block) continue;
            // A new pair gets the current size as its index, which is exactly where the push_back
            // below puts it, so nothing may be appended in between. For a known pair try_emplace
            // keeps the old index.
            auto [slot, added] = positions.try_emplace(SideKey{entry.value.scalar, statement->attacker},
                                                       war.participants.size());
            if (added)
                war.participants.push_back(
                    {entry.value.scalar, statement->attacker ? "attacker" : "defender", std::nullopt, std::nullopt});
            WarParticipant& participant = war.participants[slot->second];
            // Statements apply in file order: each leave overwrites the last, while only the first
            // join is kept. Joins at 1500.1.1 and 1502.1.1 with leaves at 1501.1.1 and 1503.1.1
            // give 1500.1.1 and 1503.1.1. A pair that is only removed has no join date and is
            // never active.
            if (!statement->joins) participant.leave_date = date_text;
            else if (!participant.join_date) participant.join_date = date_text;
        }
    }
}

std::optional<War> war_of(NamedScriptFile&& file, const GameDate& date) {
    War war;
    war.file = std::string(kWarFolder) + "/" + file.name;
    war.name = gamefiles::find_scalar(file.entries, "name");
    const gamefiles::ScriptEntry* goal = gamefiles::find_entry(file.entries, "war_goal");
    if (goal && goal->value.is_block) war.war_goal = war_goal_of(goal->value.block);
    read_dated_blocks(file.entries, war);
    // A war goal or battles alone do not keep the record.
    if (!war.name && war.participants.empty()) return std::nullopt;
    // Both sides need an active participant, so a war whose last defender has left is no longer
    // under way.
    war.active_at_date =
        is_side_active_at(war.participants, "attacker", date) && is_side_active_at(war.participants, "defender", date);
    return war;
}

}  // namespace

void to_json(Json& j, const WarParticipant& v) {
    j = Json::object();
    j["tag"] = v.tag;
    j["side"] = v.side;
    put_optional(j, "join_date", v.join_date);
    put_optional(j, "leave_date", v.leave_date);
}

void to_json(Json& j, const WarGoal& v) {
    j = Json::object();
    put_optional(j, "goal_type", v.goal_type);
    put_optional(j, "casus_belli", v.casus_belli);
    put_optional(j, "province", v.province);
    put_optional(j, "tag", v.tag);
    j["raw_extra"] = v.raw_extra;
}

void to_json(Json& j, const War& v) {
    j = Json::object();
    j["file"] = v.file;
    put_optional(j, "name", v.name);
    put_optional(j, "war_goal", v.war_goal);
    j["participants"] = v.participants;
    j["battle_count"] = v.battle_count;
    j["active_at_date"] = v.active_at_date;
}

bool is_participant_active_at(const WarParticipant& participant, const GameDate& date) {
    if (!participant.join_date) return false;
    const std::optional<GameDate> joined = gamefiles::parse_game_date(*participant.join_date);
    // The join day counts and the leave day does not: joined 1500.1.1 and left 1501.1.1 means
    // active on 1500.1.1 but not on 1501.1.1.
    if (!joined || *joined > date) return false;
    const std::optional<GameDate> left =
        participant.leave_date ? gamefiles::parse_game_date(*participant.leave_date) : std::nullopt;
    return !left || *left > date;
}

bool is_side_active_at(const std::vector<WarParticipant>& participants, std::string_view side, const GameDate& date) {
    for (const WarParticipant& participant : participants) {
        if (participant.side == side && is_participant_active_at(participant, date)) return true;
    }
    return false;
}

std::vector<War> load_wars(const gamefiles::GameContext& context, const GameDate& date) {
    std::vector<War> wars;
    for (NamedScriptFile& file : load_layered_script_files(context, kWarFolder))
        if (std::optional<War> war = war_of(std::move(file), date)) wars.push_back(std::move(*war));
    return wars;
}

}  // namespace rk::gamedata
