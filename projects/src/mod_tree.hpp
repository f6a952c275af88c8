// The walk every copy and size of a mod tree shares: one folder level listed
// without following links, the entries a copy leaves out, and the bytes a
// copy writes, so the Workshop list and the fork's plan give one size.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/result.hpp"

namespace rk::projects {

// Byte counts added, held at the largest value instead of wrapping.
std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b);

// Whether a plain fork (full_copy false) leaves an entry out: the folders
// .git and .github (ASCII case ignored) and files whose lower-cased name ends
// with ".psd". Nothing is left out of a full copy.
bool is_skipped_entry(std::string_view name, bool is_folder, bool full_copy);

// What the fork does with an entry of the source. A link is never copied:
// what it points to may lie anywhere, the user's home included, and would
// end up in a mod made to be published. Nor is anything else that is neither
// a file nor a folder (a named pipe, a socket, a device): a mod has no use
// for one, and a downloaded item that holds one still forks.
enum class EntryKind { Folder, File, Link, Other };

struct SourceEntry {
    std::string name;    // as text: the order, the skip rule and the events use it
    std::filesystem::path file_name;  // as on disk: the copy keeps the name's bytes
    EntryKind kind = EntryKind::Other;
    std::uint64_t size = 0;  // a file's size in the listing
};

// One folder level, sorted by the bytes of the names; links are not
// followed. A folder that cannot be read to its end is an error: a copy that
// silently misses files would be reported as complete.
Result<std::vector<SourceEntry>> list_source_level(const std::filesystem::path& folder);

// Links, entries that are neither file nor folder, and skipped entries.
bool is_left_out(const SourceEntry& entry, bool full_copy);

// The bytes a copy of the folder writes: its files, less the entries a
// plain fork skips (full_copy false) and less every link. 0 for a folder
// that cannot be listed.
std::uint64_t mod_tree_size(const std::filesystem::path& source, bool full_copy);

}  // namespace rk::projects
