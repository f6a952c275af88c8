// Listing a project's files against the installation.
#include "project_changes.hpp"

#include <algorithm>
#include <map>
#include <system_error>

#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "project_text.hpp"

namespace rk::edits {

namespace fs = std::filesystem;

void to_json(Json& j, const ProjectChange& change) {
    j = Json::object();
    j["rel"] = change.rel;
    j["class"] = change.change_class == ChangeClass::Shadows ? "shadows" : "added";
    j["binary"] = change.binary;
    j["size"] = change.size;
}

void to_json(Json& j, const ReplacedFolder& folder) {
    j = Json::object();
    j["rel"] = folder.rel;
    j["baseFileCount"] = folder.base_file_count;
}

void to_json(Json& j, const ProjectChanges& changes) {
    j = Json::object();
    j["files"] = changes.files;
    j["hidden"] = changes.hidden;
}

std::uint64_t count_files_below(const fs::path& folder) {
    std::vector<gamefiles::WalkedFile> files;
    gamefiles::walk_files(folder, "", files);
    return files.size();
}

Result<ProjectChanges> list_project_changes(const gamefiles::GameContext& context) {
    ProjectChanges changes;
    if (!context.mod_root) return changes;

    // The project's part of the layered tree is every file below the project
    // folder, whatever the installation holds, so only the project folder is
    // walked. Two files of one relative text (names that are not UTF-8)
    // count once, the later one, as in the layered tree.
    std::vector<gamefiles::WalkedFile> walked;
    gamefiles::walk_files(*context.mod_root, "", walked);
    std::map<std::string, fs::path> files;
    for (gamefiles::WalkedFile& f : walked) files.insert_or_assign(std::move(f.rel), std::move(f.path));

    const gamefiles::GameContext installation{context.install_root, std::nullopt, {}};
    changes.files.reserve(files.size());
    for (const auto& [rel, path] : files) {
        ProjectChange change;
        change.rel = rel;
        change.change_class =
            gamefiles::resolve_layered_file(installation, rel) ? ChangeClass::Shadows : ChangeClass::Added;
        change.binary = is_binary_extension(rel);
        std::error_code ec;
        const auto size = fs::file_size(path, ec);
        change.size = ec ? 0 : static_cast<std::uint64_t>(size);
        changes.files.push_back(std::move(change));
    }

    for (const std::string& replaced : context.replace_paths) {
        // A value leading out of the installation names none of its folders.
        if (gamefiles::leaves_root(replaced)) continue;
        const fs::path folder = replaced.empty() ? context.install_root : context.install_root / replaced;
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) continue;
        changes.hidden.push_back({replaced, count_files_below(folder)});
    }
    std::stable_sort(changes.hidden.begin(), changes.hidden.end(),
                     [](const ReplacedFolder& a, const ReplacedFolder& b) { return a.rel < b.rel; });
    return changes;
}

}  // namespace rk::edits
