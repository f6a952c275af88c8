// The map modes in their fixed order, as list_map_modes answers them: one
// row each, holding everything the image, the mode data and the commands
// ask of a mode, so that the core's half of a mode is added or changed in its
// row alone (with a colour or data rule of its own when none fits); and the
// colours and data of a mode asked for by its id. The UI's half is the mode's
// row in ui/src/lib/map/modes/modeTable.ts (README: "How to add a map mode").
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>

#include "core/src/json.hpp"
#include "mode_colors.hpp"
#include "mode_data.hpp"
#include "mode_row.hpp"

namespace rk::map {

// {"id", "label", "viewOnly", "dated", "indexed", "userColors"}: the facts the
// UI's mode rows take from the core rather than keep a copy of.
void to_json(Json& j, const MapMode& mode);

std::span<const MapMode> map_modes();

// Compared exactly; null for an id outside the table.
const MapMode* find_map_mode(std::string_view id);

bool is_map_mode(std::string_view id);

// The colour sources of a bordered mode at the date; "Unknown map mode: {}"
// for an id outside the table or one without borders.
Result<ModeColors> mode_colors(const gamefiles::GameContext& context, const ProvinceMap& map, std::string_view mode,
                               const gamefiles::GameDate& date);

// overrides: the user's culture colours (used by the row that takes them).
// Refuses a definition id above kMaxModeDataId and a mode with more groups
// than a u16 index tells apart from kNoValue.
Result<ModeData> build_mode_data(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                 std::string_view mode, const std::map<std::string, gamefiles::Rgb>& overrides,
                                 const gamefiles::GameDate& date, const GoodsSpawnCompute& goods_spawn);

}  // namespace rk::map
