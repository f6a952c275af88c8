// The nine named checks and the two ways of running them: one domain by
// name, or all of them in table order. Nothing is cached between calls.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/localisation.hpp"
#include "issue.hpp"

namespace rk::validation {

// Every check reads its own files and cannot fail: a missing input counts as
// empty. The domain name is handed in for the checks that one function
// serves for two rows.
using ValidationCheck = std::vector<Issue> (*)(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                               const gamefiles::GameDate& date, std::string_view domain);

struct ValidationDomain {
    std::string_view name;
    ValidationCheck check = nullptr;
};

// In the order of validate_all's answer.
extern const std::array<ValidationDomain, 9> VALIDATION_DOMAINS;

// One report per row, in row order, the checks run one after another.
std::vector<DomainReport> run_domain_checks(std::span<const ValidationDomain> rows, const gamefiles::GameContext& context,
                                            const gamefiles::LocMap& loc, const gamefiles::GameDate& date);

// The issues of the row named exactly `domain` (byte for byte);
// "Unknown validation domain: {}" when none is.
Result<std::vector<Issue>> validate_domain(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                           const gamefiles::GameDate& date, std::string_view domain);

std::vector<DomainReport> validate_all_domains(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                               const gamefiles::GameDate& date);

}  // namespace rk::validation
