#include "definitions.hpp"
// Placeholder until the reader lands.
namespace rk::gamedata {
std::vector<DefinitionRow> load_definitions(const gamefiles::GameContext&) { return {}; }
void to_json(Json& j, const ProvinceListEntry& v) { j = Json::object(); }
ProvinceListEntry province_list_entry(DefinitionRow&& row, const gamefiles::LocMap&) { return {row.id, {}}; }
std::vector<ProvinceListEntry> list_provinces(const gamefiles::GameContext&) { return {}; }
}  // namespace rk::gamedata
