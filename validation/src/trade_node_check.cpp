#include "trade_node_check.hpp"

namespace rk::validation {

std::vector<Issue> validate_trade_nodes(const gamefiles::GameContext&, const gamefiles::LocMap&, const gamefiles::GameDate&) {
    return {};
}

}  // namespace rk::validation
