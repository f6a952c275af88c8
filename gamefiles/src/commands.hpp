// The game file layer's commands.
#pragma once

#include "core/src/command_table.hpp"

namespace rk::gamefiles {

void register_gamefiles_commands(core::CommandTable& table);

}  // namespace rk::gamefiles
