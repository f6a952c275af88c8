// Mission series: every top-level block of a file of "missions" is a series,
// every other keyed block inside it (not its potential blocks) a mission.
// Each series and mission carries the block path the editor addresses it by
// and the paths of its parts, whether or not those blocks exist yet.
// The readers keep nothing;
// the commands answer from their records' memo caches (content_cache).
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
#include "gamefiles/src/localisation.hpp"
#include "layered_scripts.hpp"
#include "script_records.hpp"

namespace rk::content {

struct Mission {
    std::string key;
    std::optional<std::string> icon;
    std::optional<std::uint32_t> position;
    std::uint32_t ordinal = 0;  // 1-based among the series' missions
    std::uint32_t effective_position = 0;
    std::vector<std::string> required_missions;
    std::optional<std::string> completed_by;
    TitleTexts texts;
    edits::BlockPath path;
    edits::BlockPath trigger_path;
    edits::BlockPath effect_path;
    edits::BlockPath provinces_path;
    edits::BlockPath required_path;
    bool has_trigger = false;
    bool has_effect = false;
    bool has_provinces = false;
    bool has_required_block = false;
};
void to_json(Json& j, const Mission& v);

struct MissionSeries {
    std::string key;
    std::string file;
    gamefiles::FileOrigin origin = gamefiles::FileOrigin::Base;
    std::optional<std::uint32_t> slot;
    bool generic = false;
    bool ai = false;
    bool has_country_shield = false;
    bool has_potential = false;
    edits::BlockPath path;
    edits::BlockPath potential_path;
    std::vector<Mission> missions;
};
void to_json(Json& j, const MissionSeries& v);

inline constexpr std::string_view kMissionsFolder = "missions";

// The series of one parsed file, in file order. Path elements count earlier
// blocks of the same key with A-Z folded, as block paths resolve them, so
// every path reaches the block it was made from.
std::vector<MissionSeries> read_series_file(const ScriptFile& file, const gamefiles::LocMap& loc);

// The list view's row of each series, in list order: the series' own fields
// without its missions, and "missionTitles", the missions' titles in order
// (what the list searches). The missions are asked for when a series is put
// on the board (find_series).
std::string series_rows_json(const std::vector<MissionSeries>& series);

// The series of that file whose path is `path` (both compared exactly):
// "Series not found: {path} in {file}" when there is none.
Result<MissionSeries> find_series(const std::vector<MissionSeries>& series, std::string_view file,
                                  const edits::BlockPath& path);

// Every file of the folder in listing order; unreadable files are left out.
// Never fails.
std::vector<MissionSeries> read_mission_series(const gamefiles::GameContext& context, const gamefiles::LocMap& loc);

}  // namespace rk::content
