// Workshop folders and items, read afresh on every call.
#include "workshop.hpp"

#include <algorithm>
#include <system_error>

#include "core/src/ascii_case.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/whole_file.hpp"
#include "gamefiles/src/text_case.hpp"
#include "mod_tree.hpp"
#include "project_folder.hpp"

namespace rk::projects {

namespace fs = std::filesystem;

// Finds the Workshop content folder from an installation path by its text alone, recognises paths
// inside such a folder, and lists the items there. list_workshop_mods takes the folder from
// workshop_content_dir, fills one WorkshopMod per sub-folder and sorts the result; to_json gives
// an item its stored field names in camel case.
void to_json(Json& j, const WorkshopMod& mod) {
    j = Json::object();
    j["id"] = mod.id;
    j["path"] = mod.path;
    j["name"] = mod.name;
    j["sizeBytes"] = mod.size_bytes;
}

std::optional<fs::path> workshop_content_dir(const fs::path& install_path) {
    // The path's own parts without the empty part of a trailing "/" and
    // without "." parts, so that "a/steamapps/" and "a/./steamapps" match.
    std::vector<fs::path> parts;
    for (const fs::path& part : install_path) {
        if (part.empty() || part == ".") continue;
        parts.push_back(part);
    }
    // Walks from the innermost part outwards, so the nearest match wins. With
    // "/games/steamapps/common/RK" the parts are "/", "games", "steamapps", "common" and "RK"; the
    // match comes at n = 3, and the first three parts are joined again to "/games/steamapps".
    for (std::size_t n = parts.size(); n > 0; --n) {
        const fs::path& last = parts[n - 1];
        if (last.has_root_directory() || last == "..") continue;
        if (!core::equals_ignore_ascii_case(gamefiles::path_text(last), "steamapps")) continue;
        fs::path library_apps;
        for (std::size_t i = 0; i < n; ++i) library_apps /= parts[i];
        return library_apps / "workshop" / "content" / kGameAppId;
    }
    return std::nullopt;
}

bool is_workshop_path(std::string_view path) {
    std::string text(path);
    std::replace(text.begin(), text.end(), '\\', '/');
    // Must itself be lower case, since it is searched for in lower-cased text.
    const std::string content = std::string("steamapps/workshop/content/").append(kGameAppId);
    return gamefiles::to_unicode_lower(text).find(content) != std::string::npos;
}

void sort_workshop_mods(std::vector<WorkshopMod>& mods) {
    std::stable_sort(mods.begin(), mods.end(), [](const WorkshopMod& a, const WorkshopMod& b) {
        return gamefiles::less_ignore_case(a.name, b.name);
    });
}

std::vector<WorkshopMod> list_workshop_mods(std::string_view install_path) {
    std::vector<WorkshopMod> mods;
    std::optional<fs::path> content = workshop_content_dir(fs::path(std::string(install_path)));
    if (!content) return mods;
    std::error_code ec;
    fs::directory_iterator it(*content, ec);
    if (ec) return mods;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::error_code kind_error;
        // A separate error code: an entry whose type cannot be read is skipped and does not end
        // the walk through ec.
        if (!it->is_directory(kind_error)) continue;
        const fs::path& folder = it->path();
        WorkshopMod mod;
        mod.id = gamefiles::path_text(folder.filename());
        mod.name = descriptor_name(folder).value_or(mod.id);
        mod.size_bytes = mod_tree_size(folder, true);
        mod.path = gamefiles::path_text(folder);
        mods.push_back(std::move(mod));
    }
    sort_workshop_mods(mods);
    return mods;
}

}  // namespace rk::projects
