// Where the Steam client lives on Linux. Steam keeps no registry value here;
// its folder is one of the places its Linux builds install to, looked up in
// the user's home folder.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace rk::platform {

// ~/.steam/steam, ~/.local/share/Steam and the Flatpak build's
// ~/.var/app/com.valvesoftware.Steam/.local/share/Steam, in that order.
// Empty when HOME is not set. These are fixed below HOME whatever
// XDG_DATA_HOME says.
std::vector<std::filesystem::path> steam_folder_candidates();

// The first candidate that is an existing directory (links followed), as
// the candidate path, not resolved; none when there is none.
std::optional<std::filesystem::path> find_steam_folder();

}  // namespace rk::platform
