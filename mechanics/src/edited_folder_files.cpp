/*
 * Builds the list of paths to show, runs the pending edits over each in memory and keeps the
 * results that have text. The project file joins the listed files before sorting, so it takes its
 * place in path order.
 */
#include "edited_folder_files.hpp"

#include <algorithm>
#include <utility>

#include "content/src/layered_scripts.hpp"
#include "core/src/text_decode.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/root_links.hpp"

namespace rk::mechanics {

namespace {

// A path that resolves to no file is counted as the mod's, as is one found under the mod root;
// anything else belongs to the base game.
gamefiles::FileOrigin edited_file_origin(const gamefiles::GameContext& context, std::string_view file) {
    const auto resolved = gamefiles::resolve_layered_file(context, file);
    if (!resolved) return gamefiles::FileOrigin::Mod;
    if (context.mod_root && gamefiles::lies_inside(*resolved, *context.mod_root)) return gamefiles::FileOrigin::Mod;
    return gamefiles::FileOrigin::Base;
}

}  // namespace

std::vector<EditedFolderFile> read_edited_folder_files(const gamefiles::GameContext& context, std::string_view folder,
                                                       std::string_view project_file,
                                                       const std::vector<edits::TypedEdit>& edits,
                                                       const edits::SaveWriters& writers) {
    std::vector<std::string> paths;
    for (content::ScriptFolderFile& listed : content::list_script_files(context, folder)) {
        paths.push_back(std::move(listed.file));
    }
    paths.emplace_back(project_file);
    std::sort(paths.begin(), paths.end());
    // unique drops only neighbouring duplicates, so the sort must come first. It matters when the
    // project file is already on disk and was therefore listed too.
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());

    std::vector<EditedFolderFile> files;
    for (std::string& path : paths) {
        Result<std::string> bytes = edits::apply_edits_in_memory(context, path, edits, writers);
        if (!bytes || bytes->empty()) continue;
        EditedFolderFile file;
        // Needs the path intact, so it runs before the path is moved into the result.
        file.origin = edited_file_origin(context, path);
        file.text = std::move(*bytes);
        core::decode_utf8_lossy_in_place(file.text);
        file.file = std::move(path);
        files.push_back(std::move(file));
    }
    return files;
}

}  // namespace rk::mechanics
