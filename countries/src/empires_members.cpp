// Collecting the empire's member provinces.
#include "empires_members.hpp"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "empires_dated_flag.hpp"
#include "gamedata/src/definitions.hpp"
#include "gamefiles/src/province_history_index.hpp"

namespace rk::countries {

void to_json(Json& j, const HreMembers& v) {
    j = Json::object();
    j["provinceCount"] = v.province_ids.size();
    j["provinceIds"] = v.province_ids;
    j["date"] = gamefiles::to_string(v.date);
}

HreMembers load_hre_members(const gamefiles::GameContext& context, const gamefiles::GameDate& date) {
    const std::shared_ptr<const gamefiles::ProvinceHistoryIndex> index =
        gamefiles::cached_province_history_files(gamefiles::cache_key(context), context);
    // A history file whose id no definition row has is no province of the
    // map, whatever it says.
    std::unordered_set<std::uint32_t> on_map;
    for (const gamedata::DefinitionRow& row : gamedata::load_definitions(context, gamedata::DefinitionRows::Loaded)) on_map.insert(row.id);
    HreMembers members;
    members.date = date;
    for (const gamefiles::ProvinceHistoryFile& file : *index) {
        if (file.entries && on_map.contains(file.province_id) && dated_flag_at(*file.entries, "hre", date))
            members.province_ids.push_back(file.province_id);
    }
    // A province with two files is a member when either says so, listed once.
    std::ranges::sort(members.province_ids);
    members.province_ids.erase(std::ranges::unique(members.province_ids).begin(), members.province_ids.end());
    return members;
}

}  // namespace rk::countries
