// The edit model's commands: script blocks as trees, the keyword tables,
// project changes, file diff, file preview and project search.
#pragma once

#include "core/src/command_table.hpp"

namespace rk::edits {

void register_edits_commands(core::CommandTable& table);

}  // namespace rk::edits
