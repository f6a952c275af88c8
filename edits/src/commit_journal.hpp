// The journal a commit writes into the project folder before it changes a
// file, and the finishing of one that a save cut short: a committed journal
// is carried out to its end, an unmarked one has its temporaries removed.
// Also the few folder steps that the commit and this finishing both take.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/result.hpp"

namespace rk::edits {

inline constexpr std::string_view kJournalName = ".rk-save-journal";
// The last line of a journal whose new contents have all reached the disk.
inline constexpr std::string_view kJournalCommitLine = "commit";

// One rename ("W temp target") or deletion ("D target") of a journal.
struct JournalEntry {
    bool deletes = false;
    std::string temp;  // relative to the project
    std::string target;
};

// The journal's first line, naming the folder it is written in; empty when
// the folder cannot be read.
std::string journal_header(const std::filesystem::path& project);

// The header then one line per entry.
std::string journal_text(const std::string& header, const std::vector<JournalEntry>& entries);

// Finishes the journal a save cut short left in the folder. The caller holds
// the folder's lock.
Result<void> finish_commit_journal(const std::filesystem::path& project);

// The system's text of an errno value.
std::string errno_text(int error);

// The first failed files joined by ", ", then "and {n} more".
std::string failure_list(const std::vector<std::string>& failures);

// Flush the folder's own entries (a file made, renamed or removed in it), or
// everything written to its file system; 0 or the system's error.
int sync_folder(const std::filesystem::path& folder);
int sync_file_system(const std::filesystem::path& folder);

// The parent folder part of a relative path, "" for a file at the root.
std::string parent_rel(std::string_view rel);

// Whether something, a dangling link included, is at the path.
bool exists_no_follow(const std::filesystem::path& path);

}  // namespace rk::edits
