// Starting the game with a project: refused while the game runs, then the
// project registered as the launcher's only enabled mod, then rk4.exe
// started from the installation folder and left to itself.
#pragma once

#include <string_view>

#include "core/src/result.hpp"
#include "launcher_export.hpp"

namespace rk::projects {

// A process named rk4.exe is running (the /proc scan); false when the scan
// cannot be made.
bool is_game_running();

// Registers the project and, unless a dry run, starts the game. A dry run
// skips the running check and the start but writes both launcher files.
Result<LaunchResult> export_and_launch(std::string_view install_path, std::string_view mod_path, bool dry_run);

}  // namespace rk::projects
