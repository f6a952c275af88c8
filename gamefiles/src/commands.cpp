// Command rows of the game file layer: argument lists and conversion only;
// the work is in the modules.
#include "commands.hpp"

#include "calendar_loc.hpp"
#include "defines.hpp"
#include "loc_search.hpp"
#include "memo_cache.hpp"
#include "missing_loc_report.hpp"
#include "registry.hpp"

namespace rk::gamefiles {

void register_gamefiles_commands(core::CommandTable& table) {
    core::add_command(table, "invalidate_caches", []() -> Result<void> {
        clear_all_caches();
        return {};
    });
    // Answered as pre-written JSON: a definition's raw block may nest deeper
    // than a recursive JSON writer copes with.
    core::add_command(
        table, "get_registry",
        [](std::string name, std::string installPath, std::optional<std::string> modPath) -> Result<core::JsonText> {
            auto entries = load_registry(name, installPath, modPath);
            if (!entries) return entries.failure();
            return core::JsonText{registry_json_text(*entries)};
        },
        core::required<std::string>("name"), core::required<std::string>("installPath"),
        core::optional<std::string>("modPath"));
    core::add_command(
        table, "search_loc",
        [](std::string installPath, std::optional<std::string> modPath, std::string query, std::uint64_t offset,
           std::uint64_t limit) { return search_localisation(installPath, modPath, query, offset, limit); },
        core::required<std::string>("installPath"), core::optional<std::string>("modPath"),
        core::required<std::string>("query"), core::required<std::uint64_t>("offset"),
        core::required<std::uint64_t>("limit"));
    core::add_command(
        table, "missing_loc_report",
        [](std::string installPath, std::optional<std::string> modPath) {
            return build_missing_loc_report(installPath, modPath);
        },
        core::required<std::string>("installPath"), core::optional<std::string>("modPath"));
    core::add_command(
        table, "get_calendar_loc",
        [](std::string installPath, std::optional<std::string> modPath) { return load_calendar_loc(installPath, modPath); },
        core::required<std::string>("installPath"), core::optional<std::string>("modPath"));
    core::add_command(
        table, "get_defines",
        [](std::string installPath, std::optional<std::string> modPath) { return load_defines(installPath, modPath); },
        core::required<std::string>("installPath"), core::optional<std::string>("modPath"));
    core::add_command(
        table, "get_defines_dates",
        [](std::string installPath, std::optional<std::string> modPath) {
            return load_define_dates(installPath, modPath);
        },
        core::required<std::string>("installPath"), core::optional<std::string>("modPath"));
}

}  // namespace rk::gamefiles
