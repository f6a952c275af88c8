// The settings, recent-project, installation and Workshop-listing commands.
#pragma once

#include "core/src/command_table.hpp"

namespace rk::projects {

void register_projects_commands(core::CommandTable& table);

}  // namespace rk::projects
