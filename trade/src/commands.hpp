// The trade network's commands.
#pragma once

#include "core/src/command_table.hpp"

namespace rk::trade {

void register_trade_commands(core::CommandTable& table);

}  // namespace rk::trade
