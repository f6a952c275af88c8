// Command rows of script content: argument lists and conversion only.
#include "commands.hpp"

#include "dynasties.hpp"
#include "event_references.hpp"
#include "events.hpp"
#include "gamedata/src/view_date_param.hpp"
#include "gamefiles/src/game_context_param.hpp"
#include "gamefiles/src/localisation_param.hpp"
#include "on_actions.hpp"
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
    core::add_command(
        table, "get_events",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc) -> Result<std::vector<GameEvent>> {
            return read_events(context, *loc);
        },
        game_context(), gamefiles::localisation());
    core::add_command(
        table, "find_event_references",
        [](const GameContext& context, std::string id) -> Result<std::vector<EventReference>> {
            return find_event_references_in_files(context, id);
        },
        game_context(), core::required<std::string>("id"));
    core::add_command(
        table, "next_event_id",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc,
           std::string event_namespace) -> Result<std::uint64_t> {
            return next_event_id(context, *loc, event_namespace);
        },
        game_context(), gamefiles::localisation(), core::required<std::string>("namespace"));
    core::add_command(
        table, "evaluate_event",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc, const gamefiles::GameDate& date,
           std::string file, std::vector<std::string> trigger_path) -> Result<TriggerEvaluation> {
            return evaluate_event(context, *loc, date, file, trigger_path);
        },
        game_context(), gamefiles::localisation(), gamedata::view_date(), core::required<std::string>("file"),
        core::required<std::vector<std::string>>("triggerPath"));
    core::add_command(
        table, "get_on_actions",
        [](const GameContext& context) -> Result<std::vector<OnActionHook>> { return read_on_actions(context); },
        game_context());
    core::add_command(
        table, "scaffold_on_action",
        [](std::string hook) -> Result<StatementScaffold> { return scaffold_on_action(hook); },
        core::required<std::string>("hook"));
}

}  // namespace rk::content
