// The game data model's commands.
#pragma once

#include "core/src/command_table.hpp"

namespace rk::gamedata {

void register_gamedata_commands(core::CommandTable& table);

}  // namespace rk::gamedata
