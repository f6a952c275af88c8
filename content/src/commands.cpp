// Command rows of script content: argument lists and conversion only.
#include "commands.hpp"

#include "content_cache.hpp"

#include "decisions.hpp"
#include "dynasties.hpp"
#include "event_references.hpp"
#include "events.hpp"
#include "gamedata/src/view_date_param.hpp"
#include "gamefiles/src/game_context_param.hpp"
#include "gamefiles/src/localisation_param.hpp"
#include "missions.hpp"
#include "scripted_definitions.hpp"
#include "series_potential.hpp"
#include "on_actions.hpp"
#include "trigger_file.hpp"

namespace rk::content {

using gamefiles::GameContext;

namespace {

// An evaluation answered as its JSON text: a Json value of a full-size
// game's verdicts costs a quarter of the evaluation.
Result<core::JsonText> as_text(Result<TriggerEvaluation> evaluation) {
    // A failed evaluation passes through as its own failure; only a successful one is written out
    // as text.
    if (!evaluation) return evaluation.failure();
    core::JsonText text;
    write_json_text(*evaluation, text.text);
    return text;
}

}  // namespace

// Each entry pairs a name with a lambda and then one descriptor per lambda parameter, in the same
// order: the third descriptor supplies the third parameter. The quoted names are what callers send
// and need not match the C++ names, as with "seriesKey" for series_key. Adding or moving a
// parameter means changing both lists together.
void register_content_commands(core::CommandTable& table) {
    using gamefiles::game_context;
    core::add_command(
        table, "evaluate_trigger",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc, const gamefiles::GameDate& date,
           std::string file, std::vector<std::string> path) -> Result<core::JsonText> {
            // The localisation arrives as a shared pointer and is dereferenced only for the call,
            // so the map stays alive while the evaluation reads it.
            return as_text(evaluate_trigger_in_file(context, *loc, date, file, path));
        },
        game_context(), gamefiles::localisation(), gamedata::view_date(), core::required<std::string>("file"),
        core::required<std::vector<std::string>>("path"));
    core::add_command(
        table, "scan_dynasties",
        [](const GameContext& context) -> Result<std::vector<Dynasty>> { return scan_dynasties(context); },
        game_context());
    core::add_command(
        table, "get_mission_series",
        [](const GameContext& context) -> Result<core::JsonText> {
            // The cached text is shared and const, so the answer takes its own copy. The temporary
            // pointer lives until the end of this expression, long enough for that copy even if
            // the cache is cleared meanwhile.
            return core::JsonText{*cached_series_rows(context)};
        },
        game_context());
    core::add_command(
        table, "get_series_missions",
        [](const GameContext& context, std::string file, std::vector<std::string> path) -> Result<MissionSeries> {
            // The records are searched through a temporary shared pointer, so the found series has
            // to be returned by value; a reference into the list could outlive it. No localisation
            // is asked for, because the cached missions already carry their texts.
            return find_series(*cached_mission_series(context), file, path);
        },
        game_context(), core::required<std::string>("file"),
        core::required<std::vector<std::string>>("path"));
    // The tag is the one argument declared optional in this table: left out, it reaches
    // evaluate_series_potential as an empty optional instead of failing the call.
    core::add_command(
        table, "evaluate_series_potential",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc, const gamefiles::GameDate& date,
           std::optional<std::string> tag) -> Result<std::vector<SeriesEvaluation>> {
            return evaluate_series_potential(context, *loc, date, tag);
        },
        game_context(), gamefiles::localisation(), gamedata::view_date(), core::optional<std::string>("tag"));
    // All four caller arguments are strings, so the compiler cannot notice two swapped
    // descriptors. Keep seriesKey, file, dependent and prereq in the order of the lambda's
    // parameters.
    core::add_command(
        table, "mission_link_creates_cycle",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc, std::string series_key, std::string file,
           std::string dependent, std::string prereq) -> Result<bool> {
            return mission_link_creates_cycle(context, *loc, series_key, file, dependent, prereq);
        },
        game_context(), gamefiles::localisation(), core::required<std::string>("seriesKey"),
        core::required<std::string>("file"), core::required<std::string>("dependent"),
        core::required<std::string>("prereq"));
    core::add_command(
        table, "get_decisions",
        [](const GameContext& context) -> Result<core::JsonText> {
            // Rows carry just what the list shows; the file and path of a row are the arguments
            // get_decision takes to open the rest.
            return core::JsonText{*cached_decision_rows(context)};
        },
        game_context());
    core::add_command(
        table, "get_decision",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc, std::string file,
           std::vector<std::string> path) -> Result<DecisionDetail> {
            // Unlike events and mission series, cached decisions hold no texts, so the
            // localisation is passed in here and the titles are looked up for the one decision
            // opened.
            return find_decision(*cached_decisions(context), file, path, *loc);
        },
        game_context(), gamefiles::localisation(), core::required<std::string>("file"),
        core::required<std::vector<std::string>>("path"));
    // An empty path adds no conditions. get_decision fills in potentialPath and allowPath even
    // where the block is missing, so its hasPotential and hasAllow flags tell whether there is a
    // block behind each path.
    core::add_command(
        table, "evaluate_decision",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc, const gamefiles::GameDate& date,
           std::string file, std::vector<std::string> potential_path,
           std::vector<std::string> allow_path) -> Result<core::JsonText> {
            return as_text(evaluate_decision(context, *loc, date, file, potential_path, allow_path));
        },
        game_context(), gamefiles::localisation(), gamedata::view_date(), core::required<std::string>("file"),
        core::required<std::vector<std::string>>("potentialPath"),
        core::required<std::vector<std::string>>("allowPath"));
    core::add_command(
        table, "get_scripted_definitions",
        [](const GameContext& context) -> Result<std::vector<ScriptedDefinition>> {
            // Copies the whole vector out of the shared cache, as the answer owns its value and
            // the cached records must stay unchanged for other callers.
            return *cached_scripted_definitions(context);
        },
        game_context());
    // Takes no game context: the scaffold is asked for with the two strings alone, kind first and
    // name second.
    core::add_command(
        table, "scaffold_scripted",
        [](std::string kind, std::string name) -> Result<StatementScaffold> { return scaffold_scripted(kind, name); },
        core::required<std::string>("kind"), core::required<std::string>("name"));
    core::add_command(
        table, "get_events",
        [](const GameContext& context) -> Result<core::JsonText> {
            return core::JsonText{*cached_event_rows(context)};
        },
        game_context());
    core::add_command(
        table, "get_event",
        [](const GameContext& context, std::string file, std::vector<std::string> path) -> Result<GameEvent> {
            // The event comes from the cache with its texts already in place, which is why this
            // command has no localisation parameter.
            return find_event(*cached_events(context), file, path);
        },
        game_context(), core::required<std::string>("file"),
        core::required<std::vector<std::string>>("path"));
    core::add_command(
        table, "find_event_references",
        [](const GameContext& context, std::string id) -> Result<std::vector<EventReference>> {
            // The id is handed on as the caller wrote it, as text, while next_event_id answers
            // with a bare number.
            return find_event_references_in_files(context, id);
        },
        game_context(), core::required<std::string>("id"));
    core::add_command(
        table, "next_event_id",
        [](const GameContext& context, std::string event_namespace) -> Result<std::uint64_t> {
            // The number is worked out from the cached events, so an event written to a file after
            // they were read counts only once the cache has been made again. The argument is
            // called "namespace" for callers; the parameter needs another name because that word
            // is reserved in C++.
            return next_event_id(*cached_events(context), event_namespace);
        },
        game_context(), core::required<std::string>("namespace"));
    core::add_command(
        table, "evaluate_event",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc, const gamefiles::GameDate& date,
           std::string file, std::vector<std::string> trigger_path) -> Result<core::JsonText> {
            // triggerPath is the path of the trigger block itself, not of the event that get_event
            // takes.
            return as_text(evaluate_event(context, *loc, date, file, trigger_path));
        },
        game_context(), gamefiles::localisation(), gamedata::view_date(), core::required<std::string>("file"),
        core::required<std::vector<std::string>>("triggerPath"));
    core::add_command(
        table, "get_on_actions",
        [](const GameContext& context) -> Result<std::vector<OnActionHook>> { return *cached_on_actions(context); },
        game_context());
    core::add_command(
        table, "scaffold_on_action",
        [](std::string hook) -> Result<StatementScaffold> { return scaffold_on_action(hook); },
        core::required<std::string>("hook"));
}

}  // namespace rk::content
