// The commands of the mechanics editor: family descriptors and objects.
#pragma once

#include "core/src/command_table.hpp"
#include "edits/src/apply_edits.hpp"

namespace rk::mechanics {

// The writers apply pending edits in memory for the commands that show them.
void register_mechanics_commands(core::CommandTable& table, const edits::SaveWriters& writers);

}  // namespace rk::mechanics
