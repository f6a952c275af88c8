// The launcher's ".mod" file and dlc_load.json.
#include "launcher_export.hpp"

#include <algorithm>
#include <cerrno>
#include <nlohmann/json.hpp>
#include <system_error>

#include "core/src/text_decode.hpp"
#include "descriptor_lines.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/white_space.hpp"
#include "gamefiles/src/whole_file.hpp"
#include "platform/src/user_folders.hpp"
#include "project_folder.hpp"

namespace rk::projects {

namespace fs = std::filesystem;

namespace {

// A descriptor's name for a launcher line: without the characters that
// would break it, and none when nothing but blanks is left.
std::optional<std::string> launcher_value(std::optional<std::string> text) {
    if (!text) return std::nullopt;
    std::string clean = without_unsafe_descriptor_chars(*text);
    // Tested after the cleaning, since a name could consist of removed characters and blanks
    // alone.
    if (gamefiles::is_blank(clean)) return std::nullopt;
    return clean;
}

}  // namespace

void to_json(Json& j, const LaunchResult& result) {
    j = Json::object();
    j["name"] = result.name;
    j["enabledMod"] = result.enabled_mod;
    j["dlcLoadPath"] = result.dlc_load_path;
    j["exe"] = result.exe;
    j["dryRun"] = result.dry_run;
    j["launched"] = result.launched;
}

Result<fs::path> resolve_game_user_folder() {
    auto folder = platform::game_user_folder();
    if (!folder) return fail("Failed to resolve Documents folder: " + folder.error());
    return folder;
}

Result<fs::path> documents_mod_folder() {
    auto folder = resolve_game_user_folder();
    if (!folder) return folder.failure();
    return *folder / "mod";
}

std::optional<std::string> read_descriptor_name(const fs::path& project) {
    if (auto name = launcher_value(descriptor_name(project))) return name;
    // Reached when the descriptor gives no usable name, so a project without one can still be
    // registered under its folder's name.
    std::optional<std::string> own = folder_own_name(gamefiles::path_text(project));
    if (!own) return std::nullopt;
    std::string clean = without_unsafe_descriptor_chars(*own);
    if (clean.empty()) return std::nullopt;
    return clean;
}

std::optional<std::string> read_launcher_version(const fs::path& install) {
    std::error_code error;
    std::optional<std::string> text = gamefiles::read_whole_file(install / "launcher-settings.json", error);
    if (!text || !core::is_valid_utf8(*text)) return std::nullopt;
    std::size_t key = text->find("\"rawVersion\"");
    if (key == std::string::npos) return std::nullopt;
    // 12 is the length of "rawVersion" with its two quotes, so the search for the colon starts
    // right behind the key.
    std::size_t colon = text->find(':', key + 12);
    if (colon == std::string::npos) return std::nullopt;
    std::size_t pos = colon + 1;
    while (pos < text->size()) {
        // The result is used as the byte length of the white space at this place, 0 meaning there
        // is none, so characters of several bytes are stepped over whole.
        std::size_t n = gamefiles::unicode_space_at(*text, pos);
        if (n == 0) break;
        pos += n;
    }
    // Only a quoted value is accepted; a number or null gives none.
    if (pos >= text->size() || (*text)[pos] != '"') return std::nullopt;
    std::size_t close = text->find('"', pos + 1);
    if (close == std::string::npos) return std::nullopt;
    // The text up to the quote may hold line breaks; the version goes into
    // descriptor lines.
    std::string cleaned = without_unsafe_descriptor_chars(std::string_view(*text).substr(pos + 1, close - pos - 1));
    // This is a view into `cleaned`, which has to outlive it and the two parts cut from it.
    std::string_view value = cleaned;
    while (!value.empty() && value.front() == 'v') value.remove_prefix(1);
    std::size_t first = value.find('.');
    if (first == std::string_view::npos) return std::nullopt;
    // The second dot is optional. "v1.34.5" becomes "1.34.5" with dots at 1 and 4, so the minor
    // part is the 2 characters "34" and the result is "1.34.*". "1.34" gives the same, its minor
    // part running to the end.
    std::size_t second = value.find('.', first + 1);
    std::string_view major = value.substr(0, first);
    std::string_view minor =
        value.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
    // Texts such as ".5" or "1." have a dot but lack one of the parts.
    if (major.empty() || minor.empty()) return std::nullopt;
    return std::string(major) + "." + std::string(minor) + ".*";
}

Result<std::string> launcher_path_text(const fs::path& project) {
    std::string text = gamefiles::path_text(project);
    std::replace(text.begin(), text.end(), '\\', '/');
    if (holds_unsafe_descriptor_chars(text))
        return fail("Cannot register " + text +
                    " with the game launcher: its path holds a double quote, a line break or a control character.");
    return text;
}

std::string sanitize_file_name(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        // "A: B/C" becomes "A_ B_C". Working byte by byte does not harm UTF-8 names, because bytes
        // of multi-byte characters never equal an ASCII character.
        if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) c = '_';
    }
    return out;
}

Result<std::string> write_launcher_descriptor(const fs::path& game_user_folder, const fs::path& install,
                                              const fs::path& project) {
    // Stays empty when the descriptor cannot be read. That is not a failure: the name can come
    // from the folder and the version from the installation.
    std::optional<gamefiles::ScriptEntries> entries;
    if (std::optional<std::string> text = gamefiles::read_descriptor_text(project))
        entries = gamefiles::parse_script(*text);
    std::optional<std::string> name = read_descriptor_name(project);
    if (!name) return fail("Cannot determine the project's name");

    std::optional<std::string> version;
    const gamefiles::ScriptEntry* version_entry = nullptr;
    if (entries) {
        for (const gamefiles::ScriptEntry& entry : *entries) {
            if (entry.key == "supported_version") {
                version_entry = &entry;
                // The first supported_version entry decides, even if a later one differs.
                break;
            }
        }
    }
    // A value that is not a scalar is treated like a missing entry, and the installation's version
    // is used.
    if (version_entry && version_entry->value.is_scalar())
        version = without_unsafe_descriptor_chars(version_entry->value.scalar);
    else
        version = read_launcher_version(install);

    // Checked before any folder or file is made, so a refused path leaves nothing behind on disk.
    auto path = launcher_path_text(project);
    if (!path) return path.failure();

    fs::path mod_folder = game_user_folder / "mod";
    std::error_code ec;
    fs::create_directories(mod_folder, ec);
    // The error code is tested and not the return value, which is also false when the folder
    // already exists.
    if (ec) return fail("Failed to create " + gamefiles::path_text(mod_folder) + ": " + ec.message());

    std::string content = descriptor_line("name", *name);
    // Without a version from either place the line is left out and the export still succeeds.
    if (version) content += descriptor_line("supported_version", *version);
    content += descriptor_line("path", *path);
    // Only the file name is sanitized; the name line above keeps characters such as ":" that a
    // file name here does not.
    fs::path file = mod_folder / (sanitize_file_name(*name) + ".mod");
    if (std::error_code error; !gamefiles::write_whole_file(file, content, error))
        return fail("Failed to write " + gamefiles::path_text(file) + ": " + error.message());
    return *name;
}

Result<LaunchResult> prepare_launch(const fs::path& game_user_folder, const fs::path& install, const fs::path& project,
                                    bool dry_run) {
    // The launcher file comes first: if it cannot be written, dlc_load.json is not touched and
    // does not come to name a missing file.
    auto written = write_launcher_descriptor(game_user_folder, install, project);
    if (!written) return written.failure();
    std::optional<std::string> name = read_descriptor_name(project);
    if (!name) return fail("Cannot determine the project's name");
    // Has to be formed the same way as the file name in write_launcher_descriptor, or the enabled
    // entry would not match the file just written.
    std::string enabled_mod = "mod/" + sanitize_file_name(*name) + ".mod";

    std::error_code ec;
    fs::create_directories(game_user_folder, ec);
    if (ec) return fail("Failed to create " + gamefiles::path_text(game_user_folder) + ": " + ec.message());

    // nlohmann::json keeps object members in a std::map, which is exactly
    // the byte-wise ascending key order the file is written in, at every
    // level.
    fs::path dlc_load = game_user_folder / "dlc_load.json";
    nlohmann::json settings = nlohmann::json::object();
    std::error_code read_error;
    std::optional<std::string> text = gamefiles::read_whole_file(dlc_load, read_error);
    // A missing file is the normal first-time case and goes on with the empty object.
    if (!text && read_error != std::errc::no_such_file_or_directory)
        // A file that is there but cannot be read may hold the player's
        // settings; writing a new one over it would lose them.
        return fail("Failed to read dlc_load.json: " + read_error.message());
    // With exceptions turned off, text that is not JSON yields a discarded value, which is not an
    // object and so is replaced just below.
    if (text) settings = nlohmann::json::parse(*text, nullptr, false);
    if (!settings.is_object())
        settings =
            nlohmann::json{{"enabled_mods", nlohmann::json::array()}, {"disabled_dlcs", nlohmann::json::array()}};
    // The whole list is replaced, which is what turns off mods enabled earlier.
    settings["enabled_mods"] = nlohmann::json::array({enabled_mod});
    // Added only when absent, so the player's own choice of disabled DLCs stays.
    if (!settings.contains("disabled_dlcs")) settings["disabled_dlcs"] = nlohmann::json::array();
    // An indent of -1 writes everything on one line. The replace handler puts U+FFFD in place of
    // invalid UTF-8, where the default handler would throw.
    std::string compact = settings.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (std::error_code error; !gamefiles::write_whole_file(dlc_load, compact, error))
        return fail("Failed to write dlc_load.json: " + error.message());

    LaunchResult result;
    result.name = *written;
    result.enabled_mod = std::move(enabled_mod);
    result.dlc_load_path = gamefiles::path_text(dlc_load);
    // Only put together for the report; whether the file exists is not tested here.
    result.exe = gamefiles::path_text(install / "rk4.exe");
    // The flag is merely passed on to the result; it changes nothing about the files written
    // above.
    result.dry_run = dry_run;
    return result;
}

Result<std::string> export_to_game(std::string_view install_path, std::string_view mod_path) {
    auto user_folder = resolve_game_user_folder();
    if (!user_folder) return user_folder.failure();
    // dlc_load.json is left alone here, so an export does not change which mods are enabled.
    return write_launcher_descriptor(*user_folder, fs::path(std::string(install_path)),
                                     fs::path(std::string(mod_path)));
}

}  // namespace rk::projects
