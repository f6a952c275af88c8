// Which relative paths of an edit a save may touch in a project folder, and
// the one normal text of each.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace rk::edits {

// The lock file a save holds in the folder while it runs.
inline constexpr std::string_view kProjectLockName = ".rk-save-lock";

// Whether a relative path of an edit may be written or deleted in the project
// folder whose links-resolved path is `canonical_root`: not empty, not
// absolute, no drive prefix, no "..", backslash or NUL, naming a file (its
// last part neither empty nor "."), and every folder on the way that exists,
// with links resolved, inside the root.
bool is_safe_project_path(const std::filesystem::path& canonical_root, std::string_view rel);

// The path with "." and empty parts dropped: two texts of one file give the
// same normal path.
std::string normal_relative_path(std::string_view rel);

}  // namespace rk::edits
