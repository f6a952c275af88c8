// The records the script-content views list, read once per installation and
// mod and shared read-only through their memo caches until the next full
// clear. Records holding localised texts belong to the localisation they were
// made with: when that map has been emptied on its own (a write of the
// replace file), the next call makes them again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/src/result.hpp"
#include "decisions.hpp"
#include "events.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/loc_cache.hpp"
#include "missions.hpp"
#include "on_actions.hpp"
#include "scripted_definitions.hpp"

namespace rk::content {

template <class T>
using SharedRecords = std::shared_ptr<const std::vector<T>>;

using SharedText = std::shared_ptr<const std::string>;

// These three take the context's localisation from its cache, loading it
// beside the files when both are missing. Each keeps its list's answer
// beside the records, written once as JSON text: the rows of
// event_rows_json, series_rows_json and decision_rows_json.
SharedRecords<GameEvent> cached_events(const gamefiles::GameContext& context);
SharedText cached_event_rows(const gamefiles::GameContext& context);
SharedRecords<MissionSeries> cached_mission_series(const gamefiles::GameContext& context);
SharedText cached_series_rows(const gamefiles::GameContext& context);
SharedRecords<Decision> cached_decisions(const gamefiles::GameContext& context);
SharedText cached_decision_rows(const gamefiles::GameContext& context);
SharedRecords<OnActionHook> cached_on_actions(const gamefiles::GameContext& context);
SharedRecords<ScriptedDefinition> cached_scripted_definitions(const gamefiles::GameContext& context);

// One series' potential block as trigger nodes (none without the block).
struct SeriesPotential {
    std::string key;
    std::string file;
    std::vector<edits::ScriptNode> nodes;
};

// Every series of the missions folder in listing order with its potential
// nodes: each file read, parsed and indexed once. A file that cannot be read
// answers its read error and nothing is stored.
Result<SharedRecords<SeriesPotential>> cached_series_potentials(const gamefiles::GameContext& context);

}  // namespace rk::content
