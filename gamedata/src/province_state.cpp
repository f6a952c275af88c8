#include "province_state.hpp"
// Placeholder until the replay lands.
namespace rk::gamedata {
void apply_province_state_statement(ProvinceStateAccumulator&, std::string_view, const gamefiles::ScriptValue&) {}
ProvinceStates province_state_at_date(const gamefiles::GameContext&, const gamefiles::GameDate&) { return {}; }
ProvinceStates province_start_states(const gamefiles::GameContext&) { return {}; }
}  // namespace rk::gamedata
