// The chance rules of the trade goods (the "chance" blocks of
// common/tradegoods) and the weight each rule gives one province.
#pragma once

#include <string>
#include <vector>

#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/northgate.hpp"
#include "spawn_condition.hpp"

namespace rk::trade {

struct SpawnModifier {
    // 1 when the block gives no readable factor.
    double factor = 1.0;
    // Every entry but "factor", in file order; keyless entries stay (and are
    // unknown when tested).
    gamefiles::ScriptEntries conditions;
};

struct SpawnRule {
    std::string good;
    std::vector<SpawnModifier> modifiers;
    // 0 when the chance block gives no readable factor.
    double factor = 0.0;
};

// The rules in definition order: files in listing order, entries in file
// order. The first definition of a good decides, also when it has no
// chance block; a good without one has no rule. Never fails.
std::vector<SpawnRule> read_spawn_rules(const gamefiles::GameContext& context);

// The rules of parsed definition files, taken file after file.
std::vector<SpawnRule> spawn_rules_of(gamefiles::ScriptEntries definitions);

// One weight per rule, in rule order: the base factor times the factor of
// every modifier whose conditions all hold. An unknown condition keeps its
// modifier off; a weight of zero stops the walk.
std::vector<double> spawn_weights_for_province(const std::vector<SpawnRule>& rules, const SpawnProfile& profile);

}  // namespace rk::trade
