// The mod project test.
#include "projects.hpp"

#include <system_error>

#include "gamefiles/src/game_context.hpp"

namespace rk::projects {

namespace fs = std::filesystem;

// Answers whether a folder counts as a project: it must be a directory, and then a descriptor text
// or any one of the known subfolders is enough.
bool looks_like_mod_project(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return false;
    if (gamefiles::read_descriptor_text(folder)) return true;
    for (const char* sub : {"common", "map", "history", "events", "localisation", "gfx"}) {
        if (fs::is_directory(folder / sub, ec)) return true;
    }
    return false;
}

}  // namespace rk::projects
