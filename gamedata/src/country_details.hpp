// One country as the country panel shows it at the view date: where it is
// defined, its colours and names, its history values at that date, its
// characters, name pools, national ideas and dated history blocks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/localisation.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "name_pools.hpp"
#include "national_ideas.hpp"
#include "province_history.hpp"
#include "rulers.hpp"

namespace rk::gamedata {

struct CountryDetails {
    // As requested, letter case kept.
    std::string tag;
    std::string name;
    std::string localized_name;
    std::optional<std::string> adjective;
    std::optional<gamefiles::Rgb> color;
    std::optional<std::string> country_file;
    std::optional<std::string> history_file;
    std::optional<std::vector<std::int64_t>> revolutionary_colors;
    std::optional<std::string> graphical_culture;
    std::optional<std::string> government;
    std::optional<std::string> government_name;
    std::optional<std::int64_t> government_rank;
    std::optional<std::string> religion;
    std::optional<std::string> religion_name;
    std::optional<std::string> primary_culture;
    std::optional<std::string> primary_culture_name;
    std::optional<std::string> technology_group;
    std::optional<std::string> technology_group_name;
    std::optional<std::string> unit_type;
    std::optional<std::string> national_focus;
    std::optional<double> mercantilism;
    bool elector = false;
    std::vector<std::string> government_reforms;
    std::vector<std::string> accepted_cultures;
    std::vector<std::string> historical_rivals;
    std::vector<std::string> historical_friends;
    std::optional<std::uint32_t> capital;
    std::optional<std::string> capital_name;
    std::optional<Character> ruler;
    std::optional<std::string> ruler_reason;
    std::optional<Character> queen;
    std::optional<Character> heir;
    NamePools name_pools;
    std::vector<std::string> historical_idea_groups;
    std::vector<std::string> historical_units;
    std::optional<NationalIdeas> ideas;
    std::vector<DatedBlock> dated_blocks;
};
// 37 keys in field order; absent values and a non-finite mercantilism as null.
void to_json(Json& j, const CountryDetails& v);

// The only error is the tag check, made before any file is read; missing or
// unreadable files leave their values empty.
Result<CountryDetails> load_country_details(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                            std::string_view tag, const gamefiles::GameDate& view_date);

}  // namespace rk::gamedata
