// The commands of the projects subsystem: settings, recent projects,
// installations, project files, export and launch, Workshop and fork.
#pragma once

#include "core/src/command_table.hpp"
#include "edits/src/apply_edits.hpp"

namespace rk::projects {

// `writers` are the ones every save calls.
void register_projects_commands(core::CommandTable& table, const edits::SaveWriters& writers);

}  // namespace rk::projects
