// The idea group list: the groups a country can pick, each with its name and
// category, in file order.
#pragma once

#include <string>
#include <vector>

#include "core/src/json.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/localisation.hpp"

namespace rk::gamedata {

struct IdeaGroupListEntry {
    std::string key;
    std::string name;
    // "ADM", "DIP" or "MIL".
    std::string category;
    friend bool operator==(const IdeaGroupListEntry&, const IdeaGroupListEntry&) = default;
};

void to_json(Json& j, const IdeaGroupListEntry& v);

// The top-level blocks of common/ideas whose first "category" is exactly ADM,
// DIP or MIL; the first qualifying block of a key wins. The groups are read
// once per installation and mod and kept until the caches are cleared as a
// whole; only the names are looked up per call. Never fails.
std::vector<IdeaGroupListEntry> load_idea_group_list(const gamefiles::GameContext& context,
                                                     const gamefiles::LocMap& loc);

}  // namespace rk::gamedata
