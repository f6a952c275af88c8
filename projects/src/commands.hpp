// The commands of the projects subsystem: settings, recent projects,
// installations, project files, export and launch, Workshop and fork.
#pragma once

#include "core/src/command_table.hpp"

namespace rk::projects {

void register_projects_commands(core::CommandTable& table);

}  // namespace rk::projects
