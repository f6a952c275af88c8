// The rules of the layered trade-goods folder; apart from the rules
// themselves, which the fuzz target builds without the file layer.
#include "spawn_rules.hpp"

namespace rk::trade {

std::vector<SpawnRule> read_spawn_rules(const gamefiles::GameContext& context) {
    return spawn_rules_of(read_trade_goods(context));
}

}  // namespace rk::trade
