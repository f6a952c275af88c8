// What the Technology view reads in one call: the technology tables and the
// technology groups of common/technology.txt, each group with its starting
// level and starting cost modifier. The mod's common/technology.txt replaces
// the base game's whole, as the game reads one such file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/localisation.hpp"
#include "technology_tables.hpp"

namespace rk::mechanics {

inline constexpr std::string_view kTechnologyGroupsFile = "common/technology.txt";

// One keyed block of the first "groups" block.
struct TechGroup {
    std::string key;
    // The key's localisation, else the key humanized.
    std::string name;
    std::string file{kTechnologyGroupsFile};
    // The first statement of each key, trimmed; absent when it is a block.
    std::optional<std::string> start_level;
    std::optional<std::string> start_cost_modifier;
    // The other keys, scalars and blocks alike, each once.
    std::vector<std::string> raw_extra;
};
// Keys "key", "name", "file", "startLevel", "startCostModifier", "rawExtra".
void to_json(Json& j, const TechGroup& v);

struct TechnologyCatalog {
    std::vector<TechTable> tables;
    std::vector<TechGroup> groups;
};
// Keys "tables", "groups".
void to_json(Json& j, const TechnologyCatalog& v);

// The groups of common/technology.txt's bytes, in file order.
std::vector<TechGroup> read_technology_groups(std::string bytes, const gamefiles::LocMap& loc);

// The tables and the groups; a missing or unreadable common/technology.txt
// gives no groups. Never fails once the context is open.
TechnologyCatalog load_technology_catalog(const gamefiles::GameContext& context, const gamefiles::LocMap& loc);

}  // namespace rk::mechanics
