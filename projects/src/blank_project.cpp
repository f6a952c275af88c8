// The blank-world project.
#include "blank_project.hpp"

#include "edits/src/journaled_commit.hpp"

#include <filesystem>
#include <optional>
#include <system_error>

#include "descriptor_lines.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/whole_file.hpp"
#include "installations.hpp"
#include "launcher_export.hpp"
#include "project_folder.hpp"

namespace rk::projects {

namespace fs = std::filesystem;

// Sets up a mod project for an empty world in a target folder: it checks the installation and that
// the target holds no project, creates the folders, writes descriptor.mod, then the country tags
// file. The steps run in that order and stop at the first failure with its message; what was made
// before it stays on disk. On success the caller gets the mod's name.
std::string special_countries_text() {
    return "# Special countries \xE2\x80\x94 the only tags a blank world registers.\n"
           "REB = \"countries/Rebels.txt\"\n"
           "PIR = \"countries/Pirates.txt\"\n"
           "NAT = \"countries/Natives.txt\"\n";
}

Result<std::string> scaffold_blank_project(std::string_view install_path, std::string_view target_dir) {
    fs::path install{std::string(install_path)};
    fs::path target{std::string(target_dir)};
    if (!is_game_installation(install))
        return fail("Not a valid RK4 installation (map/provinces.bmp missing): " + std::string(install_path));
    std::error_code ec;
    // symlink_status does not follow a link, so even a dangling descriptor.mod counts as a project
    // and is not written through.
    if (gamefiles::read_descriptor_text(target) || fs::exists(fs::symlink_status(target / "descriptor.mod", ec)))
        return fail("That folder already contains a mod project: " + std::string(target_dir));
    fs::create_directories(target, ec);
    if (ec) return fail("Failed to create project folder: " + ec.message());

    std::string name = without_unsafe_descriptor_chars(folder_own_name(target_dir).value_or(""));
    // Reached when the path gives no folder name, or when the cleaning leaves nothing of it.
    if (name.empty()) name = "Blank Mod";

    for (const char* rel : kBlankProjectFolders) {
        fs::create_directories(target / rel, ec);
        if (ec) return fail(std::string("Failed to create ") + rel + ": " + ec.message());
    }

    std::string descriptor = descriptor_line("name", name);
    if (std::optional<std::string> version = read_launcher_version(install))
        descriptor += descriptor_line("supported_version", *version);
    // The same list made the folders above, so the descriptor names each one of them.
    for (const char* rel : kBlankProjectFolders) descriptor += descriptor_line("replace_path", rel);
    if (std::error_code error; !gamefiles::write_whole_file(target / "descriptor.mod", descriptor, error))
        return fail("Failed to write descriptor.mod: " + error.message());

    // A folder of the target that links elsewhere (into the installation, say)
    // must not receive the file.
    constexpr std::string_view kCountriesFile = "common/country_tags/00_countries.txt";
    // canonical fails on a path that does not exist, so it can only run after the target is made.
    fs::path root = fs::canonical(target, ec);
    if (ec || !edits::is_safe_project_path(root, kCountriesFile))
        return fail("Failed to write common/country_tags/00_countries.txt: the folder leads outside the project");
    if (std::error_code error; !gamefiles::write_whole_file(target / kCountriesFile,
                                                            special_countries_text(), error))
        return fail("Failed to write common/country_tags/00_countries.txt: " + error.message());
    return name;
}

}  // namespace rk::projects
