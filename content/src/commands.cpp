// Command rows of script content: argument lists and conversion only.
#include "commands.hpp"

#include "dynasties.hpp"
#include "gamedata/src/view_date_param.hpp"
#include "gamefiles/src/game_context_param.hpp"
#include "gamefiles/src/localisation_param.hpp"
#include "trigger_file.hpp"

namespace rk::content {

using gamefiles::GameContext;

void register_content_commands(core::CommandTable& table) {
    using gamefiles::game_context;
    core::add_command(
        table, "evaluate_trigger",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc, const gamefiles::GameDate& date,
           std::string file, std::vector<std::string> path) -> Result<TriggerEvaluation> {
            return evaluate_trigger_in_file(context, *loc, date, file, path);
        },
        game_context(), gamefiles::localisation(), gamedata::view_date(), core::required<std::string>("file"),
        core::required<std::vector<std::string>>("path"));
    core::add_command(
        table, "scan_dynasties",
        [](const GameContext& context) -> Result<std::vector<Dynasty>> { return scan_dynasties(context); },
        game_context());
}

}  // namespace rk::content
