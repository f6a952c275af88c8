// Which countries receive each mission series at a date (its potential
// block judged by the trigger evaluator), and whether a new requirement
// between two missions of a series would close a cycle. The series'
// potential blocks are read once per installation and mod (their memo
// cache); the cycle test reads the one file it names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/localisation.hpp"
#include "missions.hpp"

namespace rk::content {

struct SeriesEvaluation {
    std::string key;
    std::string file;
    std::vector<std::string> yes;
    std::vector<std::string> unknown;
    std::vector<std::string> unevaluated;  // sorted, each once
};
void to_json(Json& j, const SeriesEvaluation& v);

// One row per series in listing order. With a tag, only that country is
// judged, whether or not it exists at the date. Each file is read once; one
// that cannot be read answers its read error, so that no series is reported
// as received by everyone for want of its text.
Result<std::vector<SeriesEvaluation>> evaluate_series_potential(const gamefiles::GameContext& context,
                                                                const gamefiles::LocMap& loc,
                                                                const gamefiles::GameDate& date,
                                                                const std::optional<std::string>& tag);

// Whether `prereq` already requires `dependent` within the series, directly
// or through its other missions (true as well when the two are one name).
// A later mission of the same key replaces the earlier one's requirements.
bool requirement_closes_cycle(const MissionSeries& series, std::string_view dependent, std::string_view prereq);

// The series of that key in that file (both exact): "Series not found: {}
// in {}" when there is none.
Result<bool> mission_link_creates_cycle(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                        std::string_view series_key, std::string_view file,
                                        std::string_view dependent, std::string_view prereq);

}  // namespace rk::content
