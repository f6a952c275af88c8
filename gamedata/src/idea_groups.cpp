// Building the idea group list.
#include "idea_groups.hpp"

#include <optional>
#include <unordered_set>

#include "gamefiles/src/shared_loaders.hpp"

namespace rk::gamedata {

void to_json(Json& j, const IdeaGroupListEntry& v) {
    j = Json::object();
    j["key"] = v.key;
    j["name"] = v.name;
    j["category"] = v.category;
}

std::vector<IdeaGroupListEntry> load_idea_group_list(const gamefiles::GameContext& context,
                                                     const gamefiles::LocMap& loc) {
    std::vector<IdeaGroupListEntry> groups;
    std::unordered_set<std::string> accepted;
    for (const gamefiles::ScriptEntry& entry : gamefiles::load_layered_folder_scripts(context, "common/ideas")) {
        if (!entry.key || !entry.value.is_block) continue;
        // National idea sets have no category and are left out this way.
        std::optional<std::string> category = gamefiles::find_scalar(entry.value.block, "category");
        if (!category || (*category != "ADM" && *category != "DIP" && *category != "MIL")) continue;
        if (!accepted.insert(*entry.key).second) continue;
        groups.push_back({*entry.key, gamefiles::loc_or_humanized(loc, *entry.key), std::move(*category)});
    }
    return groups;
}

}  // namespace rk::gamedata
