// The lock that lets one save at a time into a project folder, from this
// process or any other.
#pragma once

#include <filesystem>
#include <mutex>

#include "core/src/result.hpp"
#include "project_paths.hpp"

namespace rk::edits {

// The lock that makes two saves of one project folder in this process run
// one after the other. Folders are told apart by their links-resolved path.
std::mutex& project_save_mutex(const std::filesystem::path& project);

// The whole lock of a project folder: the in-process mutex, then an
// advisory lock (flock) on the folder's lock file ".rk-save-lock", which
// makes saves from separate processes (the window, rk-diverar-serve,
// rk-call) run one after the other too. Held from the first read of a save
// to the end of its commit.
class ProjectLock {
public:
    explicit ProjectLock(const std::filesystem::path& project);
    ~ProjectLock();
    ProjectLock(const ProjectLock&) = delete;
    ProjectLock& operator=(const ProjectLock&) = delete;

    // Takes the folder's file lock once the folder exists (nothing to guard
    // before), then finishes a save that an earlier process left cut short.
    // Safe to call again; "Failed to lock {}: {}" or the recovery's error.
    Result<void> hold_folder();
    // Lets the folder's file lock go (the in-process one stays).
    void release();
    // Whether hold_folder was asked while the folder did not exist yet.
    bool found_no_folder() const { return found_no_folder_; }

private:
    std::filesystem::path project_;
    std::unique_lock<std::mutex> in_process_;
    int fd_ = -1;
    bool found_no_folder_ = false;
};

}  // namespace rk::edits
