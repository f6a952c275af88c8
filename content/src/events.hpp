// The events of the "events" folder, base game and mod layered: one record
// per country_event or province_event block, with the paths by which the
// event editor addresses the block and the blocks inside it; and the calls
// that fire an event from any block. The readers keep nothing;
// the commands answer from their records' memo caches (content_cache).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/localisation.hpp"
#include "gamefiles/src/northgate.hpp"
#include "layered_scripts.hpp"

namespace rk::content {

struct EventOption {
    std::optional<std::string> name_key;
    std::optional<std::string> name_loc;
    std::vector<std::string> path;
    friend bool operator==(const EventOption&, const EventOption&) = default;
};
void to_json(Json& j, const EventOption& v);

struct GameEvent {
    std::string id;
    std::string event_namespace;
    std::optional<std::uint64_t> number;
    std::string file;
    gamefiles::FileOrigin origin = gamefiles::FileOrigin::Base;
    std::string kind;  // "country" or "province"
    bool is_triggered_only = false;
    bool fire_only_once = false;
    bool hidden = false;
    bool major = false;
    std::optional<std::string> title_key;
    std::optional<std::string> desc_key;
    std::string title;  // the localised title, else the id
    std::optional<std::string> title_loc;
    std::optional<std::string> desc_loc;
    std::optional<std::string> picture;
    std::optional<std::string> mtth_base_unit;  // "months", "years" or "days"
    std::optional<std::string> mtth_base_value;
    std::uint64_t mtth_modifier_count = 0;
    std::vector<EventOption> options;
    std::vector<std::string> path;
    std::vector<std::string> trigger_path;
    std::vector<std::string> mtth_path;
    bool has_trigger = false;
    bool has_mtth = false;
    friend bool operator==(const GameEvent&, const GameEvent&) = default;
};
void to_json(Json& j, const GameEvent& v);

// An event id split at its last ".": the namespace before it (the whole id
// without a "."), and the text after it (the whole id without a ".") read as
// an unsigned 64-bit decimal with an optional "+", absent otherwise.
struct EventIdParts {
    std::string event_namespace;
    std::optional<std::uint64_t> number;
};
EventIdParts split_event_id(std::string_view id);

inline constexpr std::string_view kEventsFolder = "events";

// The event's texts from the localisation: titleLoc, descLoc, title and each
// option's nameLoc.
void localise_event(GameEvent& event, const gamefiles::LocMap& loc);

// The events of one parsed file, appended in file order.
void read_event_file(const ScriptFile& file, const gamefiles::LocMap& loc, std::vector<GameEvent>& into);

// The calls of the event `id` in the entries and every block below them, in
// file order, a block before the blocks inside it: appends "country" or
// "province" for each. A country_event or province_event block with entries
// but none keyed title or option is a call; its first id entry names the
// event. Walks with its own stack, so no depth of nesting runs the thread's
// stack out.
void find_event_calls(const gamefiles::ScriptEntries& entries, std::string_view id, std::vector<std::string>& kinds);

// The list view's row of each event, in list order: id, namespace, number,
// title, file, origin, kind, isTriggeredOnly and path. The rest of a record
// is asked for when one event is opened (find_event).
std::string event_rows_json(const std::vector<GameEvent>& events);

// The event of that file whose path is `path` (both compared exactly):
// "Event not found: {path} in {file}" when there is none.
Result<GameEvent> find_event(const std::vector<GameEvent>& events, std::string_view file,
                             const std::vector<std::string>& path);

// Files by name, blocks in file order; the same id twice gives two records.
// Never fails.
std::vector<GameEvent> read_events(const gamefiles::GameContext& context, const gamefiles::LocMap& loc);

}  // namespace rk::content
