// The trade facts of each land province at a date, for the trade boxes of
// the trade-node map mode: its centre-of-trade level, whether it is
// coastal, and its province modifiers that touch trade power or value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "gamedata/src/key_records.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/localisation.hpp"
#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/registry.hpp"

namespace rk::trade {

struct TradeDetailsEntry {
    std::uint32_t id = 0;
    // 1, 2 or 3.
    std::optional<std::int64_t> cot;
    bool coastal = false;
    std::vector<gamedata::KeyName> modifiers;
};

void to_json(Json& j, const TradeDetailsEntry& v);

// What a province's history has said of trade so far.
struct ProvinceTradeState {
    std::optional<std::int64_t> center_of_trade;
    // In order of addition, each once.
    std::vector<std::string> modifiers;
    std::unordered_set<std::string> modifier_set;
};

// center_of_trade (a number, cut towards zero), add_province_modifier and
// add_permanent_province_modifier (their name, once), remove_province_modifier
// (every occurrence); any other statement changes nothing.
void apply_trade_history_statement(ProvinceTradeState& state, std::string_view key,
                                   const gamefiles::ScriptValue& value);

// Event modifier key to display name, for the modifiers whose block has a
// top-level key holding "trade_power" or "trade_value" in any ASCII case.
std::unordered_map<std::string, std::string> trade_modifier_names(
    const std::vector<gamefiles::RegistryEntry>& event_modifiers);

// Every non-water province history file with a centre of trade of level 1
// to 3 or a trade modifier in force, sorted by id (files of one id in index
// order). cached_coastal_provinces's errors end it.
Result<std::vector<TradeDetailsEntry>> load_trade_details(const gamefiles::GameContext& context,
                                                          const gamefiles::LocMap& loc,
                                                          const gamefiles::GameDate& date);

}  // namespace rk::trade
