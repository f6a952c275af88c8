// The map's commands.
#pragma once

#include "core/src/command_table.hpp"

namespace rk::map {

void register_map_commands(core::CommandTable& table);

}  // namespace rk::map
