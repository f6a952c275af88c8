#include "history_lookups.hpp"
// Placeholder until the lookups land.
namespace rk::gamedata {
std::optional<CountryHistoryFile> find_country_history_file(const gamefiles::GameContext&, std::string_view) {
    return std::nullopt;
}
std::unordered_set<std::uint32_t> load_water_province_set(const gamefiles::GameContext&) { return {}; }
}  // namespace rk::gamedata
