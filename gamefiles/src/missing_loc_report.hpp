// The missing-localisation report: the title and description keys that the
// mod's own decisions, events and missions expect but that no localisation
// file defines.
//
// The readers of decisions, events and mission series belong to the script
// content subsystem, which sits above this layer: the application passes
// them in (LocReportReaders) as functions answering the few fields the
// report reads. A kind without a reader contributes nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "game_context.hpp"
#include "localisation.hpp"

namespace rk::gamefiles {

struct MissingLocEntry {
    std::string key;
    std::string kind;    // "decision", "event" or "mission"
    std::string entity;  // the decision's key, the event's id, the mission's key
    std::string file;    // relative path of its file (a mission's: its series')
};

void to_json(Json& j, const MissingLocEntry& entry);

// What the report reads of one decision. The *_loc fields are the map's
// texts of the keys, absent when the map lacks the key.
struct DecisionLoc {
    std::string key;
    std::string file;
    FileOrigin origin = FileOrigin::Base;
    std::string title_key;  // "{key}_title"
    std::string desc_key;   // "{key}_desc"
    std::optional<std::string> title_loc;
    std::optional<std::string> desc_loc;
};

// An event's keys are those of its first title and desc statements, absent
// when it has none (or the statement holds a block).
struct EventLoc {
    std::string id;
    std::string file;
    FileOrigin origin = FileOrigin::Base;
    std::optional<std::string> title_key;
    std::optional<std::string> desc_key;
    std::optional<std::string> title_loc;
    std::optional<std::string> desc_loc;
};

struct MissionLoc {
    std::string key;
    std::string title_key;
    std::string desc_key;
    std::optional<std::string> title_loc;
    std::optional<std::string> desc_loc;
};

struct MissionSeriesLoc {
    std::string file;
    FileOrigin origin = FileOrigin::Base;
    std::vector<MissionLoc> missions;
};

struct LocReportReaders {
    std::function<std::vector<DecisionLoc>(const GameContext&, const LocMap&)> read_decisions;
    std::function<std::vector<EventLoc>(const GameContext&, const LocMap&)> read_events;
    std::function<std::vector<MissionSeriesLoc>(const GameContext&, const LocMap&)> read_mission_series;
};

// Decisions, then events, then missions, each in list order, title before
// description; only entities of the mod; nothing sorted or merged.
std::vector<MissingLocEntry> missing_loc_entries(const std::vector<DecisionLoc>& decisions,
                                                 const std::vector<EventLoc>& events,
                                                 const std::vector<MissionSeriesLoc>& series);

// Runs the readers (a missing one reads nothing) over the context
// and the localisation map.
std::vector<MissingLocEntry> build_missing_loc_report(const GameContext& context, const LocMap& map,
                                                      const LocReportReaders& readers);

}  // namespace rk::gamefiles
