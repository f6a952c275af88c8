// The country list: every declared country with its display name and map
// colour, sorted by name for the editor's pickers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/src/json.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/localisation.hpp"
#include "gamefiles/src/script_queries.hpp"

namespace rk::gamedata {

struct CountryListEntry {
    std::string tag;
    std::string name;
    std::optional<gamefiles::Rgb> color;
    friend bool operator==(const CountryListEntry&, const CountryListEntry&) = default;
};

void to_json(Json& j, const CountryListEntry& v);

// One entry per tag (the first declaration; tags compared as written),
// stably sorted by name
// ignoring case. The tag files are read afresh; the colours come from the
// memoised map. Never fails.
std::vector<CountryListEntry> load_country_list(const gamefiles::GameContext& context, const gamefiles::LocMap& loc);

}  // namespace rk::gamedata
