/*
 * Turns parsed trade good definitions into rules, then multiplies out a weight per rule for one
 * province. spawn_rules_of takes over the parsed entries and moves the conditions out of them into
 * the rules. spawn_weights_for_province only reads those rules, so one set can be weighed against
 * many profiles; eval_spawn_condition judges the single conditions.
 */
#include "spawn_rules.hpp"

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <utility>

#include "gamedata/src/numbers.hpp"

namespace rk::trade {

namespace {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

double factor_or(const ScriptEntries& block, double fallback) {
    return gamedata::first_number<double>(block, "factor", gamedata::parse_f64).value_or(fallback);
}

SpawnModifier modifier_of(ScriptEntries& block) {
    SpawnModifier modifier{factor_or(block, 1.0), {}};
    // A repeated or unreadable factor is left out too, so it is never judged as a condition.
    for (ScriptEntry& entry : block)
        if (entry.key != "factor") modifier.conditions.push_back(std::move(entry));
    return modifier;
}

// Applied when no condition fails and none is unknown.
bool modifier_applies(const SpawnModifier& modifier, const SpawnProfile& profile) {
    bool unknown = false;
    for (const ScriptEntry& condition : modifier.conditions) {
        const ConditionOutcome outcome = condition.key
                                             ? eval_spawn_condition(*condition.key, condition.value, profile)
                                             : ConditionOutcome::Unknown;
        if (outcome == ConditionOutcome::Fails) return false;
        if (outcome == ConditionOutcome::Unknown) unknown = true;
    }
    // A modifier without conditions arrives here with unknown still false and so applies to every
    // province.
    return !unknown;
}

}  // namespace

std::vector<SpawnRule> spawn_rules_of(ScriptEntries definitions) {
    std::vector<SpawnRule> rules;
    std::unordered_set<std::string> met;
    for (ScriptEntry& definition : definitions) {
        if (!gamefiles::is_keyed_block(definition)) continue;
        // The key is recorded before the chance block is looked for; otherwise a later definition
        // could replace a first one without chance.
        if (!met.insert(*definition.key).second) continue;
        ScriptEntries& body = definition.value.block;
        const auto chance = std::ranges::find_if(body, [](const ScriptEntry& entry) { return entry.key == "chance"; });
        if (chance == body.end() || !chance->value.is_block) continue;
        ScriptEntries& block = chance->value.block;
        SpawnRule rule{*definition.key, {}, factor_or(block, 0.0)};
        for (ScriptEntry& entry : block)
            if (entry.key == "modifier" && entry.value.is_block) rule.modifiers.push_back(modifier_of(entry.value.block));
        rules.push_back(std::move(rule));
    }
    return rules;
}

std::vector<double> spawn_weights_for_province(const std::vector<SpawnRule>& rules, const SpawnProfile& profile) {
    std::vector<double> weights;
    weights.reserve(rules.size());
    for (const SpawnRule& rule : rules) {
        double w = rule.factor;
        for (const SpawnModifier& modifier : rule.modifiers) {
            // With factor 10 and applying modifiers of 0.5 and 0, w goes 10, 5, 0, and a third
            // modifier is not judged.
            if (w == 0.0) break;
            if (modifier_applies(modifier, profile)) w *= modifier.factor;
        }
        // Zero weights are pushed too, so weights[i] belongs to rules[i].
        weights.push_back(w);
    }
    return weights;
}

}  // namespace rk::trade
