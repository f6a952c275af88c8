// Symbolic links inside a mod, a project or an installation. Mods are
// downloaded from strangers, and a link in one may point at any file of the
// user's: a reader follows a link only while it stays inside the folder it
// was found in, and a save writes through none.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/src/result.hpp"

namespace rk::gamefiles {

// The first part of rel, going from root, that is a symbolic link: a folder
// on the way or the last part itself, as the leading parts of rel joined by
// "/" ("a/b" of "a/b/c.txt"). Absent when there is none; a part that does not
// exist ends the search. rel has no ".." part; empty and "." parts are passed
// over, and backslashes are taken as "/".
std::optional<std::string> first_link_on_path(const std::filesystem::path& root, std::string_view rel);

// Whether the path lies in the folder, compared part by part: how a listed
// file is told to come from the mod.
bool lies_inside(const std::filesystem::path& path, const std::filesystem::path& folder);

// Whether the existing path, found below root, still lies inside root once
// every link is followed; false when it cannot be resolved (a link to
// nothing, a loop).
bool resolves_inside(const std::filesystem::path& path, const std::filesystem::path& root);

// Whether reading root/rel stays inside root: no link on its way, or one
// whose target lies inside root. A link that leads out is treated as if the
// file were not there, by every reader alike.
bool stays_in_root(const std::filesystem::path& root, std::string_view rel);

// Whether an entry of a folder below root is a link that leads out of root:
// the folder scans pass over such an entry as if it were not there.
bool links_out_of(const std::filesystem::directory_entry& entry, const std::filesystem::path& root);

// What a save asks before it writes rel in the project folder: refused when
// the file or a folder on its way is a link, inside the project or not (the
// write would replace the link or land where the link points).
// "Refusing to write {rel}: it is a symbolic link" or
// "Refusing to write {rel}: {folder} is a symbolic link".
Result<void> refuse_write_through_link(const std::filesystem::path& project, std::string_view rel);

}  // namespace rk::gamefiles
