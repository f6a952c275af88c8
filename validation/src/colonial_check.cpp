#include "colonial_check.hpp"

namespace rk::validation {

std::vector<Issue> validate_colonial_membership(const gamefiles::GameContext&, const gamefiles::LocMap&,
                                                std::string_view) {
    return {};
}

}  // namespace rk::validation
