/*
 * Cuts decision, event and mission series records down to the records the missing-localisation
 * report takes. Each reader builds the full records anew on every call, moves the needed strings
 * out of them and lets the rest go; no state is kept between calls.
 */
#include "loc_report_readers.hpp"

#include <utility>

#include "decisions.hpp"
#include "events.hpp"
#include "missions.hpp"

namespace rk::content {

namespace {

std::vector<gamefiles::DecisionLoc> decision_locs(const gamefiles::GameContext& context,
                                                  const gamefiles::LocMap& loc) {
    std::vector<gamefiles::DecisionLoc> out;
    for (Decision& d : read_decisions(context)) {
        // The lookup needs d.key, so it must run before the key is moved into the record below.
        TitleTexts texts = title_texts(loc, d.key);
        out.push_back({std::move(d.key), std::move(d.file), d.origin, std::move(texts.title_key),
                       std::move(texts.desc_key), std::move(texts.title_loc), std::move(texts.desc_loc)});
    }
    return out;
}

std::vector<gamefiles::EventLoc> event_locs(const gamefiles::GameContext& context, const gamefiles::LocMap& loc) {
    std::vector<gamefiles::EventLoc> out;
    for (GameEvent& e : read_events(context, loc)) {
        // The values are matched to the fields of EventLoc by position, so their order here must
        // follow its declaration. Unlike decisions, events come with their texts, because
        // read_events is given the localisation.
        out.push_back({std::move(e.id), std::move(e.file), e.origin, std::move(e.title_key), std::move(e.desc_key),
                       std::move(e.title_loc), std::move(e.desc_loc)});
    }
    return out;
}

std::vector<gamefiles::MissionSeriesLoc> mission_series_locs(const gamefiles::GameContext& context,
                                                             const gamefiles::LocMap& loc) {
    std::vector<gamefiles::MissionSeriesLoc> out;
    for (MissionSeries& s : read_mission_series(context, loc)) {
        // The mission list starts empty and is filled below; a series without missions is still
        // reported, with an empty list.
        gamefiles::MissionSeriesLoc series{std::move(s.file), s.origin, {}};
        for (Mission& m : s.missions) {
            series.missions.push_back({std::move(m.key), std::move(m.texts.title_key), std::move(m.texts.desc_key),
                                       std::move(m.texts.title_loc), std::move(m.texts.desc_loc)});
        }
        out.push_back(std::move(series));
    }
    return out;
}

}  // namespace

gamefiles::LocReportReaders loc_report_readers() {
    gamefiles::LocReportReaders readers;
    // Only the functions are stored here; no folder is read until the report calls them.
    readers.read_decisions = decision_locs;
    readers.read_events = event_locs;
    readers.read_mission_series = mission_series_locs;
    return readers;
}

}  // namespace rk::content
