// Reading the country tag declarations.
#include "country_tags.hpp"

#include <optional>
#include <utility>

#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/shared_loaders.hpp"
#include "gamefiles/src/text_case.hpp"

namespace rk::gamedata {

std::vector<CountryTagEntry> collect_country_tag_entries(const gamefiles::GameContext& context) {
    std::vector<CountryTagEntry> entries;
    for (const gamefiles::LayeredDirEntry& listed : gamefiles::list_layered_dir(context, "common/country_tags")) {
        // The name is lowered for this test alone: "00_tags.TXT" is read too, and tag_file_name
        // keeps the listed spelling.
        if (!gamefiles::to_unicode_lower(listed.name).ends_with(".txt")) continue;
        std::optional<gamefiles::ScriptEntries> file = gamefiles::read_and_parse_file(listed.path);
        // A file that gives no entries object is passed over, and the other files still count.
        if (!file) continue;
        for (gamefiles::ScriptEntry& entry : *file) {
            if (!entry.key || entry.value.is_block) continue;
            // Key and scalar are moved out of the parsed file, which is dropped after this loop.
            entries.push_back({std::move(*entry.key), std::move(entry.value.scalar), listed.name});
        }
    }
    return entries;
}

}  // namespace rk::gamedata
