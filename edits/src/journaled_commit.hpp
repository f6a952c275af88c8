// The all-or-nothing commit of a save's files into a project folder.
//
// A commit is journaled, so that it holds even when the process dies at any
// instant. It first writes a journal listing every rename and deletion it
// will make, flushed to disk; then every new content to a temporary file
// next to its target, flushed; then marks the journal committed. Only then
// does it rename the temporary files over their targets and delete files, in
// order, and remove the journal. The next save of the folder, and every
// command that reads it, first finishes a committed journal it finds (roll
// forward) or removes the temporaries of one that was never marked (roll
// back). A failure while
// the process lives puts back what was already replaced or deleted. Either
// way a save changes every file it names or none.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/src/result.hpp"
#include "project_lock.hpp"
#include "project_paths.hpp"

namespace rk::edits {

// What every command that reads a project folder does first (the command
// table's project guard): finishes a commit that a process cut short, so the
// command reads the old or the new files, never a mix. A folder without a
// journal costs one stat and is not written. A journal is also there while a
// commit runs: the lock, which the committing save holds to its end, is
// waited for, and by then that journal is gone and nothing is left to do.
Result<void> finish_interrupted_commit(const std::filesystem::path& project);

// What an open does first: finish_interrupted_commit, and a lock file that a
// killed save left behind is removed. Nothing is written into a folder
// without either.
Result<void> recover_interrupted_save(const std::filesystem::path& project);

// Commits under way in this process, for a program that is stopping: a
// commit cut off by the exit lands or not, and whoever asked for it never
// learns which (a save sent again would then apply its edits twice).
// From stop_commits on, a commit that has not begun fails with
// "Not saved: the program is stopping" and changes nothing. Answers how many
// were under way.
std::size_t stop_commits();
// Waits up to `limit` for the commits under way to end; whether none is left.
bool wait_for_commits(std::chrono::milliseconds limit);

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
// it fail; tests use it to fail a commit half-way. The project folder must
// exist; the caller holds its ProjectLock.
Result<std::vector<std::string>> commit_project_changes(
    const std::filesystem::path& project, const std::vector<FileChange>& changes, bool& disk_changed,
    const std::function<std::error_code(std::size_t)>& before_step = {});

// The commit of a save into a folder that may not exist yet: the folder
// (and those above it) is made, its file lock taken, the changes committed;
// a commit that changes nothing removes the folders it made.
Result<std::vector<std::string>> commit_into_project(ProjectLock& lock, const std::filesystem::path& project,
                                                     const std::vector<FileChange>& changes, bool& disk_changed);

// Writes one file of the project folder the same way, under its lock: the
// folders above it are created, the content goes to a temporary file that
// then replaces the target. Answers the relative path; "Failed to create {}: {}" (the folder)
// or "Failed to write {}: {}" (rel).
Result<std::string> write_project_file(const std::filesystem::path& project, std::string_view rel,
                                       std::string_view bytes);

}  // namespace rk::edits
