// The script files of one game folder as a pending save would leave them:
// the folder's ".txt" files and the editor's own project file (which may
// exist only through pending edits), each with the pending edits that name
// it applied in memory. The province sections read great projects and
// mercenary companies this way, so that what is queued shows before saving.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "edits/src/apply_edits.hpp"
#include "edits/src/typed_edit.hpp"
#include "gamefiles/src/game_context.hpp"

namespace rk::mechanics {

struct EditedFolderFile {
    // "{folder}/{file name as listed}", or the project file as given.
    std::string file;
    // Mod for a file that exists only through pending edits.
    gamefiles::FileOrigin origin = gamefiles::FileOrigin::Base;
    // The edited bytes decoded as UTF-8 (invalid sequences as U+FFFD).
    std::string text;
};

// In byte order of the relative paths, each path once. A file that cannot be
// read, to which an edit cannot be applied, or that is empty after the edits
// is left out: the caller shows the other files.
std::vector<EditedFolderFile> read_edited_folder_files(const gamefiles::GameContext& context, std::string_view folder,
                                                       std::string_view project_file,
                                                       const std::vector<edits::TypedEdit>& edits,
                                                       const edits::SaveWriters& writers);

}  // namespace rk::mechanics
