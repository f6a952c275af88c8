// The command parameter that turns a call's "installPath" and optional
// "modPath" into an opened game context, so every command of the game's
// data opens it the same way, once, after all its arguments were checked.
// A command that may first have to create its mod folder (a save) takes the
// installation alone and reads "modPath" as a plain argument; one that reads
// the game on some paths only takes the paths, checked like the others, and
// opens them where it needs the game.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/src/command_table.hpp"
#include "game_context.hpp"

namespace rk::gamefiles {

struct GameContextParam {
    bool reads_mod = true;

    using raw_type = ContextPaths;
    using value_type = GameContext;

    Result<ContextPaths> read(const core::CommandCall& call) const;
    Result<GameContext> finish(ContextPaths&& paths) const;
    std::vector<core::ParamKey> keys() const;
};

// The same keys, the context left unopened.
struct ContextPathsParam {
    using raw_type = ContextPaths;
    using value_type = ContextPaths;

    Result<ContextPaths> read(const core::CommandCall& call) const { return GameContextParam{}.read(call); }
    Result<ContextPaths> finish(ContextPaths&& paths) const { return std::move(paths); }
    std::vector<core::ParamKey> keys() const { return GameContextParam{}.keys(); }
};

inline GameContextParam game_context() { return {true}; }
inline GameContextParam installation_context() { return {false}; }
inline ContextPathsParam game_context_paths() { return {}; }

}  // namespace rk::gamefiles
