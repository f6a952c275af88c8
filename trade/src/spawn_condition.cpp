#include "spawn_condition.hpp"

#include <array>
#include <utility>

#include "gamedata/src/numbers.hpp"

namespace rk::trade {

namespace {

using gamefiles::ScriptEntries;
using gamefiles::ScriptValue;

// The profile's text fields that a scalar condition compares with its value.
using TextField = std::optional<std::string> SpawnProfile::*;
constexpr std::array<std::pair<std::string_view, TextField>, 8> kTextConditions = {{
    {"area", &SpawnProfile::area},
    {"region", &SpawnProfile::region},
    {"continent", &SpawnProfile::continent},
    {"has_terrain", &SpawnProfile::terrain},
    {"has_climate", &SpawnProfile::climate},
    {"has_winter", &SpawnProfile::winter},
    {"culture_group", &SpawnProfile::culture_group},
    {"religion_group", &SpawnProfile::religion_group},
}};

ConditionOutcome verdict(bool holds) { return holds ? ConditionOutcome::Holds : ConditionOutcome::Fails; }

// At least v: a value that is no number is unknown; NaN on either side fails.
ConditionOutcome at_least(double field, std::string_view text) {
    const std::optional<double> v = gamedata::parse_f64(text);
    if (!v) return ConditionOutcome::Unknown;
    return verdict(field >= *v);
}

ConditionOutcome eval_scalar(std::string_view key, std::string_view v, const SpawnProfile& profile) {
    for (const auto& [name, field] : kTextConditions)
        if (key == name) return verdict((profile.*field).has_value() && *(profile.*field) == v);
    if (key == "province_id") {
        const std::optional<std::uint32_t> id = gamedata::parse_u32(v);
        if (!id) return ConditionOutcome::Unknown;
        return verdict(*id == profile.province_id);
    }
    if (key == "native_size") return at_least(profile.native_size, v);
    if (key == "development_discounting_tribal") return at_least(profile.development, v);
    if (key == "has_country_flag" || key == "is_random_new_world") return verdict(v != "yes");
    if (key == "normal_or_historical_nations") return verdict(v == "yes");
    return ConditionOutcome::Unknown;
}

ConditionOutcome eval_at(std::string_view key, const ScriptValue& value, const SpawnProfile& profile, int level);

// OR, AND and NOT walk their children until one decides: `decisive` is the
// outcome of a child that ends the walk, `ends_as` what the block then is,
// and `otherwise` what it is when no child decided and none was unknown.
ConditionOutcome walk_children(const ScriptEntries& children, const SpawnProfile& profile, int level,
                               ConditionOutcome decisive, ConditionOutcome ends_as, ConditionOutcome otherwise) {
    bool unknown = false;
    for (const gamefiles::ScriptEntry& child : children) {
        const ConditionOutcome outcome =
            child.key ? eval_at(*child.key, child.value, profile, level + 1) : ConditionOutcome::Unknown;
        if (outcome == decisive) return ends_as;
        if (outcome == ConditionOutcome::Unknown) unknown = true;
    }
    return unknown ? ConditionOutcome::Unknown : otherwise;
}

ConditionOutcome eval_at(std::string_view key, const ScriptValue& value, const SpawnProfile& profile, int level) {
    using enum ConditionOutcome;
    if (level > kMaxConditionLevels) return Unknown;
    if (!value.is_block) return eval_scalar(key, value.scalar, profile);
    if (key == "OR") return walk_children(value.block, profile, level, Holds, Holds, Fails);
    if (key == "AND") return walk_children(value.block, profile, level, Fails, Fails, Holds);
    if (key == "NOT") return walk_children(value.block, profile, level, Holds, Fails, Holds);
    return Unknown;
}

}  // namespace

ConditionOutcome eval_spawn_condition(std::string_view key, const ScriptValue& value, const SpawnProfile& profile) {
    return eval_at(key, value, profile, 1);
}

}  // namespace rk::trade
