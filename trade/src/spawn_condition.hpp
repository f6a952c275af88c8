// The province profile the chance conditions of trade goods are judged on,
// and the judging of one condition with three outcomes. The conditions see
// the profile only: keys about countries, owners or flags get fixed answers,
// and every other key is unknown.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "gamefiles/src/northgate.hpp"

namespace rk::trade {

// An absent text is a field that is not known; the numbers are 0 then.
struct SpawnProfile {
    std::optional<std::string> terrain;
    std::optional<std::string> climate;  // "tropical", "arid" or "arctic"
    std::optional<std::string> winter;   // "mild_winter", "normal_winter" or "severe_winter"
    std::optional<std::string> area;
    std::optional<std::string> region;
    std::optional<std::string> continent;
    std::optional<std::string> culture_group;
    std::optional<std::string> religion_group;
    double native_size = 0.0;
    double development = 0.0;
    std::uint32_t province_id = 0;
};

enum class ConditionOutcome : std::uint8_t { Holds, Fails, Unknown };

// A condition nested deeper than this below its modifier is unknown, so no
// mod's nesting can exhaust the stack of the thread that judges it.
inline constexpr int kMaxConditionLevels = 1000;

// Keys compared byte for byte: "OR", "AND" and "NOT" only in capitals.
ConditionOutcome eval_spawn_condition(std::string_view key, const gamefiles::ScriptValue& value,
                                      const SpawnProfile& profile);

}  // namespace rk::trade
