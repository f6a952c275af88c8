// Registering a project with the game launcher: the launcher's ".mod" file
// of the project in the game's user folder ("mod" inside it) and the
// "enabled_mods" list of its dlc_load.json. On Linux the game's user folder
// is $XDG_DATA_HOME/Northgate/Realmkeeper IV (platform::game_user_folder),
// where the game's Linux build looks for both.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/src/json.hpp"
#include "core/src/result.hpp"

namespace rk::projects {

struct LaunchResult {
    // The project's name as written into the launcher file.
    std::string name;
    // "mod/" and the launcher file's name.
    std::string enabled_mod;
    std::string dlc_load_path;
    std::string exe;
    bool dry_run = false;
    bool launched = false;
};

void to_json(Json& j, const LaunchResult& result);

// "Failed to resolve Documents folder: {}" when there is no user folder.
Result<std::filesystem::path> resolve_game_user_folder();

// The game user folder joined with "mod"; not created.
Result<std::filesystem::path> documents_mod_folder();

// The descriptor's name (descriptor_name), else the folder's own name, each
// without the characters a launcher line cannot hold and only when
// something is left; none otherwise.
std::optional<std::string> read_descriptor_name(const std::filesystem::path& project);

// "{major}.{minor}.*" from the "rawVersion" text of the installation's
// launcher-settings.json (a text scan, leading "v"s dropped, characters a
// descriptor line cannot hold removed); none when the file, the key or
// either part is missing.
std::optional<std::string> read_launcher_version(const std::filesystem::path& install);

// The project folder's path as a launcher line holds it, "\" turned into
// "/"; refused when it holds a double quote, a line break or a control
// character (a path cannot lose characters the way a name can).
Result<std::string> launcher_path_text(const std::filesystem::path& project);

// Each of \ / : * ? " < > | becomes "_"; nothing else changes.
std::string sanitize_file_name(std::string_view name);

// Writes <user folder>/mod/<sanitized name>.mod with the name, the
// supported version (the descriptor's, else the launcher's) and the
// project's path; answers the name.
Result<std::string> write_launcher_descriptor(const std::filesystem::path& game_user_folder,
                                              const std::filesystem::path& install,
                                              const std::filesystem::path& project);

// The launcher file, then dlc_load.json with this project as the only
// enabled mod and every other member kept; `launched` false.
Result<LaunchResult> prepare_launch(const std::filesystem::path& game_user_folder, const std::filesystem::path& install,
                                    const std::filesystem::path& project, bool dry_run);

// The launcher file of the project; answers its name.
Result<std::string> export_to_game(std::string_view install_path, std::string_view mod_path);

}  // namespace rk::projects
