// What makes a folder a mod project.
#pragma once

#include <filesystem>

namespace rk::projects {

// An existing directory with a descriptor, or with one of the folders
// common, map, history, events, localisation, gfx. Any error counts as false.
bool looks_like_mod_project(const std::filesystem::path& folder);

}  // namespace rk::projects
