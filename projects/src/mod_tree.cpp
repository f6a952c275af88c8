// The walk every copy and size of a mod tree shares: its listing, the entries
// left out, and the bytes a copy writes.
#include "mod_tree.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <limits>
#include <system_error>
#include <utility>

#include "core/src/ascii_case.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/text_case.hpp"
#include "gamefiles/src/whole_file.hpp"

namespace rk::projects {

namespace fs = std::filesystem;

// Lists a mod tree one folder level at a time and adds up the bytes a copy of it would take. Each
// entry is classed without following links, and one shared rule decides what is left out. The size
// walk applies that rule to every level it can list and keeps its total from wrapping.
std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
    // The comparison subtracts from the largest value because a + b itself could wrap before it
    // was tested.
    return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

namespace {

EntryKind kind_of(const fs::file_status& status) {
    if (fs::is_symlink(status)) return EntryKind::Link;
    if (fs::is_directory(status)) return EntryKind::Folder;
    if (fs::is_regular_file(status)) return EntryKind::File;
    return EntryKind::Other;
}

}  // namespace

bool is_skipped_entry(std::string_view name, bool is_folder, bool full_copy) {
    // Temporary files of a save or write cut short by a crash are never copied.
    if (!is_folder && gamefiles::is_write_temporary_name(name)) return true;
    // Comes after the test for temporary names, so even a full copy leaves those files out.
    if (full_copy) return false;
    // The two rules depend on the kind: a file named ".git" and a folder ending in ".psd" are both
    // kept.
    if (is_folder) return core::equals_ignore_ascii_case(name, ".git") || core::equals_ignore_ascii_case(name, ".github");
    return gamefiles::to_unicode_lower(name).ends_with(".psd");
}

Result<std::vector<SourceEntry>> list_source_level(const fs::path& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return fail("Failed to read " + gamefiles::path_text(folder) + ": " + ec.message());
    std::vector<SourceEntry> entries;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::error_code status_error;
        fs::file_status status = it->symlink_status(status_error);
        if (status_error)
            return fail("Failed to read " + gamefiles::path_text(it->path()) + ": " + status_error.message());
        SourceEntry entry;
        entry.file_name = it->path().filename();
        entry.name = gamefiles::path_text(entry.file_name);
        entry.kind = kind_of(status);
        // If lstat fails, the entry stays in the list with size 0.
        struct stat info {};
        if (entry.kind == EntryKind::File && ::lstat(it->path().c_str(), &info) == 0)
            entry.size = static_cast<std::uint64_t>(info.st_size);
        entries.push_back(std::move(entry));
    }
    // A failed increment may leave the iterator at its end, which stops the loop before the test
    // inside it runs, so the error is tested again here.
    if (ec) return fail("Failed to read " + gamefiles::path_text(folder) + ": " + ec.message());
    // Different names on disk can turn into the same text when invalid bytes are replaced; the
    // stable sort keeps such entries in listing order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SourceEntry& a, const SourceEntry& b) { return a.name < b.name; });
    return entries;
}

bool is_left_out(const SourceEntry& entry, bool full_copy) {
    return entry.kind == EntryKind::Link || entry.kind == EntryKind::Other ||
           is_skipped_entry(entry.name, entry.kind == EntryKind::Folder, full_copy);
}

std::uint64_t mod_tree_size(const fs::path& source, bool full_copy) {
    // An explicit list of folders still to walk: a tree of any depth is
    // measured without deep recursion.
    std::uint64_t total = 0;
    std::vector<fs::path> pending{source};
    while (!pending.empty()) {
        fs::path folder = std::move(pending.back());
        pending.pop_back();
        auto entries = list_source_level(folder);
        // A folder that cannot be listed adds nothing and the walk goes on, so the total may be
        // too small but the call does not fail.
        if (!entries) continue;
        for (const SourceEntry& entry : *entries) {
            // Skipping before the push keeps the whole subtree of a left-out folder from being
            // walked. Links are left out too, so they cannot lead the walk in a circle.
            if (is_left_out(entry, full_copy)) continue;
            if (entry.kind == EntryKind::Folder) pending.push_back(folder / entry.file_name);
            // Folder entries carry size 0, so only files add to the total.
            total = saturating_add(total, entry.size);
        }
    }
    return total;
}

}  // namespace rk::projects
