// Where the user's own data lives on Linux: the home folder, the XDG data
// folder, the application's data folder inside it (the settings database's
// home) and the game's user folder (its launcher files and mods). Read from
// the environment on every call, so tests move them by pointing HOME and
// XDG_DATA_HOME at a temporary folder.
#pragma once

#include <filesystem>

#include "core/src/result.hpp"

namespace rk::platform {

// The application identifier of the built-in configuration; the name of the
// application data folder.
inline constexpr const char* kAppIdentifier = "com.rktoolkit.app";

// $HOME; fails when it is unset or empty.
Result<std::filesystem::path> home_folder();

// $XDG_DATA_HOME when it is an absolute path (the XDG rules ignore a
// relative one), else $HOME/.local/share.
Result<std::filesystem::path> xdg_data_home();

// xdg_data_home() joined with kAppIdentifier. Not created here.
Result<std::filesystem::path> app_data_folder();

// xdg_data_home() joined with "Northgate" and "Realmkeeper IV": where the
// game's Linux build keeps dlc_load.json and the launcher's "mod" folder.
// Not created here.
Result<std::filesystem::path> game_user_folder();

}  // namespace rk::platform
