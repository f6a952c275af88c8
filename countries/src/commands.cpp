// Command rows of the country planners: argument lists and conversion only.
#include "commands.hpp"

#include <optional>
#include <string>
#include <vector>

#include "country_blast_radius.hpp"
#include "country_deletion.hpp"
#include "gamedata/src/view_date_param.hpp"
#include "gamefiles/src/game_context_param.hpp"

namespace rk::countries {

using gamefiles::GameContext;

void register_countries_commands(core::CommandTable& table) {
    // Deleting a country: what it touches, then the edits.
    core::add_command(
        table, "get_country_blast_radius",
        [](const GameContext& context, gamefiles::GameDate date, std::string tag) -> Result<CountryBlastRadius> {
            return country_blast_radius(context, tag, date);
        },
        gamefiles::game_context(), gamedata::view_date(), core::required<std::string>("tag"));
    core::add_command(
        table, "prepare_country_deletion",
        [](const GameContext& context, gamefiles::GameDate date, std::string tag,
           std::optional<std::string> transfer_to) -> Result<std::vector<edits::TypedEdit>> {
            return plan_country_deletion(context, tag, date, transfer_to);
        },
        gamefiles::game_context(), gamedata::view_date(), core::required<std::string>("tag"),
        core::optional<std::string>("transferTo"));
}

}  // namespace rk::countries
