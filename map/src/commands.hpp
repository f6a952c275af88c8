// The map's commands.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/src/command_table.hpp"
#include "core/src/result.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "goods_spawn_model.hpp"

namespace rk::map {

// The user's culture colours stored for a mod (for the installation alone
// without one), by culture key. The settings store sits above the map: the
// application hands its reader in.
using CultureColorsRead =
    std::function<Result<std::map<std::string, gamefiles::Rgb>>(const std::optional<std::string>& mod_path)>;

// goods_spawn computes the spawn model of the trade-goods mode; an empty one
// leaves every "unknown" province in one group. culture_colors gives the
// modes with user colours theirs; an empty one leaves them the files' own.
void register_map_commands(core::CommandTable& table, const GoodsSpawnCompute& goods_spawn,
                           const CultureColorsRead& culture_colors);

}  // namespace rk::map
