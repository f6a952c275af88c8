// Command rows of the trade network: argument lists and conversion only;
// the work is in the modules.
#include "commands.hpp"

#include "gamedata/src/view_date_param.hpp"
#include "gamefiles/src/game_context_param.hpp"
#include "gamefiles/src/localisation_param.hpp"
#include "chance_rebalance.hpp"
#include "route_geometry.hpp"
#include "trade_details.hpp"
#include "trade_good_scaffold.hpp"
#include "trade_goods.hpp"
#include "trade_network.hpp"
#include "trade_scaffolds.hpp"

namespace rk::trade {

using gamefiles::GameContext;

// Fills the table with one row per command: its name, a lambda that forwards to the module doing
// the work, and descriptors that say where each argument comes from. Descriptors match the
// lambda's parameters by position, so the two lists must keep the same order. The lambdas capture
// nothing; whatever a command needs, such as the game context, the localisation or the date,
// arrives as a parameter. Failures travel back through the Result that each lambda returns.
void register_trade_commands(core::CommandTable& table) {
    using gamefiles::game_context;
    core::add_command(
        table, "get_trade_network",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc) -> Result<core::JsonText> {
            // The network is turned into JSON text here, so a failed load has to be handed on
            // first; the rows that return a module's result directly need no such step.
            Result<TradeNetwork> network = load_trade_network(context, *loc);
            if (!network) return network.failure();
            return trade_network_json(*network);
        },
        game_context(), gamefiles::localisation());
    // Both ends are strings, so exchanging the two descriptors would still compile and silently
    // swap the start and end of the route.
    core::add_command(
        table, "derive_route_geometry",
        [](const GameContext& context, std::string from, std::string to) -> Result<RouteGeometry> {
            return compute_route_geometry(context, from, to);
        },
        game_context(), core::required<std::string>("fromNode"), core::required<std::string>("toNode"));
    // The two nodes may be left out here, unlike in the geometry command; they then reach the path
    // computation as empty optionals, while the control points remain required.
    core::add_command(
        table, "derive_route_path",
        [](const GameContext& context, std::vector<Point> control_file, std::optional<std::string> from,
           std::optional<std::string> to) -> Result<std::vector<std::uint32_t>> {
            return compute_route_path(context, control_file, from, to);
        },
        game_context(), core::required<std::vector<Point>>("controlFile"), core::optional<std::string>("fromNode"),
        core::optional<std::string>("toNode"));
    // This row and the next take no game context: their text is made from the arguments alone,
    // without the game's files.
    core::add_command(
        table, "scaffold_trade_node",
        [](std::string key, std::uint32_t location, edits::Rgb color) -> Result<std::string> {
            return format_trade_node(key, location, color);
        },
        core::required<std::string>("key"), core::required<std::uint32_t>("location"),
        core::required<edits::Rgb>("color"));
    core::add_command(
        table, "scaffold_trade_route",
        [](std::string target, std::vector<std::uint32_t> path, std::vector<Point> control) -> Result<std::string> {
            return format_trade_route(target, path, control);
        },
        core::required<std::string>("target"), core::required<std::vector<std::uint32_t>>("path"),
        core::required<std::vector<Point>>("control"));
    // The one row that depends on a date, which is supplied by its own descriptor after the
    // context and the localisation.
    core::add_command(
        table, "get_trade_details",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc,
           const gamefiles::GameDate& date) -> Result<std::vector<TradeDetailsEntry>> {
            return load_trade_details(context, *loc, date);
        },
        game_context(), gamefiles::localisation(), gamedata::view_date());
    core::add_command(
        table, "get_trade_goods",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc) -> Result<TradeGoodsSummary> {
            return load_trade_goods(context, *loc);
        },
        game_context(), gamefiles::localisation());
    // Returns the list of edits for the caller to apply; an empty list means that no factor needs
    // to change.
    core::add_command(
        table, "rebalance_chances",
        [](const GameContext& context, ChancePercentages percentages) -> Result<std::vector<Json>> {
            return rebalance_trade_good_chances(context, percentages);
        },
        game_context(), core::required<ChancePercentages>("newPercentages"));
    // The caller passes its pending goods along with the name, since the context is the only other
    // input the preparation gets.
    core::add_command(
        table, "prepare_trade_good_scaffold",
        [](const GameContext& context, std::string name, std::vector<PendingGood> pending) -> Result<core::JsonText> {
            Result<TradeGoodScaffold> scaffold = prepare_trade_good_files(context, name, pending);
            if (!scaffold) return scaffold.failure();
            return core::JsonText{trade_good_scaffold_json(*scaffold)};
        },
        game_context(), core::required<std::string>("name"), core::required<std::vector<PendingGood>>("pending"));
}

}  // namespace rk::trade
