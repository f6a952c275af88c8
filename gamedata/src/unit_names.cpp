// Listing the unit names.
#include "unit_names.hpp"

#include <algorithm>
#include <filesystem>

#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/text_case.hpp"

namespace rk::gamedata {

std::vector<std::string> load_unit_names(const gamefiles::GameContext& context) {
    std::vector<std::string> names;
    for (const gamefiles::LayeredDirEntry& file : gamefiles::list_layered_dir(context, "common/units")) {
        if (!gamefiles::to_unicode_lower(file.name).ends_with(".txt")) continue;
        // The stem drops the last "." and what follows, unless that "." is
        // the name's first character.
        names.push_back(std::filesystem::path(file.name).stem().string());
    }
    std::ranges::sort(names);
    const auto repeated = std::ranges::unique(names);
    names.erase(repeated.begin(), repeated.end());
    return names;
}

}  // namespace rk::gamedata
