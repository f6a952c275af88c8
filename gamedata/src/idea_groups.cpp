// Building the idea group list from the memoised groups of common/ideas.
#include "idea_groups.hpp"

#include <memory>
#include <optional>
#include <unordered_set>

#include "gamefiles/src/memo_cache.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/shared_loaders.hpp"

namespace rk::gamedata {

namespace {

// A qualifying group without its name: the name depends on the localisation,
// which has its own cache, so only this part is kept.
struct IdeaGroupCategory {
    std::string key;
    std::string category;
};

using IdeaGroupCategories = std::vector<IdeaGroupCategory>;

IdeaGroupCategories load_idea_group_categories(const gamefiles::GameContext& context) {
    IdeaGroupCategories groups;
    std::unordered_set<std::string> accepted;
    for (const gamefiles::ScriptEntry& entry : gamefiles::load_layered_folder_scripts(context, "common/ideas")) {
        if (!entry.key || !entry.value.is_block) continue;
        // National idea sets have no category and are left out this way.
        std::optional<std::string> category = gamefiles::find_scalar(entry.value.block, "category");
        if (!category || (*category != "ADM" && *category != "DIP" && *category != "MIL")) continue;
        if (!accepted.insert(*entry.key).second) continue;
        groups.push_back({*entry.key, std::move(*category)});
    }
    return groups;
}

// Parsing the whole folder is most of a call's cost, and the country panel
// asks for the list each time it opens.
std::shared_ptr<const IdeaGroupCategories> cached_idea_group_categories(const gamefiles::GameContext& context) {
    static gamefiles::MemoCache<gamefiles::CacheKey, IdeaGroupCategories> cache(
        gamefiles::CacheSlot::IdeaGroupCategories);
    return cache.get_or_compute(gamefiles::cache_key(context), [&] { return load_idea_group_categories(context); });
}

}  // namespace

void to_json(Json& j, const IdeaGroupListEntry& v) {
    j = Json::object();
    j["key"] = v.key;
    j["name"] = v.name;
    j["category"] = v.category;
}

std::vector<IdeaGroupListEntry> load_idea_group_list(const gamefiles::GameContext& context,
                                                     const gamefiles::LocMap& loc) {
    std::shared_ptr<const IdeaGroupCategories> categories = cached_idea_group_categories(context);
    std::vector<IdeaGroupListEntry> groups;
    groups.reserve(categories->size());
    for (const IdeaGroupCategory& group : *categories)
        groups.push_back({group.key, gamefiles::loc_or_humanized(loc, group.key), group.category});
    return groups;
}

}  // namespace rk::gamedata
