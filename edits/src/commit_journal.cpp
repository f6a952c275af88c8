// Writing, reading and finishing the journal of a commit.
#include "commit_journal.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>

#include "gamefiles/src/memo_cache.hpp"
#include "gamefiles/src/whole_file.hpp"
#include "project_paths.hpp"

namespace rk::edits {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kJournalMagic = "rk-save-journal 1";

// How many failed files an error names before "and {n} more".
constexpr std::size_t kNamedFailures = 3;

// Journal lines hold paths as hexadecimal, so that any byte of a name
// (a line feed included) reads back as it was.
std::string to_hex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

std::optional<std::string> from_hex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    auto value = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = value(hex[i]), lo = value(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<char>(hi * 16 + lo));
    }
    return out;
}

struct Journal {
    std::vector<JournalEntry> entries;
    bool committed = false;
};

// The entries up to the first line that is not whole (a journal cut short
// by a crash while it was written lists what was written before).
Journal parse_journal(std::string_view text, std::string_view header) {
    Journal journal;
    if (header.empty() || !text.starts_with(header)) return journal;
    text.remove_prefix(header.size());
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) break;
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (line == kJournalCommitLine) {
            journal.committed = text.empty();
            break;
        }
        JournalEntry entry;
        if (line.starts_with("D ")) {
            auto target = from_hex(line.substr(2));
            if (!target) break;
            entry.deletes = true;
            entry.target = std::move(*target);
        } else if (line.starts_with("W ")) {
            const std::string_view rest = line.substr(2);
            const std::size_t space = rest.find(' ');
            if (space == std::string_view::npos) break;
            auto temp = from_hex(rest.substr(0, space));
            auto target = from_hex(rest.substr(space + 1));
            if (!temp || !target) break;
            entry.temp = std::move(*temp);
            entry.target = std::move(*target);
        } else {
            break;
        }
        journal.entries.push_back(std::move(entry));
    }
    return journal;
}

// Flushes a folder's own entries (a file made, renamed or removed in it),
// or everything written to its file system; 0 or the system's error.
int flush_folder(const fs::path& folder, bool whole_file_system) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int error = (whole_file_system ? ::syncfs(fd) : ::fsync(fd)) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

// Whether a journal entry stays inside the project and names a temporary of
// a save beside its target: a journal is read from the project folder, which
// may have come from anywhere.
bool is_sound_entry(const fs::path& canonical_root, const JournalEntry& e) {
    if (!is_safe_project_path(canonical_root, e.target)) return false;
    if (e.deletes) return true;
    const std::string folder = parent_rel(e.temp);
    const std::string name = e.temp.substr(folder.empty() ? 0 : folder.size() + 1);
    // The temporary sits beside its target, whose folder was checked above.
    return name.starts_with(".rk-save-") && name != kJournalName && name != kProjectLockName &&
           folder == parent_rel(e.target) && e.temp.find('\0') == std::string::npos;
}

}  // namespace

std::string errno_text(int error) { return std::error_code(error, std::generic_category()).message(); }

std::string failure_list(const std::vector<std::string>& failures) {
    std::string out;
    for (std::size_t i = 0; i < failures.size() && i < kNamedFailures; ++i) out += (i ? ", " : "") + failures[i];
    if (failures.size() > kNamedFailures) out += " and " + std::to_string(failures.size() - kNamedFailures) + " more";
    return out;
}

int sync_folder(const fs::path& folder) { return flush_folder(folder, false); }
int sync_file_system(const fs::path& folder) { return flush_folder(folder, true); }

std::string parent_rel(std::string_view rel) {
    const std::size_t slash = rel.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(rel.substr(0, slash));
}

bool exists_no_follow(const fs::path& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// The journal's first line names the folder it was written in (device and
// inode), so a journal that came along with a copied or downloaded folder is
// never carried out: its steps are someone else's.
std::string journal_header(const fs::path& project) {
    struct stat st;
    if (::stat(project.c_str(), &st) != 0) return {};
    return std::string(kJournalMagic) + " " + std::to_string(st.st_dev) + " " + std::to_string(st.st_ino) + "\n";
}

std::string journal_text(const std::string& header, const std::vector<JournalEntry>& entries) {
    std::string text = header;
    for (const JournalEntry& e : entries) {
        if (e.deletes) text += "D " + to_hex(e.target) + "\n";
        else text += "W " + to_hex(e.temp) + " " + to_hex(e.target) + "\n";
    }
    return text;
}

Result<void> finish_commit_journal(const fs::path& project) {
    const fs::path journal_path = project / kJournalName;
    std::error_code ec;
    std::optional<std::string> text = gamefiles::read_whole_file(journal_path, ec);
    if (!text) {
        if (ec == std::errc::no_such_file_or_directory) return {};
        return fail("Failed to read " + std::string(kJournalName) + ": " + ec.message());
    }
    // A journal of another folder (or unreadable as one) lists nothing.
    const Journal journal = parse_journal(*text, journal_header(project));
    const fs::path canonical_root = fs::weakly_canonical(fs::absolute(project, ec), ec);
    std::vector<std::string> failures;
    for (const JournalEntry& e : journal.entries) {
        if (!is_sound_entry(canonical_root, e)) continue;
        const fs::path target = project / e.target;
        int rc = 0;
        if (!journal.committed) {
            if (!e.deletes) rc = ::unlink((project / e.temp).c_str());
        } else if (e.deletes) {
            rc = ::unlink(target.c_str());
        } else if (exists_no_follow(project / e.temp)) {
            rc = ::rename((project / e.temp).c_str(), target.c_str());
        }
        if (rc != 0 && errno != ENOENT) failures.push_back(e.target + ": " + errno_text(errno));
    }
    if (!failures.empty())
        return fail("Failed to finish an interrupted save of " + project.string() + ": " + failure_list(failures));
    if (int error = sync_file_system(project); error != 0)
        return fail("Failed to finish an interrupted save of " + project.string() + ": " + errno_text(error));
    if (::unlink(journal_path.c_str()) != 0 && errno != ENOENT)
        return fail("Failed to remove " + std::string(kJournalName) + ": " + errno_text(errno));
    sync_folder(project);
    // Values derived from the files before the roll forward are out of date,
    // as after any save.
    if (journal.committed) gamefiles::clear_all_caches();
    return {};
}

}  // namespace rk::edits
