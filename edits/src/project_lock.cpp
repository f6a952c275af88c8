// The one-save-at-a-time lock of a project folder.
#include "project_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <memory>
#include <system_error>

#include "commit_journal.hpp"

namespace rk::edits {

namespace fs = std::filesystem;

std::mutex& project_save_mutex(const fs::path& project) {
    static std::mutex guard;
    static std::map<std::string, std::unique_ptr<std::mutex>> locks;
    std::error_code ec;
    fs::path key = fs::weakly_canonical(fs::absolute(project, ec), ec);
    if (ec) key = project;
    std::lock_guard<std::mutex> lock(guard);
    auto& slot = locks[key.lexically_normal().string()];
    if (!slot) slot = std::make_unique<std::mutex>();
    return *slot;
}

ProjectLock::ProjectLock(const fs::path& project) : project_(project), in_process_(project_save_mutex(project)) {}

ProjectLock::~ProjectLock() { release(); }

void ProjectLock::release() {
    if (fd_ < 0) return;
    // The lock file lives only while a save holds it, so nothing of ours
    // stays in the user's folder. Removed before the lock is let go: a
    // waiter that then wins the old file sees it is gone and opens anew.
    ::unlink((project_ / kProjectLockName).c_str());
    ::close(fd_);
    fd_ = -1;
}

Result<void> ProjectLock::hold_folder() {
    if (fd_ >= 0) return {};
    std::error_code ec;
    if (!fs::is_directory(project_, ec)) {
        found_no_folder_ = true;
        return {};
    }
    const fs::path lock_path = project_ / kProjectLockName;
    // A link in the lock file's place is refused, never followed: the folder
    // may have come from anywhere.
    for (int attempt = 0;; ++attempt) {
        if (attempt == 1000) return fail("Failed to lock " + project_.string() + ": the lock file keeps changing");
        const int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) return fail("Failed to lock " + project_.string() + ": " + std::generic_category().message(errno));
        int rc;
        while ((rc = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (rc != 0) {
            const int error = errno;
            ::close(fd);
            return fail("Failed to lock " + project_.string() + ": " + std::generic_category().message(error));
        }
        // Held only when the file locked is still the one at the path.
        struct stat held, current;
        if (::fstat(fd, &held) == 0 && ::lstat(lock_path.c_str(), &current) == 0 && held.st_dev == current.st_dev &&
            held.st_ino == current.st_ino) {
            fd_ = fd;
            break;
        }
        ::close(fd);
    }
    return finish_commit_journal(project_);
}

}  // namespace rk::edits
