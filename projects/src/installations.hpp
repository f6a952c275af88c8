// Finding game installations: the Steam folder, the libraries its
// libraryfolders.vdf lists and fixed default places, each candidate accepted
// when it holds the province bitmap and reported once however many ways lead
// to it. Also the installation test every saved or recent installation is
// checked with.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"

namespace rk::projects {

struct Installation {
    std::string path;
    // "Steam library" or "Steam".
    std::string source;
};

void to_json(Json& j, const Installation& installation);

// map/provinces.bmp under the folder is an existing regular file (links
// followed); false on any error.
bool is_game_installation(const std::filesystem::path& folder);

// The path as text for display and later use; invalid UTF-8 replaced.
std::string display_install_path(const std::filesystem::path& path);

// The library folder of one line of libraryfolders.vdf: the first quoted
// text after a leading "path" key, doubled backslashes made single; none for
// any other line.
std::optional<std::string> library_folder_of_line(std::string_view line);

// The library folders of the whole file, in file order.
std::vector<std::string> library_folders_of_vdf(std::string_view text);

// Accepts the candidate unless it is no installation or its identity (the
// lower-cased canonical path) was seen already.
void add_installation_candidate(std::vector<Installation>& found, std::set<std::string>& seen,
                                const std::filesystem::path& candidate, std::string_view source);

// Every detected installation in detection order; never fails.
std::vector<Installation> detect_installations();

// The installation lies below a Steam library whose Workshop content folder
// for the game exists.
bool is_steam_backed_install(std::string_view install_path);

}  // namespace rk::projects
