// Everything a save does to the project folder on disk: which relative paths
// it may touch, the one-save-at-a-time lock of a folder, and the
// all-or-nothing commit of a save's files.
//
// A commit first writes every new content to a temporary file next to its
// target and reads back up what it will replace or delete; only when all of
// that worked does it rename the temporary files over their targets and
// delete files, in order. A failure at any step puts back what was already
// replaced or deleted, so a save either changes every file it names or none.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/src/result.hpp"

namespace rk::edits {

// Whether a relative path of an edit may be written or deleted in the project
// folder whose links-resolved path is `canonical_root`: not empty, not
// absolute, no drive prefix, no "..", backslash or NUL, naming a file (its
// last part neither empty nor "."), and every folder on the way that exists,
// with links resolved, inside the root.
bool is_safe_project_path(const std::filesystem::path& canonical_root, std::string_view rel);

// The path with "." and empty parts dropped: two texts of one file give the
// same normal path.
std::string normal_relative_path(std::string_view rel);

// The lock that makes two saves of one project folder run one after the
// other. Folders are told apart by their links-resolved path.
std::mutex& project_save_mutex(const std::filesystem::path& project);

// One file of a commit: its new content, or none to delete it.
struct FileChange {
    std::string rel;  // a safe relative path
    std::optional<std::string> bytes;
};

// Applies every change or none. The answer lists the paths changed, in the
// order given; a deletion of a file that does not exist changes nothing and
// is left out. `disk_changed` tells whether the folder's files differ from
// before, also after a failure (when putting a file back failed too).
// `before_step`, when given, is asked before each change is made and can make
// it fail; tests use it to fail a commit half-way.
Result<std::vector<std::string>> commit_project_changes(
    const std::filesystem::path& project, const std::vector<FileChange>& changes, bool& disk_changed,
    const std::function<std::error_code(std::size_t)>& before_step = {});

// Writes one file of the project folder the same way: the folders above it
// are created, the content goes to a temporary file that then replaces the
// target. Answers the relative path; "Failed to create {}: {}" (the folder)
// or "Failed to write {}: {}" (rel).
Result<std::string> write_project_file(const std::filesystem::path& project, std::string_view rel,
                                       std::string_view bytes);

}  // namespace rk::edits
