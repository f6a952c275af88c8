// The evaluation world: the read-only picture of the game at one date that
// trigger blocks are judged against (countries with what they hold and
// believe, province facts, wars, subjects, the emperor, installed DLC and the
// scripted triggers). Built once per installation, mod and date and shared
// through its memo cache.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/localisation.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "scripted_triggers.hpp"

namespace rk::content {

using ProvinceSet = std::unordered_set<std::uint32_t>;

struct EvalCountry {
    std::string tag;
    // From the first top-level statement of the history file; dated blocks
    // do not change them.
    std::optional<std::string> religion;
    std::optional<std::string> primary_culture;
    std::optional<std::string> government;
    std::optional<std::string> technology_group;
    std::optional<std::uint32_t> capital;
    // Of the latest monarch on or before the date.
    std::optional<std::string> ruler_dynasty;
    std::optional<std::string> overlord;
    ProvinceSet owned_provinces;
    ProvinceSet cores;
    // Owned provinces that are not water.
    std::uint64_t num_of_cities = 0;
    float total_development = 0;
    bool capital_in_hre = false;
    bool is_emperor = false;
};

struct EvalWar {
    std::unordered_set<std::string> attackers;
    std::unordered_set<std::string> defenders;
};

struct EvalWorld {
    std::uint32_t year = 0;
    // One record per tag of the country list; a country exists at the date
    // when it owns a province.
    std::unordered_map<std::string, EvalCountry> countries;
    std::vector<EvalWar> active_wars;
    std::unordered_map<std::uint32_t, std::string> province_owners;
    std::unordered_map<std::uint32_t, std::string> province_religions;
    std::unordered_map<std::uint32_t, std::string> province_cultures;
    std::unordered_map<std::uint32_t, std::string> province_trade_goods;
    std::unordered_map<std::string, std::string> culture_groups;
    std::unordered_map<std::string, std::string> religion_groups;
    std::unordered_map<std::string, ProvinceSet> continents;
    std::unordered_map<std::uint32_t, std::string> province_areas;
    std::unordered_map<std::uint32_t, std::string> province_regions;
    std::unordered_map<std::uint32_t, std::string> province_superregions;
    // Subject -> overlord.
    std::unordered_map<std::string, std::string> overlords;
    std::unordered_set<std::string> dlc_names;
    // Shared read-only with the table's cache: a world never changes it.
    std::shared_ptr<const ScriptedTriggerTable> scripted_triggers = std::make_shared<const ScriptedTriggerTable>();
};

// Never fails: a missing or unreadable source contributes nothing.
EvalWorld build_eval_world(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                           const gamefiles::GameDate& date);

std::shared_ptr<const EvalWorld> cached_eval_world(const gamefiles::DatedCacheKey& key,
                                                   const gamefiles::GameContext& context,
                                                   const gamefiles::LocMap& loc);

}  // namespace rk::content
