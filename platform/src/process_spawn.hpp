// Starting a program the way the game is started: the stand-in for Windows
// process creation. posix_spawn runs the executable itself (no shell, so no
// text of a path is ever interpreted), in its own session, with the given
// working folder and the program's standard handles and environment.
#pragma once

#include <filesystem>

#include "core/src/result.hpp"

namespace rk::platform {

// Starts the executable with no arguments and does not wait for it. The
// error is the operating system's text ("Permission denied").
Result<void> spawn_detached(const std::filesystem::path& executable, const std::filesystem::path& working_folder);

}  // namespace rk::platform
