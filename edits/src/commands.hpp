// The edit model's commands: script blocks as trees, the keyword tables,
// project changes, file diff, file preview and project search.
#pragma once

#include "apply_edits.hpp"
#include "core/src/command_table.hpp"

namespace rk::edits {

// `writers` serve the previews of edited files.
void register_edits_commands(core::CommandTable& table, const SaveWriters& writers);

}  // namespace rk::edits
