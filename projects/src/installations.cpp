// Installation detection over the Steam folder and its library list.
#include "installations.hpp"

#include <system_error>

#include "core/src/text_decode.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/text_case.hpp"
#include "gamefiles/src/text_lines.hpp"
#include "gamefiles/src/white_space.hpp"
#include "gamefiles/src/whole_file.hpp"
#include "platform/src/steam_folder.hpp"
#include "workshop.hpp"

namespace rk::projects {

namespace fs = std::filesystem;

namespace {

// Finds game installations by collecting Steam roots, turning each into the game folder below it
// and passing that to one shared acceptance step. The roots are the Steam folder, the libraries
// read line by line from its libraryfolders.vdf, and the default places. The acceptance step tests
// the folder and uses a set of seen identities, kept for one detection run, to drop repeats. The
// order of the roots therefore decides which path and source label a folder is reported with.
constexpr std::string_view kPathKey = "\"path\"";

fs::path game_folder_in_library(const fs::path& library) { return library / "steamapps" / "common" / "Realmkeeper IV"; }

std::string replace_doubled_backslashes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out.push_back(text[i]);
        // The second backslash of a pair is skipped, so the next pair starts fresh: three in a row
        // give two.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') ++i;
    }
    return out;
}

}  // namespace

void to_json(Json& j, const Installation& installation) {
    j = Json::object();
    j["path"] = installation.path;
    j["source"] = installation.source;
}

bool is_game_installation(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / "map" / "provinces.bmp", ec);
}

std::string display_install_path(const fs::path& path) { return gamefiles::path_text(path); }

std::optional<std::string> library_folder_of_line(std::string_view line) {
    line = gamefiles::trim_unicode_space(line);
    // The key is compared with both its quotes, so a longer key that merely starts with path does
    // not match.
    if (!line.starts_with(kPathKey)) return std::nullopt;
    std::string_view rest = line.substr(kPathKey.size());
    std::size_t open = rest.find('"');
    if (open == std::string_view::npos) return std::nullopt;
    std::size_t close = rest.find('"', open + 1);
    if (close == std::string_view::npos) return std::nullopt;
    // A line holding "path" and then "/mnt/games" gives /mnt/games.
    return replace_doubled_backslashes(rest.substr(open + 1, close - open - 1));
}

std::vector<std::string> library_folders_of_vdf(std::string_view text) {
    std::vector<std::string> folders;
    gamefiles::for_each_line(text, [&](const gamefiles::TextLine& line) {
        if (auto folder = library_folder_of_line(line.bytes)) folders.push_back(std::move(*folder));
    });
    return folders;
}

void add_installation_candidate(std::vector<Installation>& found, std::set<std::string>& seen,
                                const fs::path& candidate, std::string_view source) {
    if (!is_game_installation(candidate)) return;
    std::error_code ec;
    // Resolving links makes two routes to one folder give the same key. When that fails, the path
    // as found serves as the key.
    fs::path canonical = fs::canonical(candidate, ec);
    std::string key =
        gamefiles::to_unicode_lower(ec ? display_install_path(candidate) : gamefiles::path_text(canonical));
    if (!seen.insert(std::move(key)).second) return;
    // The path is reported as it was found, not in the resolved form used for comparing.
    found.push_back(Installation{display_install_path(candidate), std::string(source)});
}

std::vector<Installation> detect_installations() {
    std::vector<Installation> found;
    std::set<std::string> seen;
    std::vector<fs::path> steam_roots;
    if (std::optional<fs::path> steam = platform::find_steam_folder()) {
        steam_roots.push_back(*steam);
        std::error_code ec;
        // A list that cannot be read is no error: the Steam folder itself is already among the
        // roots.
        if (auto text = gamefiles::read_whole_file(*steam / "steamapps" / "libraryfolders.vdf", ec)) {
            // Read as UTF-8 text: a file that is not is taken as unreadable.
            if (core::is_valid_utf8(*text)) {
                for (std::string& folder : library_folders_of_vdf(*text)) steam_roots.emplace_back(std::move(folder));
            }
        }
    }
    // These go first, so a folder also reached through the defaults keeps the "Steam library"
    // label.
    for (const fs::path& root : steam_roots)
        add_installation_candidate(found, seen, game_folder_in_library(root), "Steam library");
    // The fixed defaults: the game folder in each place Steam installs to,
    // which finds a second Steam (say the Flatpak one) next to the first.
    for (const fs::path& root : platform::steam_folder_candidates())
        add_installation_candidate(found, seen, game_folder_in_library(root), "Steam");
    return found;
}

bool is_steam_backed_install(std::string_view install_path) {
    std::optional<fs::path> content = workshop_content_dir(fs::path(std::string(install_path)));
    if (!content) return false;
    std::error_code ec;
    return fs::is_directory(*content, ec);
}

}  // namespace rk::projects
