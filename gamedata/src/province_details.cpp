#include "province_details.hpp"
// Placeholder until the details land.
namespace rk::gamedata {
void to_json(Json& j, const ProvinceGeography&) { j = Json::object(); }
void to_json(Json& j, const ProvinceDetails&) { j = Json::object(); }
ProvinceDetails build_province_details(const gamefiles::GameContext&, const gamefiles::LocMap&, std::uint32_t id,
                                       const gamefiles::GameDate&) {
    return ProvinceDetails{.id = id};
}
std::unordered_map<std::uint32_t, std::vector<std::string>> province_list_index(const gamefiles::ScriptEntries&) {
    return {};
}
}  // namespace rk::gamedata
