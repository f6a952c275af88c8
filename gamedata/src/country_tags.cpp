// Reading the country tag declarations.
#include "country_tags.hpp"

#include <utility>

#include "gamefiles/src/shared_loaders.hpp"

namespace rk::gamedata {

std::vector<CountryTagEntry> collect_country_tag_entries(const gamefiles::GameContext& context) {
    std::vector<CountryTagEntry> entries;
    for (gamefiles::ScriptEntry& entry : gamefiles::load_layered_folder_scripts(context, "common/country_tags")) {
        if (!entry.key || entry.value.is_block) continue;
        entries.push_back({std::move(*entry.key), std::move(entry.value.scalar)});
    }
    return entries;
}

}  // namespace rk::gamedata
