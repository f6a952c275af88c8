#include "province_history.hpp"
// Placeholder until the record lands.
namespace rk::gamedata {
void to_json(Json& j, const ProvinceHistoryFields&) { j = Json::object(); }
bool is_province_history_key(std::string_view) { return false; }
void parse_province_history_field(ProvinceHistoryFields&, std::string_view, const gamefiles::ScriptValue&) {}
std::optional<bool> parse_yes_no(std::string_view) { return std::nullopt; }
void add_unique_entry(std::vector<std::string>&, std::string_view) {}
void remove_matching_entries(std::vector<std::string>&, std::string_view) {}
void to_json(Json& j, const RawStatement&) { j = Json::object(); }
void to_json(Json& j, const DatedBlock&) { j = Json::object(); }
std::string script_value_to_text(const gamefiles::ScriptValue&) { return {}; }
std::vector<DatedBlock> collect_dated_blocks(const gamefiles::ScriptEntries&, const gamefiles::GameDate&) { return {}; }
}  // namespace rk::gamedata
