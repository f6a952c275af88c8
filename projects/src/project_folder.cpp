// The mod project test and a project folder's names.
#include "project_folder.hpp"

#include <system_error>

#include "core/src/text_decode.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/white_space.hpp"

namespace rk::projects {

namespace fs = std::filesystem;

// Decides whether a folder counts as a project and finds two names for it. A descriptor is looked
// for before the known subfolders, and one hit is enough. The names are independent:
// descriptor_name goes through the script parser, while folder_own_name works on the path text
// alone and does not touch the disk.
bool looks_like_mod_project(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return false;
    if (gamefiles::read_descriptor_text(folder)) return true;
    for (const char* sub : {"common", "map", "history", "events", "localisation", "gfx"}) {
        if (fs::is_directory(folder / sub, ec)) return true;
    }
    return false;
}

std::optional<std::string> descriptor_name(const fs::path& folder) {
    std::optional<std::string> text = gamefiles::read_descriptor_text(folder);
    if (!text) return std::nullopt;
    std::optional<std::string> name = gamefiles::find_scalar(gamefiles::parse_script(*text), "name");
    if (!name || gamefiles::is_blank(*name)) return std::nullopt;
    return name;
}

std::optional<std::string> folder_own_name(std::string_view path) {
    std::optional<std::string_view> last;
    std::size_t pos = 0;
    // For "C:\mods\my_mod/" the parts are "C:", "mods", "my_mod" and an empty one, so "my_mod" is
    // kept.
    while (pos <= path.size()) {
        std::size_t end = path.find_first_of("/\\", pos);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(pos, end - pos);
        if (!part.empty() && part != ".") last = part;
        pos = end + 1;
    }
    if (!last || *last == "..") return std::nullopt;
    return core::decode_utf8_lossy(*last);
}

}  // namespace rk::projects
