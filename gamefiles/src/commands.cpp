// Command rows of the game file layer: argument lists and conversion only;
// the work is in the modules.
#include "commands.hpp"

#include "calendar_loc.hpp"
#include "defines.hpp"
#include "game_context_param.hpp"
#include "loc_search.hpp"
#include "localisation_param.hpp"
#include "memo_cache.hpp"
#include "missing_loc_report.hpp"
#include "registry.hpp"

namespace rk::gamefiles {

// Fills the command table with the handlers of this layer. Each entry pairs a name with a function
// and the declarations of its arguments, which stand in the same order as the function's
// parameters. The handlers pass those arguments to the modules and wrap what comes back in a
// Result.
void register_gamefiles_commands(core::CommandTable& table, const LocReportReaders& loc_report_readers) {
    core::add_command(table, "invalidate_caches", []() -> Result<void> {
        clear_all_caches();
        return {};
    });
    // Answered as pre-written JSON: a definition's raw block may nest deeper
    // than a recursive JSON writer copes with.
    core::add_command(
        table, "get_registry",
        [](std::string name, const GameContext& context, const SharedLocMap& loc) -> Result<core::JsonText> {
            // The map arrives behind a shared pointer, and the builder gets a plain reference that
            // is good for the length of the call. A failure goes back to the caller as it is,
            // before any text is written.
            auto entries = build_registry(context, *loc, name);
            if (!entries) return entries.failure();
            return core::JsonText{registry_json_text(*entries)};
        },
        core::required<std::string>("name"), game_context(), localisation());
    // The offset and limit are handed on unchanged, so paging is left to the search itself.
    core::add_command(
        table, "search_loc",
        [](const GameContext& context, std::string query, std::uint64_t offset,
           std::uint64_t limit) -> Result<LocSearchPage> { return search_localisation(context, query, offset, limit); },
        game_context(), core::required<std::string>("query"), core::required<std::uint64_t>("offset"),
        core::required<std::uint64_t>("limit"));
    // The readers are captured by copy: the handler can run after this function has returned, when
    // its reference parameter may no longer be valid.
    core::add_command(
        table, "missing_loc_report",
        [loc_report_readers](const GameContext& context,
                             const SharedLocMap& loc) -> Result<std::vector<MissingLocEntry>> {
            return build_missing_loc_report(context, *loc, loc_report_readers);
        },
        game_context(), localisation());
    core::add_command(
        table, "get_calendar_loc",
        [](const GameContext& context) -> Result<CalendarLoc> { return load_calendar_loc(context); }, game_context());
    core::add_command(
        table, "get_defines",
        [](const GameContext& context) -> Result<std::vector<DefineEntry>> { return load_defines(context); },
        game_context());
    // Answers with the two playable dates alone, apart from the full list of get_defines.
    core::add_command(
        table, "get_defines_dates",
        [](const GameContext& context) -> Result<DefineDates> { return load_define_dates(context); }, game_context());
}

}  // namespace rk::gamefiles
