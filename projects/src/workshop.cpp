// Workshop folders and items, read afresh on every call.
#include "workshop.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <system_error>

#include "core/src/ascii_case.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/whole_file.hpp"
#include "gamefiles/src/text_case.hpp"
#include "project_folder.hpp"

namespace rk::projects {

namespace fs = std::filesystem;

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
        if (!it->is_directory(kind_error)) continue;
        const fs::path& folder = it->path();
        WorkshopMod mod;
        mod.id = gamefiles::path_text(folder.filename());
        mod.name = descriptor_name(folder).value_or(mod.id);
        mod.size_bytes = tree_size(folder, true);
        mod.path = gamefiles::path_text(folder);
        mods.push_back(std::move(mod));
    }
    sort_workshop_mods(mods);
    return mods;
}

bool is_skipped_entry(std::string_view name, bool is_folder, bool full_copy) {
    // Temporary files of a save or write cut short by a crash are never copied.
    if (!is_folder && gamefiles::is_write_temporary_name(name)) return true;
    if (full_copy) return false;
    if (is_folder) return core::equals_ignore_ascii_case(name, ".git") || core::equals_ignore_ascii_case(name, ".github");
    return gamefiles::to_unicode_lower(name).ends_with(".psd");
}

std::uint64_t tree_size(const fs::path& folder, bool full_copy) {
    // An explicit list of folders still to walk: a tree of any depth is
    // measured without deep recursion.
    std::uint64_t total = 0;
    std::vector<fs::path> pending{folder};
    while (!pending.empty()) {
        fs::path current = std::move(pending.back());
        pending.pop_back();
        std::error_code ec;
        fs::directory_iterator it(current, ec);
        if (ec) continue;
        for (; it != fs::directory_iterator(); it.increment(ec)) {
            if (ec) break;
            std::error_code status_error;
            fs::file_status status = it->symlink_status(status_error);
            if (status_error) continue;
            bool is_folder = fs::is_directory(status);
            if (is_skipped_entry(gamefiles::path_text(it->path().filename()), is_folder, full_copy)) continue;
            if (is_folder) {
                pending.push_back(it->path());
                continue;
            }
            struct stat info {};
            if (::lstat(it->path().c_str(), &info) == 0) total += static_cast<std::uint64_t>(info.st_size);
        }
    }
    return total;
}

}  // namespace rk::projects
