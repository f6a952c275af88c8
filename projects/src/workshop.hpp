// Steam Workshop downloads of the game: where they live for an installation,
// whether a folder is one of them, and the listing the fork dialog shows
// (its sizes are the fork's, from mod_tree).
// Steam rewrites these folders whenever a mod updates, so nothing is cached.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"

namespace rk::projects {

inline constexpr const char* kGameAppId = "417093";

struct WorkshopMod {
    // The item folder's name as on disk.
    std::string id;
    std::string path;
    // The descriptor's name when not blank, else the id.
    std::string name;
    std::uint64_t size_bytes = 0;
};

void to_json(Json& j, const WorkshopMod& mod);

// The nearest of the path and its ancestors named "steamapps" (ASCII case
// ignored), joined with workshop/content/417093; none when there is none.
// Whether that folder exists is not tested.
std::optional<std::filesystem::path> workshop_content_dir(const std::filesystem::path& install_path);

// The text, with "\" read as "/" and lower-cased, contains
// "steamapps/workshop/content/417093".
bool is_workshop_path(std::string_view path);

// One item per sub-folder of the Workshop content folder (links to folders
// count), sorted by name ignoring case and stable; empty on any problem.
std::vector<WorkshopMod> list_workshop_mods(std::string_view install_path);

// Sorts stably by name, ignoring case.
void sort_workshop_mods(std::vector<WorkshopMod>& mods);

}  // namespace rk::projects
