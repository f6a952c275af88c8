// One province as the province panel shows it at the view date: its history
// file, names, history values at the start and at the date, the statements
// no field models, its dated blocks and where it lies in the geography.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/src/json.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/localisation.hpp"
#include "gamefiles/src/northgate.hpp"
#include "key_records.hpp"
#include "province_history.hpp"

namespace rk::gamedata {

struct ProvinceGeography {
    std::optional<KeyName> area;
    std::optional<KeyName> region;
    std::optional<KeyName> superregion;
    std::optional<KeyName> trade_node;
    std::optional<KeyName> climate;
    std::optional<KeyName> winter;
    bool impassable = false;
    std::optional<KeyName> monsoon;
    std::optional<KeyName> continent;
    std::optional<KeyName> terrain_override;
    bool water = false;
};
void to_json(Json& j, const ProvinceGeography& v);

struct ProvinceDetails {
    std::uint32_t id = 0;
    std::string file;
    bool exists = false;
    std::string localized_name;
    std::string definition_name;
    std::optional<std::string> owner;
    ProvinceHistoryFields top_level;
    ProvinceHistoryFields effective_1444;
    std::vector<RawStatement> raw_remainder;
    std::vector<DatedBlock> dated_blocks;
    ProvinceGeography geography;
};
void to_json(Json& j, const ProvinceDetails& v);

// Never fails: missing or malformed files leave parts empty.
ProvinceDetails build_province_details(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                       std::uint32_t id, const gamefiles::GameDate& view_date);

// Province id to the keys of the top-level blocks that list it, in file order.
std::unordered_map<std::uint32_t, std::vector<std::string>> province_list_index(
    const gamefiles::ScriptEntries& entries);

}  // namespace rk::gamedata
