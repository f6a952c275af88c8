// Where an event is fired from, the next free number of a namespace, and an
// event's trigger judged for every country: the event editor's commands on
// top of the event list. Nothing is kept between calls.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "edits/src/typed_edit.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/localisation.hpp"
#include "gamefiles/src/northgate.hpp"
#include "events.hpp"
#include "trigger_eval.hpp"

namespace rk::content {

struct EventReference {
    std::string file;
    std::string kind;  // "country" or "province" for a call; empty for a hook
    gamefiles::FileOrigin origin = gamefiles::FileOrigin::Base;
    std::string location;  // "events", "decisions", "missions" or "on_actions"
    // Hooks only; left out of the JSON when absent.
    std::optional<std::string> hook;
    std::optional<std::string> via;  // "events" or "random_events"
    friend bool operator==(const EventReference&, const EventReference&) = default;
};
void to_json(Json& j, const EventReference& v);

// The calls in events, decisions and missions (in that order, files by
// name), then the hooks that list the id in events, then in random_events.
// The hooks come from their memo cache; the three folders are read afresh.
std::vector<EventReference> find_event_references_in_files(const gamefiles::GameContext& context, std::string_view id);

// One above the highest number of the namespace's events, 1 when it has
// none; "No free event number in namespace {}" when the highest is the
// largest 64-bit number.
Result<std::uint64_t> next_event_id(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                    std::string_view event_namespace);
// The same over events already read.
Result<std::uint64_t> next_event_id(const std::vector<GameEvent>& events, std::string_view event_namespace);

// The trigger block at the path judged for every country; an empty path
// judges no statements (every country "yes") but the file must still exist.
Result<TriggerEvaluation> evaluate_event(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                         const gamefiles::GameDate& date, std::string_view file,
                                         const edits::BlockPath& trigger_path);

}  // namespace rk::content
