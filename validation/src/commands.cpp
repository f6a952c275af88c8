// Command rows of the checks: argument lists and conversion only. The
// context, the localisation and the date come before the domain, so a bad
// path or date is reported before an unknown domain.
#include "commands.hpp"

#include <string>
#include <vector>

#include "gamedata/src/view_date_param.hpp"
#include "gamefiles/src/game_context_param.hpp"
#include "gamefiles/src/localisation_param.hpp"
#include "validation.hpp"

namespace rk::validation {

void register_validation_commands(core::CommandTable& table) {
    core::add_command(
        table, "validate",
        [](const gamefiles::GameContext& context, const gamefiles::SharedLocMap& loc, const gamefiles::GameDate& date,
           std::string domain) -> Result<std::vector<Issue>> { return validate_domain(context, *loc, date, domain); },
        gamefiles::game_context(), gamefiles::localisation(), gamedata::view_date(), core::required<std::string>("domain"));
    core::add_command(
        table, "validate_all",
        [](const gamefiles::GameContext& context, const gamefiles::SharedLocMap& loc,
           const gamefiles::GameDate& date) -> Result<std::vector<DomainReport>> {
            return validate_all_domains(context, *loc, date);
        },
        gamefiles::game_context(), gamefiles::localisation(), gamedata::view_date());
}

}  // namespace rk::validation
