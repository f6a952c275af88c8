// Listing, reading and parsing the files of one layered folder.
#include "layered_script_files.hpp"

#include <optional>
#include <utility>

#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/shared_loaders.hpp"
#include "gamefiles/src/text_case.hpp"

namespace rk::gamedata {

std::vector<NamedScriptFile> load_layered_script_files(const gamefiles::GameContext& context, std::string_view rel) {
    std::vector<NamedScriptFile> files;
    for (gamefiles::LayeredDirEntry& file : gamefiles::list_layered_dir(context, rel)) {
        if (!gamefiles::to_unicode_lower(file.name).ends_with(".txt")) continue;
        std::optional<gamefiles::ScriptEntries> entries = gamefiles::read_and_parse_file(file.path);
        if (!entries) continue;
        files.push_back({std::move(file.name), std::move(*entries)});
    }
    return files;
}

}  // namespace rk::gamedata
