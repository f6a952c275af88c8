// The journaled commit of a save's files, its restore on failure and the
// recovery of one cut short.
#include "journaled_commit.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <random>

#include "commit_journal.hpp"
#include "gamefiles/src/root_links.hpp"
#include "gamefiles/src/whole_file.hpp"
#include "project_lock.hpp"
#include "project_paths.hpp"

namespace rk::edits {

namespace fs = std::filesystem;

namespace {

// What a commit must be able to put back: the old file's bytes and mode, or
// the text of the old link.
struct Backup {
    enum class Kind { None, File, Link } kind = Kind::None;
    std::string bytes;
    mode_t mode = 0666;
};

struct Step {
    fs::path full;
    fs::path temp;  // writes only: the staged new content
    Backup backup;
    bool deletes = false;
    bool skip = false;  // a deletion of a file that is not there
    bool applied = false;
};

// A new temporary file name, random enough that nothing uses it yet.
std::string temp_name() {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string name = ".rk-save-";
    for (int i = 0; i < 12; ++i) name.push_back(digits[random() % 36]);
    return name;
}

// Writes bytes into the new file `temp` with the given mode (the umask still
// applies to a new file's default mode); false with the system's error.
bool write_new_file(const fs::path& temp, std::string_view bytes, std::optional<mode_t> mode, int& error) {
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = errno;
        return false;
    }
    if (!gamefiles::write_fully(fd, bytes, error)) {
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    if (mode) ::fchmod(fd, *mode);
    if (::close(fd) != 0) {
        error = errno;
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// The same under a new name of `folder` that nothing uses yet.
std::optional<fs::path> write_temp(const fs::path& folder, std::string_view bytes, std::optional<mode_t> mode,
                                   int& error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path temp = folder / temp_name();
        if (write_new_file(temp, bytes, mode, error)) return temp;
        if (error != EEXIST) return std::nullopt;
    }
    error = EEXIST;
    return std::nullopt;
}

// Reads what is at `full` now, so that it can be put back.
Result<Backup> read_backup(const fs::path& full, const std::string& rel, const std::string& verb, bool& exists) {
    Backup backup;
    struct stat st;
    if (::lstat(full.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            exists = false;
            return backup;
        }
        return fail("Failed to " + verb + " " + rel + ": " + errno_text(errno));
    }
    exists = true;
    if (S_ISDIR(st.st_mode)) return fail("Failed to " + verb + " " + rel + ": " + errno_text(EISDIR));
    if (S_ISLNK(st.st_mode)) {
        std::error_code ec;
        fs::path target = fs::read_symlink(full, ec);
        if (ec) return fail("Failed to read " + rel + ": " + ec.message());
        backup.kind = Backup::Kind::Link;
        backup.bytes = target.native();
        return backup;
    }
    if (!S_ISREG(st.st_mode)) return fail("Failed to " + verb + " " + rel + ": not a regular file");
    // A rename would replace a file that its owner marked read-only: the
    // folder's write right is all it needs. Write bits are asked too, since
    // access() grants everything to root.
    if ((st.st_mode & 0222) == 0 || ::access(full.c_str(), W_OK) != 0) return fail(rel + " is read-only");
    std::error_code ec;
    auto bytes = gamefiles::read_whole_file(full, ec);
    if (!bytes) return fail("Failed to read " + rel + ": " + ec.message());
    backup.kind = Backup::Kind::File;
    backup.bytes = std::move(*bytes);
    backup.mode = st.st_mode & 07777;
    return backup;
}

// Creates the missing folders above `full`, recording each one made.
Result<void> create_parents(const fs::path& full, std::vector<fs::path>& created) {
    const fs::path parent = full.parent_path();
    std::vector<fs::path> missing;
    for (fs::path p = parent; !p.empty(); p = p.parent_path()) {
        std::error_code ec;
        if (fs::exists(fs::symlink_status(p, ec))) break;
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), 0777) == 0) {
            created.push_back(*it);
        } else if (errno != EEXIST) {
            return fail("Failed to create " + parent.string() + ": " + errno_text(errno));
        }
        // A folder someone else made meanwhile is not ours to remove on roll-back.
    }
    std::error_code ec;
    if (!fs::is_directory(parent, ec)) return fail("Failed to create " + parent.string() + ": " + errno_text(ENOTDIR));
    return {};
}

// Puts a backup back at `full`; the system's error text on failure.
std::optional<std::string> restore(const fs::path& full, const Backup& backup) {
    if (backup.kind == Backup::Kind::None) {
        if (::unlink(full.c_str()) != 0 && errno != ENOENT) return errno_text(errno);
        return std::nullopt;
    }
    if (backup.kind == Backup::Kind::Link) {
        ::unlink(full.c_str());
        if (::symlink(backup.bytes.c_str(), full.c_str()) != 0) return errno_text(errno);
        return std::nullopt;
    }
    int error = 0;
    auto temp = write_temp(full.parent_path(), backup.bytes, backup.mode, error);
    if (!temp) return errno_text(error);
    if (::rename(temp->c_str(), full.c_str()) != 0) {
        const int e = errno;
        ::unlink(temp->c_str());
        return errno_text(e);
    }
    return std::nullopt;
}

// Undoes a commit that failed: the changes made are put back newest first,
// staged files and the folders made for them go. Answers whether the folder
// is back as it was.
bool roll_back(std::vector<Step>& steps, const std::vector<FileChange>& changes, const std::vector<fs::path>& created,
               std::string& message) {
    std::vector<std::string> failures;
    for (std::size_t i = steps.size(); i-- > 0;) {
        Step& step = steps[i];
        if (step.applied) {
            if (auto error = restore(step.full, step.backup)) failures.push_back(changes[i].rel + " (" + *error + ")");
        } else if (!step.temp.empty()) {
            ::unlink(step.temp.c_str());
        }
    }
    for (auto it = created.rbegin(); it != created.rend(); ++it) ::rmdir(it->c_str());
    if (!failures.empty()) message += "; restoring failed for " + failure_list(failures);
    return failures.empty();
}

// The commits under way in this process, and whether the program stops.
struct CommitGate {
    std::mutex mutex;
    std::condition_variable ended;
    std::size_t under_way = 0;
    bool stopping = false;
};

CommitGate& commit_gate() {
    static CommitGate gate;
    return gate;
}

// Counts one commit as under way for its lifetime, unless the program is
// stopping.
class CommitUnderWay {
public:
    CommitUnderWay() {
        CommitGate& gate = commit_gate();
        std::lock_guard lock(gate.mutex);
        admitted_ = !gate.stopping;
        if (admitted_) ++gate.under_way;
    }
    ~CommitUnderWay() {
        if (!admitted_) return;
        CommitGate& gate = commit_gate();
        {
            std::lock_guard lock(gate.mutex);
            --gate.under_way;
        }
        gate.ended.notify_all();
    }
    CommitUnderWay(const CommitUnderWay&) = delete;
    CommitUnderWay& operator=(const CommitUnderWay&) = delete;
    bool admitted() const { return admitted_; }

private:
    bool admitted_ = false;
};

// True when the folder holds nothing but the lock file.
bool holds_only_the_lock(const fs::path& project) {
    std::error_code ec;
    for (fs::directory_iterator it(project, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename() != kProjectLockName) return false;
    return !ec;
}

}  // namespace

Result<void> finish_interrupted_commit(const fs::path& project) {
    if (!exists_no_follow(project / kJournalName)) return {};
    ProjectLock lock(project);
    return lock.hold_folder();
}

Result<void> recover_interrupted_save(const fs::path& project) {
    if (exists_no_follow(project / kJournalName)) return finish_interrupted_commit(project);
    if (!exists_no_follow(project / kProjectLockName)) return {};
    // A lock file alone is what a killed save left outside its commit:
    // removing it is tidying, and a folder that cannot be locked (read-only)
    // still opens.
    ProjectLock lock(project);
    (void)lock.hold_folder();
    return {};
}

std::size_t stop_commits() {
    CommitGate& gate = commit_gate();
    std::lock_guard lock(gate.mutex);
    gate.stopping = true;
    return gate.under_way;
}

bool wait_for_commits(std::chrono::milliseconds limit) {
    CommitGate& gate = commit_gate();
    std::unique_lock lock(gate.mutex);
    return gate.ended.wait_for(lock, limit, [&] { return gate.under_way == 0; });
}

Result<std::vector<std::string>> commit_project_changes(const fs::path& project, const std::vector<FileChange>& changes,
                                                        bool& disk_changed,
                                                        const std::function<std::error_code(std::size_t)>& before_step) {
    disk_changed = false;
    const CommitUnderWay under_way;
    if (!under_way.admitted()) return fail("Not saved: the program is stopping");
    std::vector<Step> steps(changes.size());
    std::vector<JournalEntry> entries;
    std::string message;

    // Read what will be replaced, so that it can be put back; nothing on
    // disk changes yet.
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const FileChange& change = changes[i];
        Step& step = steps[i];
        step.full = project / change.rel;
        step.deletes = !change.bytes;
        // A write through a link would land where it points or replace it.
        if (!step.deletes) {
            if (auto refused = gamefiles::refuse_write_through_link(project, change.rel); !refused)
                return refused.failure();
        }
        bool exists = false;
        auto backup = read_backup(step.full, change.rel, step.deletes ? "delete" : "write", exists);
        if (!backup) return backup.failure();
        step.backup = std::move(backup).value();
        if (step.deletes) {
            step.skip = !exists;
            if (!step.skip) entries.push_back({true, "", normal_relative_path(change.rel)});
            continue;
        }
        const std::string target = normal_relative_path(change.rel);
        const std::string folder = parent_rel(target);
        const std::string temp = (folder.empty() ? "" : folder + "/") + temp_name();
        step.temp = project / temp;
        entries.push_back({false, temp, target});
    }
    if (entries.empty()) return std::vector<std::string>{};

    // The journal reaches the disk before any temporary exists, so that a
    // crash leaves no temporary it does not list.
    const fs::path journal_path = project / kJournalName;
    int error = 0;
    const int journal = ::open(journal_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (journal < 0) return fail("Failed to write " + std::string(kJournalName) + ": " + errno_text(errno));
    std::vector<fs::path> created;
    auto abandon = [&](std::string why) {
        roll_back(steps, changes, created, why);
        ::close(journal);
        ::unlink(journal_path.c_str());
        return fail(why);
    };
    const std::string header = journal_header(project);
    if (header.empty()) return fail("Failed to open " + project.string() + ": " + errno_text(errno));
    if (!gamefiles::write_fully(journal, journal_text(header, entries), error) || ::fsync(journal) != 0 ||
        (error = sync_folder(project)) != 0) {
        if (error == 0) error = errno;
        return abandon("Failed to write " + std::string(kJournalName) + ": " + errno_text(error));
    }

    // Stage: every new content in its temporary; the user's files unchanged.
    for (std::size_t i = 0; i < changes.size(); ++i) {
        Step& step = steps[i];
        if (step.deletes) continue;
        if (auto made = create_parents(step.full, created); !made) {
            step.temp.clear();
            return abandon(made.error());
        }
        std::optional<mode_t> mode;
        if (step.backup.kind == Backup::Kind::File) mode = step.backup.mode;
        if (!write_new_file(step.temp, *changes[i].bytes, mode, error)) {
            step.temp.clear();
            return abandon("Failed to write " + changes[i].rel + ": " + errno_text(error));
        }
    }

    // The new contents reach the disk before the journal says they replace
    // the old ones. A write-back error reported here means the staged bytes
    // may never reach the disk: the originals must not be replaced by them.
    if ((error = sync_file_system(project)) != 0)
        return abandon("Failed to write " + project.string() + ": " + errno_text(error));
    if (!gamefiles::write_fully(journal, std::string(kJournalCommitLine) + "\n", error) || ::fsync(journal) != 0) {
        if (error == 0) error = errno;
        return abandon("Failed to write " + std::string(kJournalName) + ": " + errno_text(error));
    }
    ::close(journal);

    std::vector<std::string> changed;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        Step& step = steps[i];
        if (step.skip) continue;
        std::error_code fault = before_step ? before_step(i) : std::error_code{};
        if (!fault) {
            const int rc = step.deletes ? ::unlink(step.full.c_str()) : ::rename(step.temp.c_str(), step.full.c_str());
            if (rc != 0) fault = std::error_code(errno, std::generic_category());
        }
        if (fault) {
            message = (step.deletes ? "Failed to delete " : "Failed to write ") + changes[i].rel + ": " + fault.message();
            disk_changed = !roll_back(steps, changes, created, message);
            // Put back or not, the journal must not carry the save forward.
            ::unlink(journal_path.c_str());
            sync_folder(project);
            return fail(message);
        }
        step.applied = true;
        disk_changed = true;
        changed.push_back(changes[i].rel);
    }
    // The renames reach the disk before the journal that would redo them goes.
    sync_file_system(project);
    ::unlink(journal_path.c_str());
    sync_folder(project);
    return changed;
}

Result<std::vector<std::string>> commit_into_project(ProjectLock& lock, const fs::path& project,
                                                     const std::vector<FileChange>& changes, bool& disk_changed) {
    disk_changed = false;
    std::vector<fs::path> created;
    // Files computed before the folder existed had no file lock to hold: a
    // folder that another save made meanwhile may hold that save's work.
    const bool computed_unlocked = lock.found_no_folder();
    if (auto made = create_parents(project / kProjectLockName, created); !made) return made.failure();
    if (computed_unlocked && (created.empty() || created.back() != project))
        return fail("Another save created " + project.string() + " meanwhile: save again");
    // What this made goes again when the save changes nothing after all;
    // the lock file first, which the lock's release would remove anyway.
    auto remove_created = [&] {
        if (created.empty()) return;
        lock.release();
        for (auto it = created.rbegin(); it != created.rend(); ++it) ::rmdir(it->c_str());
    };
    if (auto held = lock.hold_folder(); !held) {
        remove_created();
        return held.failure();
    }
    // Between making the folder and locking it, another save may have locked
    // it first and written there: what this one computed would overwrite it.
    if (computed_unlocked && !holds_only_the_lock(project)) {
        lock.release();
        return fail("Another save wrote into " + project.string() + " meanwhile: save again");
    }
    auto committed = commit_project_changes(project, changes, disk_changed);
    if (!committed && !disk_changed) remove_created();
    return committed;
}

Result<std::string> write_project_file(const fs::path& project, std::string_view rel, std::string_view bytes) {
    ProjectLock lock(project);
    bool disk_changed = false;
    auto done = commit_into_project(lock, project, {FileChange{std::string(rel), std::string(bytes)}}, disk_changed);
    if (!done) return done.failure();
    return std::string(rel);
}

}  // namespace rk::edits
