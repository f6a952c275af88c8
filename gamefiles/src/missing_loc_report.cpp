// Building the missing-localisation report from the readers it is given.
#include "missing_loc_report.hpp"


namespace rk::gamefiles {

// Turns lists of script entities into one row per key without a text, and a row into a JSON
// object. build_missing_loc_report passes the readers' lists to missing_loc_entries, which never
// consults the map itself: an absent *_loc field alone marks a key as missing.
void to_json(Json& j, const MissingLocEntry& entry) {
    j = Json::object();
    j["key"] = entry.key;
    j["kind"] = entry.kind;
    j["entity"] = entry.entity;
    j["file"] = entry.file;
}

std::vector<MissingLocEntry> missing_loc_entries(const std::vector<DecisionLoc>& decisions,
                                                 const std::vector<EventLoc>& events,
                                                 const std::vector<MissionSeriesLoc>& series) {
    std::vector<MissingLocEntry> out;
    for (const DecisionLoc& d : decisions) {
        if (d.origin != FileOrigin::Mod) continue;
        // Tests presence, not content: an empty text counts as defined. A decision "a" lacking
        // both texts gives two rows, "a_title" then "a_desc".
        if (!d.title_loc) out.push_back({d.title_key, "decision", d.key, d.file});
        if (!d.desc_loc) out.push_back({d.desc_key, "decision", d.key, d.file});
    }
    for (const EventLoc& e : events) {
        if (e.origin != FileOrigin::Mod) continue;
        // An absent key must be ruled out first, since the row dereferences it.
        if (e.title_key && !e.title_loc) out.push_back({*e.title_key, "event", e.id, e.file});
        if (e.desc_key && !e.desc_loc) out.push_back({*e.desc_key, "event", e.id, e.file});
    }
    for (const MissionSeriesLoc& s : series) {
        if (s.origin != FileOrigin::Mod) continue;
        // Missions carry no origin or file, so the series supplies both.
        for (const MissionLoc& m : s.missions) {
            if (!m.title_loc) out.push_back({m.title_key, "mission", m.key, s.file});
            if (!m.desc_loc) out.push_back({m.desc_key, "mission", m.key, s.file});
        }
    }
    return out;
}

std::vector<MissingLocEntry> build_missing_loc_report(const GameContext& context, const LocMap& map,
                                                      const LocReportReaders& readers) {
    // Calling an empty std::function would throw, hence the tests. C++ leaves argument order
    // unspecified, so no reader may rely on another having run.
    return missing_loc_entries(readers.read_decisions ? readers.read_decisions(context, map) : std::vector<DecisionLoc>{},
                               readers.read_events ? readers.read_events(context, map) : std::vector<EventLoc>{},
                               readers.read_mission_series ? readers.read_mission_series(context, map)
                                                           : std::vector<MissionSeriesLoc>{});
}

}  // namespace rk::gamefiles
