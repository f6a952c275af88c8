// Reading the country tag declarations and checking a tag's form.
#include "country_tags.hpp"

#include <algorithm>

#include "core/src/ascii_case.hpp"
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

Result<void> validate_country_tag(std::string_view tag) {
    if (tag.size() == 3 && std::ranges::all_of(tag, core::is_ascii_alnum)) return {};
    return fail("Invalid country tag: " + std::string(tag));
}

}  // namespace rk::gamedata
