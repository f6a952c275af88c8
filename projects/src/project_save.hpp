// Writing a project folder's own files: the save of the pending edits (the
// folder made and given a descriptor first) and the rename in every
// descriptor file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/result.hpp"
#include "edits/src/apply_edits.hpp"
#include "edits/src/typed_edit.hpp"
#include "gamefiles/src/game_context.hpp"

namespace rk::projects {

// Saves the edits into mod_path, else target_dir, creating the folder when
// missing; answers the changed relative paths. The edits read through the
// installation with mod_path over it, or, without mod_path, with target_dir
// over it when that folder was a mod project already (a new folder gets the
// installation alone). `writers` are the application's writer table.
Result<std::vector<std::string>> save_project(const gamefiles::GameContext& installation,
                                              const std::optional<std::string>& mod_path,
                                              const std::optional<std::string>& target_dir,
                                              const std::vector<edits::TypedEdit>& edit_list,
                                              const edits::SaveWriters& writers);

// Sets the trimmed name in every descriptor file; answers it.
Result<std::string> rename_project(std::string_view mod_path, std::string_view name);

}  // namespace rk::projects
