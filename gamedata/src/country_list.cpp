// Building the sorted country list.
#include "country_list.hpp"

#include <algorithm>
#include <unordered_set>

#include "country_colors.hpp"
#include "country_tags.hpp"
#include "gamefiles/src/text_case.hpp"
#include "core/src/json_optional.hpp"

namespace rk::gamedata {

void to_json(Json& j, const CountryListEntry& v) {
    j = Json::object();
    j["tag"] = v.tag;
    j["name"] = v.name;
    put_optional(j, "color", v.color);
}

std::vector<CountryListEntry> load_country_list(const gamefiles::GameContext& context, const gamefiles::LocMap& loc) {
    std::shared_ptr<const CountryColorMap> colors = cached_country_tags(gamefiles::cache_key(context), context);
    std::vector<CountryListEntry> list;
    // A tag declared again (merged mods do this) is the country of its first
    // declaration, the one a deletion and the country panel read.
    std::unordered_set<std::string> listed;
    for (CountryTagEntry& entry : collect_country_tag_entries(context)) {
        if (!listed.insert(entry.tag).second) continue;
        CountryListEntry row{.tag = std::move(entry.tag), .name = {}, .color = std::nullopt};
        row.name = gamefiles::loc_or_humanized(loc, row.tag);
        if (auto it = colors->find(row.tag); it != colors->end()) row.color = it->second;
        list.push_back(std::move(row));
    }
    std::ranges::stable_sort(list, [](const CountryListEntry& a, const CountryListEntry& b) {
        return gamefiles::less_ignore_case(a.name, b.name);
    });
    return list;
}

}  // namespace rk::gamedata
