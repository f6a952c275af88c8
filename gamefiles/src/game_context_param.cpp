// Reading the game context parameter of a command.
#include "game_context_param.hpp"

namespace rk::gamefiles {

// Splits a command argument into a reading step that gathers path text and a finishing step that
// opens the context from it. reads_mod decides in both read and keys whether "modPath" takes part,
// so the two must change together.
Result<ContextPaths> GameContextParam::read(const core::CommandCall& call) const {
    auto install = core::detail::read_param(call, core::required<std::string>("installPath"));
    if (!install) return install.failure();
    if (!reads_mod) return ContextPaths{std::move(install).value(), std::nullopt};
    auto mod = core::detail::read_param(call, core::optional_project("modPath"));
    if (!mod) return mod.failure();
    return ContextPaths{std::move(install).value(), std::move(mod).value()};
}

std::vector<core::ParamKey> GameContextParam::keys() const {
    if (!reads_mod) return {{"installPath", true}};
    return {{"installPath", true}, {"modPath", false, true}};
}

Result<GameContext> GameContextParam::finish(ContextPaths&& paths) const { return paths.open(); }

}  // namespace rk::gamefiles
