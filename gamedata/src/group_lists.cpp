#include "group_lists.hpp"
// Placeholder until the lists land.
namespace rk::gamedata {
void to_json(Json& j, const GroupMemberEntry&) { j = Json::object(); }
std::vector<GroupMemberEntry> load_culture_list(const gamefiles::GameContext&, const gamefiles::LocMap&) { return {}; }
std::vector<GroupMemberEntry> load_religion_list(const gamefiles::GameContext&, const gamefiles::LocMap&) { return {}; }
std::vector<KeyName> load_culture_group_list(const gamefiles::GameContext&, const gamefiles::LocMap&) { return {}; }
std::vector<KeyName> load_religion_group_list(const gamefiles::GameContext&, const gamefiles::LocMap&) { return {}; }
}  // namespace rk::gamedata
