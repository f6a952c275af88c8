// The map's commands.
#pragma once

#include "core/src/command_table.hpp"
#include "goods_spawn_model.hpp"

namespace rk::map {

// goods_spawn computes the spawn model of the trade-goods mode; an empty one
// leaves every "unknown" province in one group.
void register_map_commands(core::CommandTable& table, const GoodsSpawnCompute& goods_spawn);

}  // namespace rk::map
