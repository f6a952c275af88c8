// The rules of the layered trade-goods folder; apart from the rules
// themselves, which the fuzz target builds without the file layer.
#include "gamefiles/src/shared_loaders.hpp"
#include "spawn_rules.hpp"

namespace rk::trade {

std::vector<SpawnRule> read_spawn_rules(const gamefiles::GameContext& context) {
    return spawn_rules_of(gamefiles::load_layered_folder_scripts(context, "common/tradegoods"));
}

}  // namespace rk::trade
