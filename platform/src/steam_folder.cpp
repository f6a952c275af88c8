// The Steam folder search.
#include "steam_folder.hpp"

#include <system_error>

#include "user_folders.hpp"

namespace rk::platform {

namespace fs = std::filesystem;

// Lists the fixed install places below HOME and picks the first that is a directory; the order of
// the list is the order of preference.
std::vector<fs::path> steam_folder_candidates() {
    auto home = home_folder();
    if (!home) return {};
    return {
        *home / ".steam" / "steam",
        *home / ".local" / "share" / "Steam",
        *home / ".var" / "app" / "com.valvesoftware.Steam" / ".local" / "share" / "Steam",
    };
}

std::optional<fs::path> find_steam_folder() {
    for (const fs::path& candidate : steam_folder_candidates()) {
        std::error_code ec;
        // With ec given, a candidate that cannot be examined is passed over instead of throwing.
        if (fs::is_directory(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

}  // namespace rk::platform
