// The user's folders, from HOME and XDG_DATA_HOME.
#include "user_folders.hpp"

#include <cstdlib>
#include <string>

namespace rk::platform {

namespace fs = std::filesystem;

// Builds folder paths from the environment: the application's and the game's folder both start
// from the XDG data folder, which falls back on HOME, and a missing HOME is handed up as the same
// failure.
Result<fs::path> home_folder() {
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') return fail("HOME is not set");
    return fs::path(home);
}

Result<fs::path> xdg_data_home() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // An empty value is not absolute either, so it falls through to HOME; with an absolute one
    // HOME is not read.
    if (data != nullptr && fs::path(data).is_absolute()) return fs::path(data);
    auto home = home_folder();
    if (!home) return home.failure();
    return *home / ".local" / "share";
}

Result<fs::path> app_data_folder() {
    auto data = xdg_data_home();
    if (!data) return data.failure();
    return *data / kAppIdentifier;
}

Result<fs::path> game_user_folder() {
    auto data = xdg_data_home();
    if (!data) return data.failure();
    return *data / "Northgate" / "Realmkeeper IV";
}

}  // namespace rk::platform
