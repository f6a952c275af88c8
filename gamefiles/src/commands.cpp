// Command rows of the game file layer: argument lists and conversion only;
// the work is in the modules.
#include "commands.hpp"

#include "memo_cache.hpp"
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
}

}  // namespace rk::gamefiles
