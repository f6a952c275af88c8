// What makes a folder a mod project, and the two names a project folder
// has: its descriptor's name and the folder's own name.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rk::projects {

// An existing directory with a descriptor, or with one of the folders
// common, map, history, events, localisation, gfx. Any error counts as false.
bool looks_like_mod_project(const std::filesystem::path& folder);

// The descriptor's first top-level "name" entry when it is a scalar whose
// text is not blank, as written (untrimmed); none otherwise.
std::optional<std::string> descriptor_name(const std::filesystem::path& folder);

// The folder's own name: the last part of the path by either separator,
// empty and "." parts ignored; none when there is no such part or it is
// "..". Invalid UTF-8 becomes U+FFFD.
std::optional<std::string> folder_own_name(std::string_view path);

}  // namespace rk::projects
