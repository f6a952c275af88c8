// The running check and the start of the game.
#include "game_launch.hpp"

#include <filesystem>
#include <string>
#include <system_error>

#include "installations.hpp"
#include "platform/src/process_scan.hpp"
#include "platform/src/process_spawn.hpp"

namespace rk::projects {

namespace fs = std::filesystem;

// Starts the game with a project in a fixed order: running check, registration through
// prepare_launch, tests of the installation, then the detached start. The first step that fails
// ends the chain with its message.
bool is_game_running() { return platform::is_process_running("rk4.exe"); }

Result<LaunchResult> export_and_launch(std::string_view install_path, std::string_view mod_path, bool dry_run) {
    // Tested before anything is written, so a refusal leaves the launcher files as they were.
    if (!dry_run && is_game_running())
        return fail("Realmkeeper IV is already running. Close it before launching with the mod.");
    auto user_folder = resolve_game_user_folder();
    if (!user_folder) return user_folder.failure();
    fs::path install{std::string(install_path)};
    auto result = prepare_launch(*user_folder, install, fs::path(std::string(mod_path)), dry_run);
    // A dry run ends here with `launched` still false. Past this point both launcher files are
    // written, and a later failure leaves them in place.
    if (!result || dry_run) return result;

    // Only a real installation is ever a working folder for a program start.
    if (!is_game_installation(install))
        return fail("Not a valid RK4 installation (map/provinces.bmp missing): " + std::string(install_path));
    fs::path exe = install / "rk4.exe";
    std::error_code ec;
    if (!fs::is_regular_file(exe, ec)) return fail("rk4.exe not found in " + std::string(install_path));
    auto started = platform::spawn_detached(exe, install);
    if (!started) return fail("Failed to launch rk4.exe: " + started.error());
    result->launched = true;
    return result;
}

}  // namespace rk::projects
