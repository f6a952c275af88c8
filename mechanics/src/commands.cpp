// Command rows of the mechanics editor: argument lists and conversion only.
#include "commands.hpp"

#include <string>
#include <vector>

#include "gamefiles/src/game_context_param.hpp"
#include "gamefiles/src/localisation_param.hpp"
#include "mechanic_family_descriptor.hpp"
#include "mechanics_loader.hpp"

namespace rk::mechanics {

using gamefiles::GameContext;

void register_mechanics_commands(core::CommandTable& table) {
    core::add_command(table, "get_mechanic_families",
                      []() -> Result<std::vector<MechanicFamily>> { return list_mechanic_families(); });
    core::add_command(
        table, "get_mechanic_family",
        [](std::string family) -> Result<MechanicFamily> { return find_mechanic_family(family); },
        core::required<std::string>("family"));
    core::add_command(
        table, "get_mechanics",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc,
           std::string family) -> Result<MechanicsList> { return load_mechanics(context, *loc, family); },
        gamefiles::game_context(), gamefiles::localisation(), core::required<std::string>("family"));
}

}  // namespace rk::mechanics
