// The commands of the mechanics editor: family descriptors and objects.
#pragma once

#include "core/src/command_table.hpp"

namespace rk::mechanics {

void register_mechanics_commands(core::CommandTable& table);

}  // namespace rk::mechanics
