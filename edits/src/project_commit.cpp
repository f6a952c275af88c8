// The project folder's side of a save: path containment, the per-folder
// lock, and the staged commit with its restore.
#include "project_commit.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <memory>
#include <random>

#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/whole_file.hpp"

namespace rk::edits {

namespace fs = std::filesystem;

namespace {

std::vector<std::string_view> split_parts(std::string_view rel) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = rel.find('/', start);
        parts.push_back(rel.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) return parts;
        start = slash + 1;
    }
}

bool is_inside(const fs::path& path, const fs::path& root) {
    auto [r, p] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return r == root.end();
}

std::string errno_text(int error) { return std::error_code(error, std::generic_category()).message(); }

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

// A new file name in `folder` that nothing uses yet.
std::string temp_name() {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string name = ".rk-save-";
    for (int i = 0; i < 12; ++i) name.push_back(digits[random() % 36]);
    return name;
}

// Writes bytes into a new file of `folder` with the given mode (the umask
// still applies to a new file's default mode) and answers its path, or the
// system's error.
std::optional<fs::path> write_temp(const fs::path& folder, std::string_view bytes, std::optional<mode_t> mode,
                                   int& error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path temp = folder / temp_name();
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            error = errno;
            return std::nullopt;
        }
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                error = errno;
                ::close(fd);
                ::unlink(temp.c_str());
                return std::nullopt;
            }
            done += static_cast<std::size_t>(n);
        }
        if (mode) ::fchmod(fd, *mode);
        if (::close(fd) != 0) {
            error = errno;
            ::unlink(temp.c_str());
            return std::nullopt;
        }
        return temp;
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
    bool restored = true;
    for (std::size_t i = steps.size(); i-- > 0;) {
        Step& step = steps[i];
        if (step.applied) {
            if (auto error = restore(step.full, step.backup)) {
                restored = false;
                message += "; restoring " + changes[i].rel + " failed: " + *error;
            }
        } else if (!step.temp.empty()) {
            ::unlink(step.temp.c_str());
        }
    }
    for (auto it = created.rbegin(); it != created.rend(); ++it) ::rmdir(it->c_str());
    return restored;
}

}  // namespace

bool is_safe_project_path(const fs::path& canonical_root, std::string_view rel) {
    if (rel.empty() || gamefiles::leaves_root(rel)) return false;
    if (rel.find('\0') != std::string_view::npos || rel.find('\\') != std::string_view::npos) return false;
    const std::vector<std::string_view> parts = split_parts(rel);
    // A drive prefix ("C:" or "c:x") is an absolute path elsewhere.
    const std::string_view first = parts.front();
    if (first.size() >= 2 && first[1] == ':' &&
        ((first[0] >= 'A' && first[0] <= 'Z') || (first[0] >= 'a' && first[0] <= 'z')))
        return false;
    if (parts.back().empty() || parts.back() == ".") return false;
    fs::path current = canonical_root;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        if (parts[i].empty() || parts[i] == ".") continue;
        const fs::path next = current / std::string(parts[i]);
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(next, ec);
        if (!fs::exists(status)) return true;  // the rest is made by the save, below `current`
        if (fs::is_symlink(status)) {
            fs::path resolved = fs::canonical(next, ec);
            if (ec || !is_inside(resolved, canonical_root)) return false;
            current = resolved;
        } else if (fs::is_directory(status)) {
            current = next;
        } else {
            return true;  // a file where a folder should be: writing it fails on its own
        }
    }
    return true;
}

std::string normal_relative_path(std::string_view rel) {
    std::string out;
    for (std::string_view part : split_parts(rel)) {
        if (part.empty() || part == ".") continue;
        if (!out.empty()) out.push_back('/');
        out += part;
    }
    return out;
}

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

Result<std::vector<std::string>> commit_project_changes(const fs::path& project, const std::vector<FileChange>& changes,
                                                        bool& disk_changed,
                                                        const std::function<std::error_code(std::size_t)>& before_step) {
    disk_changed = false;
    std::vector<Step> steps(changes.size());
    std::vector<fs::path> created;
    std::string message;

    // Stage: nothing the user sees changes yet.
    bool staged = true;
    for (std::size_t i = 0; i < changes.size() && staged; ++i) {
        const FileChange& change = changes[i];
        Step& step = steps[i];
        step.full = project / change.rel;
        step.deletes = !change.bytes;
        bool exists = false;
        auto backup = read_backup(step.full, change.rel, step.deletes ? "delete" : "write", exists);
        if (!backup) {
            message = backup.error();
            staged = false;
            break;
        }
        step.backup = std::move(backup).value();
        if (step.deletes) {
            step.skip = !exists;
            continue;
        }
        if (auto made = create_parents(step.full, created); !made) {
            message = made.error();
            staged = false;
            break;
        }
        std::optional<mode_t> mode;
        if (step.backup.kind == Backup::Kind::File) mode = step.backup.mode;
        int error = 0;
        auto temp = write_temp(step.full.parent_path(), *change.bytes, mode, error);
        if (!temp) {
            message = "Failed to write " + change.rel + ": " + errno_text(error);
            staged = false;
            break;
        }
        step.temp = *temp;
    }
    if (!staged) {
        roll_back(steps, changes, created, message);
        return fail(message);
    }

    // The new contents reach the disk before they replace the old ones.
    if (std::any_of(steps.begin(), steps.end(), [](const Step& s) { return !s.temp.empty(); })) {
        // A write-back error reported here means the staged bytes may never
        // reach the disk: the originals must not be replaced by them.
        int fd = ::open(project.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int sync_error = fd < 0 ? errno : (::syncfs(fd) == 0 ? 0 : errno);
        if (fd >= 0) ::close(fd);
        if (sync_error != 0) {
            message = "Failed to write " + project.string() + ": " + errno_text(sync_error);
            roll_back(steps, changes, created, message);
            return fail(message);
        }
    }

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
            return fail(message);
        }
        step.applied = true;
        disk_changed = true;
        changed.push_back(changes[i].rel);
    }
    return changed;
}

Result<std::string> write_project_file(const fs::path& project, std::string_view rel, std::string_view bytes) {
    bool disk_changed = false;
    auto done = commit_project_changes(project, {FileChange{std::string(rel), std::string(bytes)}}, disk_changed);
    if (!done) return done.failure();
    return std::string(rel);
}

}  // namespace rk::edits
