#include "diplomacy_check.hpp"

namespace rk::validation {

std::vector<Issue> validate_diplomacy(const gamefiles::GameContext&, const gamefiles::LocMap&, const gamefiles::GameDate&) {
    return {};
}

}  // namespace rk::validation
