// Command rows of the country planners: argument lists and conversion only.
#include "commands.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "country_create.hpp"
#include "gamefiles/src/game_context_param.hpp"

namespace rk::countries {

using gamefiles::GameContext;

void register_countries_commands(core::CommandTable& table) {
    core::add_command(
        table, "prepare_country_scaffold",
        [](const GameContext& context, std::uint32_t capital_id, std::string name, std::string adjective,
           std::optional<std::vector<std::string>> exclude_tags) -> Result<CountryScaffold> {
            return prepare_country_scaffold(context, capital_id, name, adjective, exclude_tags.value_or(std::vector<std::string>{}));
        },
        gamefiles::game_context(), core::required<std::uint32_t>("capitalId"), core::required<std::string>("name"),
        core::required<std::string>("adjective"), core::optional<std::vector<std::string>>("excludeTags"));
}

}  // namespace rk::countries
